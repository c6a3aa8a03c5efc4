#include "members/WriteArguments.h"

namespace vlmKalidor {
namespace detail {

namespace {

// Set when the thread's spare list is destroyed; a plain flag, so that it
// can still be read by writes made after that (from the destructors of
// objects that outlive the thread's own).
thread_local bool spareListGone = false;

struct SpareList
{
    ~SpareList() { spareListGone = true; }

    ValueList list;
    bool inUse = false;
};

/// The thread's spare list, or null once it is gone.
SpareList* spareList()
{
    if (spareListGone)
        return nullptr;
    thread_local SpareList spare;
    return &spare;
}

} // namespace

WriteArguments::WriteArguments(const Value& value) : arguments(&own), spareInUse(nullptr)
{
    SpareList* spare = spareList();
    if (spare == nullptr || spare->inUse)
    {
        own.push_back(value);
        return;
    }
    // The list is claimed only once the copy is in it, so that a copy that
    // throws leaves the spare list free.
    spare->list.push_back(value);
    spare->inUse = true;
    arguments = &spare->list;
    spareInUse = &spare->inUse;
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
