#ifndef VLMKALIDOR_SRC_MEMBERS_PARAMETEROWNERSHIP_H
#define VLMKALIDOR_SRC_MEMBERS_PARAMETEROWNERSHIP_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>

#include <atomic>

namespace vlmKalidor {
namespace detail {

/// Deletes a list of parameter descriptors once, when the last member
/// descriptor sharing them goes. Made with one holder; the holders count
/// themselves in and out with share() and release().
class VLMKALIDOR_API ParameterOwnership
{
public:
    explicit ParameterOwnership(const ParameterList& parameters);
    ~ParameterOwnership();

    /// Counts one more holder.
    void share() noexcept;
    /// Counts a holder out; the last one deletes the record and the
    /// parameters.
    /// @param ownership The record, made with `new`.
    static void release(ParameterOwnership* ownership) noexcept;

    ParameterOwnership(const ParameterOwnership&) = delete;

    /// Deletes each parameter of `parameters`, one listed more than once at
    /// its first entry only, and none of the shared plain ones.
    static void deleteParameters(const ParameterList& parameters) noexcept;
    ParameterOwnership& operator=(const ParameterOwnership&) = delete;

private:
    ParameterList parameters;
    std::atomic<int> holders{1};
};

} // namespace detail
} // namespace vlmKalidor

#endif
