#include "members/WriteArguments.h"

namespace vlmKalidor {
namespace detail {

namespace {

/// The thread's spare list, made by the thread's first write and freed when
/// the thread ends; `ended` keeps writes made after that (from destructors
/// that run later) from making another.
struct SpareSlot
{
    ValueList* list;
    bool inUse;
    bool ended;
};

// Constant-initialised and trivially destructible, so that a write reaches it
// without a guard; one access per write.
thread_local SpareSlot spare = {nullptr, false, false};

struct SpareRelease
{
    ~SpareRelease()
    {
        delete spare.list;
        spare.list = nullptr;
        spare.ended = true;
    }
};

ValueList* makeSpareList(SpareSlot& slot)
{
    // Constructed once per thread, so that the list is freed when the
    // thread ends.
    thread_local SpareRelease release;
    slot.list = new ValueList();
    return slot.list;
}

} // namespace

WriteArguments::WriteArguments(const Value& value) : arguments(&own), spareInUse(nullptr)
{
    SpareSlot& slot = spare;
    if (slot.inUse || slot.ended)
    {
        own.push_back(value);
        return;
    }
    ValueList* list = slot.list != nullptr ? slot.list : makeSpareList(slot);
    // The list is claimed only once the copy is in it, so that a copy that
    // throws leaves the spare list free.
    list->push_back(value);
    slot.inUse = true;
    arguments = list;
    spareInUse = &slot.inUse;
}

WriteArguments::~WriteArguments()
{
    if (spareInUse == nullptr)
        return;
    arguments->clear();
    *spareInUse = false;
}

} // namespace detail
} // namespace vlmKalidor
