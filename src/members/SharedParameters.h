#ifndef VLMKALIDOR_SRC_MEMBERS_SHAREDPARAMETERS_H
#define VLMKALIDOR_SRC_MEMBERS_SHAREDPARAMETERS_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>

#include <cstddef>

namespace vlmKalidor {
namespace detail {

/// The library-wide table of plain parameter descriptors: for a type and a
/// position, the one named "arg<position>" with no flags and no default.
/// Most registered members' parameters are such, and alike from member to
/// member, so they share one descriptor each rather than each making its
/// own. The table is never destroyed: members destroyed while the process
/// exits still ask their parameters whether they are shared.
class VLMKALIDOR_API SharedParameters
{
public:
    /// Made on first use; safe from several threads at once.
    /// @param type The parameter's type.
    /// @param position The parameter's position in its member's list.
    /// @return The shared descriptor of that parameter.
    static const ParameterInfo& plain(const Type& type, std::size_t position);

    /// @param parameter A parameter descriptor.
    /// @return Whether it is one of the table's, which no member deletes.
    static bool isShared(const ParameterInfo& parameter) { return parameter.shared; }
};

} // namespace detail
} // namespace vlmKalidor

#endif
