#ifndef VLMKALIDOR_SRC_MEMBERS_WRITEARGUMENTS_H
#define VLMKALIDOR_SRC_MEMBERS_WRITEARGUMENTS_H

#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Value.h>

namespace vlmKalidor {
namespace detail {

/// The argument list of one property write, or of one read at a position:
/// a copy of the value to store or of the position, alone in the list.
///
/// Each thread keeps one list whose room outlives the write, so that writes
/// allocate nothing once it has grown. A write made while that list is in
/// use (a setter that writes another property), or after the thread's list
/// was freed at its end, gets a list of its own. The list is emptied when
/// the write ends, however it ends.
class WriteArguments
{
public:
    explicit WriteArguments(const Value& value);
    ~WriteArguments();
    WriteArguments(const WriteArguments&) = delete;
    WriteArguments& operator=(const WriteArguments&) = delete;

    ValueList& list() { return *arguments; }

private:
    ValueList own;
    ValueList* arguments;
    bool* spareInUse;
};

} // namespace detail
} // namespace vlmKalidor

#endif
