#include "support/Synthetic.h"

#include <utility>

namespace bench {

std::string syntheticName(std::size_t n)
{
    return "bench::Synthetic" + std::to_string(n);
}

std::vector<std::size_t> sampledSyntheticIndices(std::size_t size, std::size_t count)
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < count; ++i)
        indices.push_back(i * size / count + size / (2 * count));
    return indices;
}

std::vector<std::string> sampledSyntheticNames(std::size_t size, std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t index : sampledSyntheticIndices(size, count))
        names.push_back(syntheticName(index));
    return names;
}

SyntheticRegistrar::SyntheticRegistrar(std::function<void(std::size_t)> registerOne)
    : registerOne(std::move(registerOne))
{
}

bool SyntheticRegistrar::reach(std::size_t target)
{
    if (count > target)
        return false;
    const AllocationTotals before = allocationTotals();
    const std::size_t heapBefore = heapInUse();
    for (; count < target; ++count)
        registerOne(count);
    const AllocationTotals after = allocationTotals();
    allocationCount += after.allocations - before.allocations;
    retained += static_cast<double>(heapInUse()) - static_cast<double>(heapBefore);
    return true;
}

} // namespace bench
