# grubnik_add_test(NAME name SOURCES ... LIBS ...): one GoogleTest program, its cases registered
# with CTest. GRUBNIK_SOURCE_DIR and GRUBNIK_BINARY_DIR are compiled in so that tests find the
# sample levels and the built tools. Tests that touch data folders set GRUBNIK_BASE_DIR to a
# fresh temporary folder themselves.
function(grubnik_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    GRUBNIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GRUBNIK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()

# grubnik_add_bench(NAME name SOURCES ... LIBS ...): one Google Benchmark program in bench/.
function(grubnik_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
