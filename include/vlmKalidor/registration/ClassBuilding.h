#ifndef VLMKALIDOR_REGISTRATION_CLASSBUILDING_H
#define VLMKALIDOR_REGISTRATION_CLASSBUILDING_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/registration/Parameters.h>

#include <vector>

/// @file
/// What the class builder does the same for every class, in the library.

namespace vlmKalidor {
namespace registration {
namespace detail {

/// The parameters of the accessor methods that property registrations make.
enum AccessorParameters
{
    AP_VALUE,         ///< {"value"}
    AP_POSITION,      ///< {"position"}
    AP_ITEM,          ///< {"item"}
    AP_POSITION_ITEM, ///< {"position", "item"}
};

/// @param which The accessor's parameters.
/// @return Their names, made once.
VLMKALIDOR_API const Parameters& accessorParameters(AccessorParameters which);

/// Gives each of the properties that was given no default (neither a
/// DefaultValueAttribute nor a NoDefaultValueAttribute) a
/// NoDefaultValueAttribute.
/// @param properties The properties of a class.
VLMKALIDOR_API void addNoDefaultValues(const std::vector<PropertyInfo*>& properties);

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
