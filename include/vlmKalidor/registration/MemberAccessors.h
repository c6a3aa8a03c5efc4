#ifndef VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H
#define VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/MemberHelp.h>

#include <string>
#include <typeinfo>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

// Function objects that the property registrations turn into accessor
// methods of a data member; each takes the instance as its first parameter.

template <typename C, typename M> struct DataMemberGetter
{
    M C::*member;
    const M& operator()(const C& object) const { return object.*member; }
};

template <typename C, typename M> struct DataMemberSetter
{
    M C::*member;
    void operator()(C& object, const M& value) const { object.*member = value; }
};

/// The descriptor of a writable data member M of C registered for class T:
/// takeValue moves a value of exactly M into the member of an instance
/// held as exactly T or T*, past the setter's argument list; every other
/// write goes through the setter.
template <typename T, typename C, typename M>
class VLMKALIDOR_TEMPLATE_API DataMemberProperty final : public Documented<PropertyInfo>
{
public:
    DataMemberProperty(M C::*member, const Type& declaringType, const Type& propertyType,
                       const std::string& name, const MethodInfo* getter, const MethodInfo* setter)
        : Documented<PropertyInfo>(declaringType, propertyType, name, getter, setter, "", ""), member(member)
    {}

protected:
    bool moveIntoMember(Value& instance, Value& value) const override
    {
        // The very type information objects answer the common case; any
        // other instance or value is left to the setter, which converts it.
        if (&value.getType().getStdTypeInfo() != &typeid(M))
            return false;
        T* object = nullptr;
        const std::type_info& held = instance.getType().getStdTypeInfo();
        if (&held == &typeid(T*))
            object = extract<T*>(instance);
        else if (&held == &typeid(T))
            object = &extract<T&>(instance);
        if (object == nullptr)
            return false;
        static_cast<C&>(*object).*member = std::move(extract<M&>(value));
        return true;
    }

private:
    M C::*member;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
