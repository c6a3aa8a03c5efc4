#ifndef VLMKALIDOR_SRC_MEMBERS_PARAMETEROWNERSHIP_H
#define VLMKALIDOR_SRC_MEMBERS_PARAMETEROWNERSHIP_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>

namespace vlmKalidor {
namespace detail {

/// Deletes a list of parameter descriptors once, when the last member
/// descriptor sharing them goes.
class VLMKALIDOR_API ParameterOwnership
{
public:
    explicit ParameterOwnership(const ParameterList& parameters);
    ~ParameterOwnership();

    ParameterOwnership(const ParameterOwnership&) = delete;

    /// Deletes each parameter of `parameters`, one listed more than once at
    /// its first entry only.
    static void deleteParameters(const ParameterList& parameters) noexcept;
    ParameterOwnership& operator=(const ParameterOwnership&) = delete;

private:
    ParameterList parameters;
};

} // namespace detail
} // namespace vlmKalidor

#endif
