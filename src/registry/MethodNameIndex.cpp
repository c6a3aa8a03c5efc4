#include "registry/MethodNameIndex.h"

#include <vlmKalidor/MethodInfo.h>

#include <memory>
#include <mutex>

namespace vlmKalidor {
namespace detail {

namespace {

// Rebuilds are rare (the first inherited search after a registry change),
// so one lock serves every type.
std::mutex& rebuilding()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

MethodNameIndex::MethodNameIndex(const Type& type, std::uint64_t generation) : generation(generation)
{
    Type::MethodList flattened;
    type.getAllMethods(flattened, Type::PRIMARY_FUNCTIONS);
    for (const MethodInfo* method : flattened)
        if (method != nullptr)
            methods.add(method->getName(), Type::MethodList()).push_back(method);
}

const MethodNameIndex& MethodNameIndex::rebuild(const Type& type, std::atomic<const MethodNameIndex*>& slot)
{
    std::lock_guard<std::mutex> guard(rebuilding());
    const MethodNameIndex* index = slot.load(std::memory_order_acquire);
    const std::uint64_t now = registryGeneration();
    if (index != nullptr && index->generation.load(std::memory_order_acquire) == now)
        return *index;
    std::unique_ptr<MethodNameIndex> rebuilt(new MethodNameIndex(type, now));
    // Equal content means every name leads to the very same methods, so the
    // index still answers right and readers may keep it.
    if (index != nullptr && index->methods == rebuilt->methods)
    {
        index->generation.store(now, std::memory_order_release);
        return *index;
    }
    rebuilt->replaced.reset(index);
    slot.store(rebuilt.get(), std::memory_order_release);
    return *rebuilt.release();
}

void MethodNameIndex::release(std::atomic<const MethodNameIndex*>& slot)
{
    delete slot.exchange(nullptr, std::memory_order_acq_rel);
}

} // namespace detail
} // namespace vlmKalidor
