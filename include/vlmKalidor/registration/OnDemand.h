#ifndef VLMKALIDOR_REGISTRATION_ONDEMAND_H
#define VLMKALIDOR_REGISTRATION_ONDEMAND_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/BaseConverters.h>
#include <vlmKalidor/registration/StdTypes.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include <memory>

/// @file
/// What the class reflectors register for a class only once one of the
/// types it involves is first asked for (see TypeEditor::deferRegistration).

namespace vlmKalidor {
namespace registration {
namespace detail {

/// Registers `std::shared_ptr<T>` for the class T.
template <typename T> void registerSharedPointer(const Type&)
{
    registerStdType<std::shared_ptr<T>>();
}

/// Registers `std::shared_ptr<T>` for the class T when it, or one of its
/// pointer and reference forms, is first asked for, or at once if one of
/// them is known already. Most classes are never handled through one.
/// @param described T's type.
template <typename T> void registerSharedPointerOnDemand(const Type& described)
{
    using Shared = std::shared_ptr<T>;
    const ExtendedTypeInfo identities[] = {extendedTypeOf<Shared>(), extendedTypeOf<Shared*>(),
                                           extendedTypeOf<const Shared*>(), extendedTypeOf<Shared&>(),
                                           extendedTypeOf<const Shared&>()};
    if (!vlmKalidor::detail::TypeEditor::deferRegistration(identities, 5, &registerSharedPointer<T>,
                                                           described))
        registerSharedPointer<T>(described);
}

/// Registers the conversion of `T*` to `const T*`.
template <typename T> void addConstPointerConverter(const Type&)
{
    vlmKalidor::detail::TypeEditor::addConverter(typeOf<T*>(), typeOf<const T*>(),
                                                 newStaticPointerConverter<T*, const T*>());
}

/// Registers the conversion of `T*` to `const T*` when one of the two is
/// first asked for, or at once if one of them is known already: no path
/// can pass through a pointer type that nothing has asked for.
/// @param described T's type.
template <typename T> void addConstPointerConverterOnDemand(const Type& described)
{
    const ExtendedTypeInfo identities[] = {extendedTypeOf<T*>(), extendedTypeOf<const T*>()};
    if (!vlmKalidor::detail::TypeEditor::deferRegistration(identities, 2, &addConstPointerConverter<T>,
                                                           described))
        addConstPointerConverter<T>(described);
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
