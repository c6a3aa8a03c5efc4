#ifndef VLMKALIDOR_REGISTRATION_INSTANCE_H
#define VLMKALIDOR_REGISTRATION_INSTANCE_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/SmartPointerAttribute.h>

#include <typeinfo>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// Reaches the T that a method is invoked on. The instance Value holds a T,
/// a T*, a const T*, a std::shared_ptr<T>, or a pointer or shared pointer
/// to a registered class derived from T, which `extract` converts along the
/// registered converters.
///
/// Only pointer and smart pointer Values are converted to pointers: text
/// that reads as an address must never become an instance. A null pointer has no object to
/// reach and is refused like an empty Value.
template <typename T> struct InstanceAccess
{
    /// @throws EmptyValueException for an empty Value or a null pointer,
    ///         TypeConversionException for a const pointer or another type.
    VLMKALIDOR_INLINE static T& modifiable(Value& instance)
    {
        // A T, or a pointer to one, made in this module is reached inline.
        if (T* held = vlmKalidor::detail::heldHere<T>(instance))
            return *held;
        if (T** pointer = vlmKalidor::detail::heldHere<T*>(instance))
            return dereference(*pointer);
        return modifiableElsewhere(instance);
    }

    /// @throws EmptyValueException for an empty Value or a null pointer,
    ///         TypeConversionException for another type.
    VLMKALIDOR_INLINE static const T& readable(const Value& instance)
    {
        if (const T* held = vlmKalidor::detail::heldHere<T>(instance))
            return *held;
        if (T** pointer = vlmKalidor::detail::heldHere<T*>(instance))
            return dereference(*pointer);
        if (const T** pointer = vlmKalidor::detail::heldHere<const T*>(instance))
            return dereference(*pointer);
        return readableElsewhere(instance);
    }

    /// What modifiable reaches inline: a T, or a non-null pointer to one,
    /// made in this module, in `object`, and true; false for anything else,
    /// which modifiable settles.
    VLMKALIDOR_INLINE static bool modifiableHere(Value& instance, T*& object)
    {
        return heldOrPointedHere(instance, object);
    }

    /// What readable reaches inline, as modifiableHere, and also through a
    /// non-null const T*.
    VLMKALIDOR_INLINE static bool readableHere(const Value& instance, const T*& object)
    {
        return heldOrPointedHere(instance, object) || pointedToConstHere(instance, object);
    }

    /// A T, or a non-null T*, held in `instance` and made in this module.
    template <typename Object>
    VLMKALIDOR_INLINE static bool heldOrPointedHere(const Value& instance, Object*& object)
    {
        if (vlmKalidor::detail::holdsHere<T>(instance))
        {
            object = &vlmKalidor::detail::heldKnownHere<T>(instance);
            return true;
        }
        return pointedHere(instance, object);
    }

    /// A non-null T* held in `instance` and made in this module.
    template <typename Object>
    VLMKALIDOR_INLINE static bool pointedHere(const Value& instance, Object*& object)
    {
        if (vlmKalidor::detail::holdsHere<T*>(instance))
        {
            object = vlmKalidor::detail::heldKnownHere<T*>(instance);
            return object != nullptr;
        }
        return false;
    }

    /// A non-null const T* held in `instance` and made in this module.
    VLMKALIDOR_INLINE static bool pointedToConstHere(const Value& instance, const T*& object)
    {
        if (vlmKalidor::detail::holdsHere<const T*>(instance))
        {
            object = vlmKalidor::detail::heldKnownHere<const T*>(instance);
            return object != nullptr;
        }
        return false;
    }

    /// What modifiable does where modifiableHere does not reach the T.
    VLMKALIDOR_COLD static T& modifiableElsewhere(Value& instance)
    {
        if (holdsExactly<T&>(instance))
            return extract<T&>(instance);
        return dereference(extract<T*>(instance));
    }

    /// What readable does where readableHere does not reach the T.
    VLMKALIDOR_COLD static const T& readableElsewhere(const Value& instance)
    {
        if (holdsExactly<const T&>(instance))
            return extract<const T&>(instance);
        if (instance.getType().isConstPointer())
            return dereference(extract<const T*>(instance));
        return dereference(extract<T*>(instance));
    }

private:
    /// Whether the instance is a T itself; false for a pointer or a smart
    /// pointer, which `extract` converts to a pointer to T.
    /// @throws EmptyValueException for an empty Value,
    ///         TypeConversionException from the held type to Wanted for
    ///         anything else.
    template <typename Wanted> VLMKALIDOR_INLINE static bool holdsExactly(const Value& instance)
    {
        // The very type information object of T answers the common case
        // with one comparison.
        if (&instance.getType().getStdTypeInfo() == &typeid(T))
            return true;
        if (instance.isEmpty())
            throw EmptyValueException();
        const Type& type = instance.getType();
        // A raw pointer is never the class itself, which spares comparing
        // the names of their type information.
        if (type.isPointer())
            return false;
        // Type information of different types mostly differs in the first
        // character of its name, which spares comparing the whole names.
        const std::type_info& held = type.getStdTypeInfo();
        if (held.name()[0] == typeid(T).name()[0] && held == typeid(T))
            return true;
        if (!SmartPointerAttribute::isHeldBy(instance))
            throw TypeConversionException(type.getExtendedTypeInfo(), extendedTypeOf<Wanted>());
        return false;
    }

    template <typename Object> static Object& dereference(Object* object)
    {
        if (object == nullptr)
            throw EmptyValueException();
        return *object;
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
