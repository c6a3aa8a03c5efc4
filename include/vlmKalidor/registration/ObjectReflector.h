#ifndef VLMKALIDOR_REGISTRATION_OBJECTREFLECTOR_H
#define VLMKALIDOR_REGISTRATION_OBJECTREFLECTOR_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/registration/ClassBuilder.h>
#include <vlmKalidor/registration/Holding.h>
#include <vlmKalidor/registration/InstanceDeleter.h>
#include <vlmKalidor/registration/OnDemand.h>
#include <vlmKalidor/registration/StdTypes.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

/// @file
/// The reflector of classes held by pointer.

namespace vlmKalidor {

/// The builder that describes the members of a class held by pointer.
/// Naming it in the describing lambda, rather than `auto&`, spares the
/// `template` keyword before member templates: `r.base<geo::Shape>()`.
template <typename T>
using ObjectBuilder = registration::ClassBuilder<T, registration::detail::HeldByPointer<T>>;

/// Registers a class whose instances are held by pointer: polymorphic,
/// non-copyable or large classes. Its constructors make Values holding T*
/// to objects made with new; release them with `destroyInstance`. An
/// abstract T is registered abstract and takes no constructors.
///
/// `std::shared_ptr<T>` is registered with it, so that a Value holding a
/// std::shared_ptr<T>, or the address of one, serves wherever a T* does; so
/// does the address of a std::unique_ptr<T> once that type is registered
/// (the front end registers it when it meets it in a member, a result or a
/// parameter, or registerStdType does).
///
///     static const vlmKalidor::ObjectReflector<geo::Circle> circle("geo::Circle",
///         [](vlmKalidor::ObjectBuilder<geo::Circle>& r) {
///         r.base<geo::Shape>();
///         r.constructor<double>({"radius"});
///         r.method("area", &geo::Circle::area, MethodInfo::VS_VIRTUAL);
///         r.property("radius", &geo::Circle::radius, &geo::Circle::setRadius);
///     });
template <typename T> class VLMKALIDOR_TEMPLATE_API ObjectReflector : public Reflector<T>
{
    static_assert(std::is_class<T>::value, "ObjectReflector<T> registers classes");

public:
    /// What the registration function receives.
    using Builder = ObjectBuilder<T>;

    /// Registers T under `name`, then lets `describe` add its members
    /// through a Builder. A failure undoes the registration and is recorded,
    /// as for every reflector.
    /// @param name The qualified name, such as "geo::Circle".
    /// @param describe Called once with a Builder&.
    template <typename Describe>
    ObjectReflector(const std::string& name, Describe&& describe)
        : Reflector<T>(name, std::is_abstract<T>::value, [&describe](Reflector<T>& reflector) {
              if (reflector.getDescribedType().template getAttribute<InstanceDeleterAttribute>(false) ==
                  nullptr)
                  reflector.addAttribute(InstanceDeleterAttribute::of<T>());
              Builder builder(reflector);
              std::forward<Describe>(describe)(builder);
              // An instance given as a shared pointer serves where T* does;
              // registered once the description stands, or rather when
              // first asked for.
              registration::detail::registerSharedPointerOnDemand<T>(reflector.getDescribedType());
              builder.finish();
          })
    {}
};

} // namespace vlmKalidor

#endif
