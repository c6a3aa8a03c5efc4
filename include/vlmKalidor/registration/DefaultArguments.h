#ifndef VLMKALIDOR_REGISTRATION_DEFAULTARGUMENTS_H
#define VLMKALIDOR_REGISTRATION_DEFAULTARGUMENTS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>

#include <cstddef>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// A copy of the default of `parameters[position]`, for an argument left
/// out, kept in `defaults`; null when the parameter has none. Copies, so
/// that a reference parameter never writes into the registered default.
/// Room for every parameter is reserved on the first copy, so the copies
/// already handed out stay where they are.
VLMKALIDOR_API Value* copyDefaultArgument(std::size_t position, const ParameterList& parameters,
                                          ValueList& defaults);

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
