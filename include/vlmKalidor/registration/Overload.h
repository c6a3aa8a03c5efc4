#ifndef VLMKALIDOR_REGISTRATION_OVERLOAD_H
#define VLMKALIDOR_REGISTRATION_OVERLOAD_H

/// @file
/// Picking one function of an overloaded name.

namespace vlmKalidor {

/// Picks one member function of an overloaded name by its signature, for
/// registration: `overload<double(double) const>(&geo::Shape::scaled)`.
/// @tparam Signature The function type, with its const qualification.
/// @param member The overloaded member function's address.
/// @return The member function of that signature.
template <typename Signature, typename C> constexpr Signature C::*overload(Signature C::*member) noexcept
{
    return member;
}

/// Picks one free function of an overloaded name by its signature:
/// `overload<int(int)>(&parse)`.
/// @tparam Signature The function type.
/// @param function The overloaded function's address.
/// @return The function of that signature.
template <typename Signature> constexpr Signature* overload(Signature* function) noexcept
{
    return function;
}

} // namespace vlmKalidor

#endif
