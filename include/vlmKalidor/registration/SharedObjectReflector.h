#ifndef VLMKALIDOR_REGISTRATION_SHAREDOBJECTREFLECTOR_H
#define VLMKALIDOR_REGISTRATION_SHAREDOBJECTREFLECTOR_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/registration/ClassBuilder.h>
#include <vlmKalidor/registration/Holding.h>
#include <vlmKalidor/registration/OnDemand.h>
#include <vlmKalidor/registration/StdTypes.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace vlmKalidor {

/// The builder that describes the members of a class held by shared
/// pointer; see ObjectBuilder.
template <typename T>
using SharedObjectBuilder = registration::ClassBuilder<T, registration::detail::HeldByShared<T>>;

/// Registers a class whose instances are held by `std::shared_ptr`: its
/// constructors make Values holding a std::shared_ptr<T> to a new object,
/// which the last copy of that Value deletes, so no `destroyInstance` is
/// needed (it only empties such a Value). Methods and properties take the
/// Value as it is; `extract<std::shared_ptr<T>>` shares the object with
/// C++ code, `extract<T*>` borrows it. `std::shared_ptr<T>` is registered
/// with the class. An abstract T is registered abstract and takes no
/// constructors.
///
///     static const vlmKalidor::SharedObjectReflector<app::Session> session("app::Session",
///         [](vlmKalidor::SharedObjectBuilder<app::Session>& r) {
///         r.constructor<std::string>({"user"});
///         r.property("user", &app::Session::user);
///     });
/// @tparam T the class
template <typename T> class VLMKALIDOR_TEMPLATE_API SharedObjectReflector : public Reflector<T>
{
    static_assert(std::is_class<T>::value, "SharedObjectReflector<T> registers classes");

public:
    /// The builder that `describe` receives.
    using Builder = SharedObjectBuilder<T>;

    /// Registers T under `name`, then lets `describe` add its members
    /// through a Builder. A failure undoes the registration and is recorded,
    /// as for every reflector.
    /// @tparam Describe a callable taking Builder&
    /// @param name the qualified name, as "app::Session"
    /// @param describe adds the members
    template <typename Describe>
    SharedObjectReflector(const std::string& name, Describe&& describe)
        : Reflector<T>(name, std::is_abstract<T>::value, [&describe](Reflector<T>& reflector) {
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
