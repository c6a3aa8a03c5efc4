#include "registry/DeferredRegistrations.h"

#include <algorithm>
#include <iterator>

namespace vlmKalidor {
namespace detail {

namespace {

/// Recent keys are searched one by one; past this many they are sorted in.
constexpr std::size_t recentLimit = 64;

} // namespace

void DeferredRegistrations::file(const ExtendedTypeInfo* identities, std::size_t count, Completion complete,
                                 const Type& owner)
{
    // A type registered again while its first registration still waits:
    // the waiting one does it.
    if (isPending(identities[0], complete, owner))
        return;
    if (recent.size() + count > recentLimit)
        mergeRecent();
    const auto index = static_cast<std::uint32_t>(deferrals.size());
    recent.reserve(recentLimit);
    deferrals.push_back(Deferred{complete, &owner});
    for (std::size_t i = 0; i < count; ++i)
        recent.emplace_back(identities[i], index);
    pendingCount.fetch_add(1, std::memory_order_release);
}

bool DeferredRegistrations::take(const ExtendedTypeInfo& identity, Deferred& taken)
{
    if (!anyPending())
        return false;
    const std::ptrdiff_t index = findPending(identity);
    if (index < 0)
        return false;
    markTaken(static_cast<std::size_t>(index), taken);
    return true;
}

bool DeferredRegistrations::takeOldest(Deferred& taken)
{
    for (; oldest < deferrals.size(); ++oldest)
    {
        if (deferrals[oldest].complete != nullptr)
        {
            markTaken(oldest, taken);
            return true;
        }
    }
    return false;
}

template <typename Visit>
void DeferredRegistrations::forEachPending(const ExtendedTypeInfo& identity, Visit visit) const
{
    // A type registered again files its keys again, so an identity can have
    // taken keys besides those waiting.
    const Key probe(identity, 0);
    for (auto range = std::equal_range(sorted.begin(), sorted.end(), probe); range.first != range.second;
         ++range.first)
    {
        if (deferrals[range.first->index].complete != nullptr)
            visit(range.first->index);
    }
    for (const Key& key : recent)
    {
        if (key.identity() == identity && deferrals[key.index].complete != nullptr)
            visit(key.index);
    }
}

std::ptrdiff_t DeferredRegistrations::findPending(const ExtendedTypeInfo& identity) const
{
    // The oldest first, in the order the registrations would have run.
    std::ptrdiff_t oldestFound = -1;
    forEachPending(identity, [&oldestFound](std::uint32_t index) {
        if (oldestFound < 0 || index < oldestFound)
            oldestFound = index;
    });
    return oldestFound;
}

bool DeferredRegistrations::isPending(const ExtendedTypeInfo& identity, Completion complete,
                                      const Type& owner) const
{
    bool found = false;
    forEachPending(identity, [&](std::uint32_t index) {
        found = found || (deferrals[index].complete == complete && deferrals[index].owner == &owner);
    });
    return found;
}

void DeferredRegistrations::markTaken(std::size_t index, Deferred& taken)
{
    taken = deferrals[index];
    deferrals[index].complete = nullptr;
    if (pendingCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        // Nothing waits: the bookkeeping goes, so that a registry whose
        // types have all been asked for keeps none of it.
        std::vector<Deferred>().swap(deferrals);
        std::vector<Key>().swap(sorted);
        std::vector<Key>().swap(recent);
        oldest = 0;
    }
}

void DeferredRegistrations::mergeRecent()
{
    // The keys of taken registrations are dropped on the way.
    const auto isTaken = [this](const Key& key) { return deferrals[key.index].complete == nullptr; };
    recent.erase(std::remove_if(recent.begin(), recent.end(), isTaken), recent.end());
    std::sort(recent.begin(), recent.end());
    // Merged into a list of exactly the size needed: a module registering
    // many classes keeps these keys until their types are asked for, and a
    // list grown by doubling would keep up to half as much again unused.
    std::vector<Key> merged;
    merged.reserve(sorted.size() + recent.size());
    std::merge(sorted.begin(), sorted.end(), recent.begin(), recent.end(), std::back_inserter(merged));
    sorted.swap(merged);
    recent.clear();
}

} // namespace detail
} // namespace vlmKalidor
