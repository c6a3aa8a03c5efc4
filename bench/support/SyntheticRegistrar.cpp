/*
 * Grows a registry in steps and adds up what the steps cost.
 */
#include "support/SyntheticRegistrar.h"

#include "support/AllocationCounter.h"

#include <utility>

namespace bench {

SyntheticRegistrar::SyntheticRegistrar(std::function<void(std::size_t)> registerOne)
    : registerOne(std::move(registerOne))
{}

bool SyntheticRegistrar::reach(std::size_t target)
{
    if (count > target)
        return false;
    const AllocationTotals before = allocationTotals();
    const std::size_t heapBefore = heapInUse();
    // Goes on where the last call stopped: reach(100), then reach(1000) registers 100 to 999.
    for (; count < target; ++count)
        registerOne(count);
    const AllocationTotals after = allocationTotals();
    allocationCount += after.allocations - before.allocations;
    // Subtracts as doubles, since an unsigned difference would wrap if the heap shrank.
    retained += static_cast<double>(heapInUse()) - static_cast<double>(heapBefore);
    return true;
}

} // namespace bench
