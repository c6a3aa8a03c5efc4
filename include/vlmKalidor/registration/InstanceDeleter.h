#ifndef VLMKALIDOR_REGISTRATION_INSTANCEDELETER_H
#define VLMKALIDOR_REGISTRATION_INSTANCEDELETER_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <type_traits>

/// @file
/// Deleting the instances that reflection created.

namespace vlmKalidor {

/// Attached by ObjectReflector to the type of each class held by pointer:
/// finds the complete object that a pointer Value points to, deletes it as
/// the class that it is, and points to it as that class. Used by
/// `destroyInstance` and by the JSON writer.
class VLMKALIDOR_TEMPLATE_API InstanceDeleterAttribute : public CustomAttribute
{
public:
    /// The address of the complete object a Value holding T* or const T* points to.
    using LocateFunction = void* (*)(const Value& pointer);
    /// Deletes a complete object of the class; null for an abstract class.
    using DeleteFunction = void (*)(void* completeObject);
    /// A Value holding a T* to a complete object of the class; null for an
    /// abstract class.
    using PointFunction = Value (*)(void* completeObject);

    /// @param locate Finds the complete object.
    /// @param destroy Deletes it; null for an abstract class.
    /// @param point Points to it; null for an abstract class, and where
    ///        the complete object is not to be reached as the class.
    InstanceDeleterAttribute(LocateFunction locate, DeleteFunction destroy, PointFunction point = nullptr)
        : locate(locate), destroy(destroy), point(point)
    {}

    /// @tparam T The class.
    /// @return A new attribute for T, made with `new`.
    template <typename T> static InstanceDeleterAttribute* of()
    {
        DeleteFunction destroy = nullptr;
        PointFunction point = nullptr;
        if constexpr (!std::is_abstract<T>::value)
        {
            destroy = [](void* object) { delete static_cast<T*>(object); };
            point = [](void* object) { return Value(static_cast<T*>(object)); };
        }
        return new InstanceDeleterAttribute(&completeObject<T>, destroy, point);
    }

    /// @param pointer A Value holding T* or const T*.
    /// @return The address of the complete object it points to.
    void* locateCompleteObject(const Value& pointer) const { return locate(pointer); }
    /// @return Whether the class can be deleted: it is not abstract.
    bool canDelete() const { return destroy != nullptr; }
    /// @param object The complete object, as locateCompleteObject() found it.
    void deleteCompleteObject(void* object) const { destroy(object); }
    /// @return Whether pointToCompleteObject() may be called.
    bool canPoint() const { return point != nullptr; }
    /// A pointer of the class itself, with no conversion, to an object found
    /// through a pointer to one of its bases: what the class's own accessors
    /// reach inline.
    /// @param object The complete object, as locateCompleteObject() found
    ///        it, whose most derived class is this class; canPoint() holds.
    /// @return A Value holding T* to it.
    Value pointToCompleteObject(void* object) const { return point(object); }

private:
    template <typename T> static void* completeObject(const Value& pointer)
    {
        const T* object =
            pointer.getType().isConstPointer() ? extract<const T*>(pointer) : extract<T*>(pointer);
        if constexpr (std::is_polymorphic<T>::value)
            return const_cast<void*>(dynamic_cast<const void*>(object));
        else
            return const_cast<void*>(static_cast<const void*>(object));
    }

    LocateFunction locate;
    DeleteFunction destroy;
    PointFunction point;
};

/// Releases an instance that reflection created and empties the Value.
///
/// A Value holding a pointer to an object of a class registered with
/// ObjectReflector (what its constructors make) deletes the object as its
/// most-derived registered class, whatever base pointer the Value holds. A
/// Value holding an object by value, an empty Value and a null pointer own
/// nothing else and are simply emptied. Returns false, and leaves the Value
/// as it is, when it holds a pointer that this cannot delete soundly: a
/// pointer to an object whose class, or whose pointer's class, was not
/// registered with ObjectReflector.
///
/// For a class that is not polymorphic, the object is taken to be of the
/// pointer's class. Never pass a pointer to an object that reflection did
/// not create with new (for example one returned by a method into its
/// instance).
/// @param instance The Value; emptied on success.
/// @return Whether the Value was released.
inline bool destroyInstance(Value& instance)
{
    if (instance.isEmpty())
        return true;
    const Type& held = instance.getType();
    if (!held.isDefined())
        return false;
    if (held.isPointer() && !instance.isNullPointer())
    {
        const auto* locator = held.getPointedType().getAttribute<InstanceDeleterAttribute>(false);
        const auto* deleter = instance.getInstanceType().getAttribute<InstanceDeleterAttribute>(false);
        if (locator == nullptr || deleter == nullptr || !deleter->canDelete())
            return false;
        deleter->deleteCompleteObject(locator->locateCompleteObject(instance));
    }
    instance = Value();
    return true;
}

} // namespace vlmKalidor

#endif
