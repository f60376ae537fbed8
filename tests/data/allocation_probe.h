// Watches the heap: the largest single allocation, so that tests can show that hostile lengths
// and sizes never turn into large allocations, and the number of allocations, so that tests can
// show that a tick allocates nothing.
#pragma once

#include <cstddef>

namespace grubnik::data::testing {

// Records the largest allocation and the number of allocations made since construction. Not
// thread-safe across probes; the tests run one at a time.
class AllocationProbe {
public:
    AllocationProbe();
    [[nodiscard]] std::size_t Largest() const;
    [[nodiscard]] std::size_t Count() const;

private:
    std::size_t countAtStart_;
};

}  // namespace grubnik::data::testing
