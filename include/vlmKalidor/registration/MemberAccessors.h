#ifndef VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H
#define VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/ClassBuilding.h>
#include <vlmKalidor/registration/MemberHelp.h>
#include <vlmKalidor/registration/Parameters.h>
#include <vlmKalidor/registration/TypedMethod.h>

#include <memory>
#include <string>
#include <type_traits>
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

/// The instance of a write, where it is held as exactly T or T* (not
/// null); else null, for the accessors to convert or refuse it.
template <typename T> T* exactInstance(Value& instance)
{
    if (T** pointer = vlmKalidor::detail::heldHere<T*>(instance))
        return *pointer;
    return vlmKalidor::detail::heldHere<T>(instance);
}

/// The descriptor of a writable data member M of C registered for class T:
/// takeValue moves a value of exactly M into the member of an instance
/// held as exactly T or T*, past the setter's argument list; every other
/// write goes through the setter. The getter and the setter, "get_" and
/// "set_" with the name, are made when first asked for: most programs never
/// call them by themselves.
template <typename T, typename C, typename M>
class VLMKALIDOR_TEMPLATE_API DataMemberProperty final : public Documented<PropertyInfo>
{
    using Getter = DataMemberGetter<C, M>;
    using Setter = DataMemberSetter<C, M>;

public:
    DataMemberProperty(M C::*member, const Type& declaringType, const Type& propertyType,
                       const std::string& name)
        : Documented<PropertyInfo>(declaringType, propertyType, name, nullptr, nullptr, "", ""),
          member(member)
    {}

protected:
    std::pair<const MethodInfo*, const MethodInfo*> makeAccessorMethods() const override
    {
        const Type& declaring = getDeclaringType();
        const std::string& name = getName();
        std::unique_ptr<MethodInfo> getter(new TypedMethodInfo<T, Getter, false>(
            "get_" + name, declaring, Getter{member}, Parameters(), MethodInfo::VS_PLAIN));
        const MethodInfo* setter = new TypedMethodInfo<T, Setter, false>(
            "set_" + name, declaring, Setter{member}, accessorParameters(AP_VALUE), MethodInfo::VS_PLAIN);
        return {getter.release(), setter};
    }

    bool moveIntoMember(Value& instance, Value& value) const override
    {
        // Any other value is left to the setter, which converts it.
        M* held = vlmKalidor::detail::heldHere<M>(value);
        if (held == nullptr)
            return false;
        T* object = exactInstance<T>(instance);
        if (object == nullptr)
            return false;
        static_cast<C&>(*object).*member = std::move(*held);
        return true;
    }

private:
    M C::*member;
};

/// The descriptor of an array property of T with the adder Add:
/// takeArrayItem hands an item of exactly the type of the adder's one
/// parameter to it, for an instance held as exactly T or T*, past the
/// adder's argument list; every other append goes through the adder's
/// method.
template <typename T, typename Add>
class VLMKALIDOR_TEMPLATE_API ArrayProperty final : public Documented<PropertyInfo>
{
    using Binding = MethodBinding<T, Add, false>;
    using Parameters = typename Binding::Parameters;

public:
    ArrayProperty(Add add, const Type& declaringType, const Type& propertyType, const std::string& name,
                  const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* counter,
                  const MethodInfo* adder, const MethodInfo* inserter, const MethodInfo* remover)
        : Documented<PropertyInfo>(declaringType, propertyType, name, getter, setter, counter, adder,
                                   inserter, remover, "", ""),
          add(std::move(add))
    {}

protected:
    bool appendDirectly(Value& instance, Value& value) const override
    {
        // An adder with a result has it boxed by its method, so it is
        // always called there.
        if constexpr (Parameters::size != 1 || !std::is_void<typename Binding::Result>::value)
        {
            return false;
        }
        else
        {
            using Parameter = typename Parameters::template At<0>;
            using Item = std::remove_cv_t<std::remove_reference_t<Parameter>>;
            Item* item = vlmKalidor::detail::heldHere<Item>(value);
            if (item == nullptr)
                return false;
            T* object = exactInstance<T>(instance);
            if (object == nullptr)
                return false;
            if constexpr (std::is_lvalue_reference<Parameter>::value)
                Binding::call(add, *object, *item);
            else
                Binding::call(add, *object, std::move(*item));
            return true;
        }
    }

private:
    Add add;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
