#ifndef VLMKALIDOR_REGISTRATION_INSTANCE_H
#define VLMKALIDOR_REGISTRATION_INSTANCE_H

#include <vlmKalidor/Exceptions.h>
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
    static T& modifiable(Value& instance)
    {
        if (holdsExactly(instance))
            return extract<T&>(instance);
        requirePointer(instance, extendedTypeOf<T&>());
        return dereference(extract<T*>(instance));
    }

    /// @throws EmptyValueException for an empty Value or a null pointer,
    ///         TypeConversionException for another type.
    static const T& readable(const Value& instance)
    {
        if (holdsExactly(instance))
            return extract<const T&>(instance);
        requirePointer(instance, extendedTypeOf<const T&>());
        if (instance.getType().isConstPointer())
            return dereference(extract<const T*>(instance));
        return dereference(extract<T*>(instance));
    }

private:
    static bool holdsExactly(const Value& instance)
    {
        if (instance.isEmpty())
            throw EmptyValueException();
        // Type information of different types mostly differs in the first
        // character of its name, which spares comparing the whole names.
        const std::type_info& held = instance.getType().getStdTypeInfo();
        return &held == &typeid(T) || (held.name()[0] == typeid(T).name()[0] && held == typeid(T));
    }

    static void requirePointer(const Value& instance, const ExtendedTypeInfo& wanted)
    {
        if (!instance.getType().isPointer() && !SmartPointerAttribute::isHeldBy(instance))
            throw TypeConversionException(instance.getType().getExtendedTypeInfo(), wanted);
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
