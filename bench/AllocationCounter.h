#pragma once
// Counts heap allocations made by a program linked with allocation_counter
// (bench/AllocationCounter.cmake), whose AllocationCounter.cpp replaces operator new.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

// Heap allocations per call of step, averaged over count calls (the steady-frame figure).
template <class Step> double AllocationsPer(int count, Step&& step) {
    AllocationScope scope;
    for (int i = 0; i < count; ++i) step();
    return double(scope.Count()) / count;
}
} // namespace bench
