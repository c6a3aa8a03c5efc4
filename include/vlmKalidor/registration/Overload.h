#ifndef VLMKALIDOR_REGISTRATION_OVERLOAD_H
#define VLMKALIDOR_REGISTRATION_OVERLOAD_H

namespace vlmKalidor {

/// Picks one function of an overloaded name by its signature, for
/// registration: `overload<double(double) const>(&geo::Shape::scaled)`,
/// `overload<int(int)>(&parse)`.
template <typename Signature, typename C> constexpr Signature C::*overload(Signature C::*member) noexcept
{
    return member;
}

template <typename Signature> constexpr Signature* overload(Signature* function) noexcept
{
    return function;
}

} // namespace vlmKalidor

#endif
