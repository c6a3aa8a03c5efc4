#ifndef VLMKALIDOR_REGISTRATION_VALUECLASSREFLECTOR_H
#define VLMKALIDOR_REGISTRATION_VALUECLASSREFLECTOR_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/registration/ClassBuilder.h>
#include <vlmKalidor/registration/Holding.h>

#include <string>
#include <type_traits>
#include <utility>

/// @file
/// The reflector of classes held by value.

namespace vlmKalidor {

/// The builder that describes the members of a class held by value; see
/// ObjectBuilder.
template <typename T>
using ValueClassBuilder = registration::ClassBuilder<T, registration::detail::HeldByValue<T>>;

/// Registers a copyable class whose instances are Values holding a T, and
/// describes its members. Constructors make `Value(T(args...))` (or
/// `T{args...}` for an aggregate).
///
///     static const vlmKalidor::ValueClassReflector<geo::Point> point("geo::Point",
///         [](vlmKalidor::ValueClassBuilder<geo::Point>& r) {
///         r.constructor<double, double>({{"x", 0.0}, {"y", 0.0}});
///         r.property("x", &geo::Point::x);
///         r.property("y", &geo::Point::y);
///     });
template <typename T> class VLMKALIDOR_TEMPLATE_API ValueClassReflector : public ValueReflector<T>
{
    static_assert(std::is_class<T>::value && std::is_copy_constructible<T>::value &&
                      !std::is_abstract<T>::value,
                  "ValueClassReflector<T> registers concrete, copyable classes; register other classes with "
                  "ObjectReflector<T>");

public:
    /// What the registration function receives.
    using Builder = ValueClassBuilder<T>;

    /// Registers T under `name`, then lets `describe` add its members
    /// through a Builder. A failure undoes the registration and is recorded,
    /// as for every reflector.
    /// @param name The qualified name, such as "geo::Circle".
    /// @param describe Called once with a Builder&.
    template <typename Describe>
    ValueClassReflector(const std::string& name, Describe&& describe)
        : ValueReflector<T>(name, [&describe](Reflector<T>& reflector) {
              Builder builder(reflector);
              std::forward<Describe>(describe)(builder);
              builder.finish();
          })
    {}
};

} // namespace vlmKalidor

#endif
