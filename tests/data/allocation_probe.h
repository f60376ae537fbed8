// Watches the largest single heap allocation, so that tests can show that hostile lengths and
// sizes never turn into large allocations.
#pragma once

#include <cstddef>

namespace grubnik::data::testing {

// Records the largest allocation made between construction and Largest(). Not thread-safe
// across probes; the tests run one at a time.
class AllocationProbe {
public:
    AllocationProbe();
    [[nodiscard]] std::size_t Largest() const;
};

}  // namespace grubnik::data::testing
