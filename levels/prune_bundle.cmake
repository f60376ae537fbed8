# Removes level files from the bundle folder that no source makes any more, so that a level
# taken out of the sources, or a file an older build left there, is not shipped.
# cmake -DBUNDLE_DIR=... -DKEEP_FILE=... -P prune_bundle.cmake; KEEP_FILE lists the file names.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${KEEP_FILE}" keep)
file(GLOB present RELATIVE "${BUNDLE_DIR}" "${BUNDLE_DIR}/Level-*.zkv3")
foreach(name IN LISTS present)
  if(NOT name IN_LIST keep)
    file(REMOVE "${BUNDLE_DIR}/${name}")
  endif()
endforeach()
