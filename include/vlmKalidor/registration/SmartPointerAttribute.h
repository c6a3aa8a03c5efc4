#ifndef VLMKALIDOR_REGISTRATION_SMARTPOINTERATTRIBUTE_H
#define VLMKALIDOR_REGISTRATION_SMARTPOINTERATTRIBUTE_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

namespace vlmKalidor {

/// Marks the type of a smart pointer (`std::shared_ptr<T>`,
/// `std::unique_ptr<T>`) that the registration front end registered. A
/// Value holding a `std::shared_ptr<T>` serves wherever a T* is accepted:
/// as the instance of a method or property and as a pointer argument; it
/// converts to T* and const T* (CAST_STATIC).
class VLMKALIDOR_TEMPLATE_API SmartPointerAttribute : public CustomAttribute
{
public:
    /// @param pointee the registered type of the object pointed to
    /// @param shared true for std::shared_ptr, false for std::unique_ptr
    SmartPointerAttribute(const Type& pointee, bool shared) : pointee(&pointee), shared(shared) {}

    /// @return the registered type of the object pointed to
    const Type& getPointeeType() const { return *pointee; }
    /// @return true for std::shared_ptr, false for std::unique_ptr
    bool isShared() const { return shared; }

    /// @param value any Value
    /// @return true when `value` holds a smart pointer of a registered type
    static bool isHeldBy(const Value& value)
    {
        return !value.isEmpty() && value.getType().isDefined() &&
               value.getType().getAttribute<SmartPointerAttribute>(false) != nullptr;
    }

private:
    const Type* pointee;
    bool shared;
};

} // namespace vlmKalidor

#endif
