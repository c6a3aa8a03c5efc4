#ifndef VLMKALIDOR_REGISTRATION_SHAREDPOINTERONDEMAND_H
#define VLMKALIDOR_REGISTRATION_SHAREDPOINTERONDEMAND_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/StdTypes.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include <memory>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// Registers `std::shared_ptr<T>` for the class T.
template <typename T> void registerSharedPointer(const Type&)
{
    registerStdType<std::shared_ptr<T>>();
}

/// Registers `std::shared_ptr<T>` for the class T when it, or one of its
/// pointer and reference forms, is first asked for (see
/// TypeEditor::deferRegistration), or at once if one of them is known
/// already. Most classes are never handled through one.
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

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
