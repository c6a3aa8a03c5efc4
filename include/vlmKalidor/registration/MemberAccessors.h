#ifndef VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H
#define VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/Arguments.h>
#include <vlmKalidor/registration/ClassBuilding.h>
#include <vlmKalidor/registration/Instance.h>
#include <vlmKalidor/registration/MemberHelp.h>
#include <vlmKalidor/registration/Parameters.h>
#include <vlmKalidor/registration/Results.h>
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

/// The instance of a write, in `object`, and true where it is held as
/// exactly T or T* (not null); else false, for the accessors to convert or
/// refuse it.
template <typename T> bool exactInstance(Value& instance, T*& object)
{
    return InstanceAccess<T>::modifiableHere(instance, object);
}

/// The instance of a read, in `object`, and true where it is held as
/// exactly T, T* or const T* (not null); else false, for the accessors to
/// convert or refuse it.
template <typename T> bool exactReadInstance(const Value& instance, const T*& object)
{
    return InstanceAccess<T>::readableHere(instance, object);
}

/// The accessors of a property registered from a getter and a setter, each
/// a pointer to a (member) function or nullptr, kept beside their methods.
template <typename G, typename S> struct AccessorPair
{
    G get;
    S set;
    const G& getter() const { return get; }
    const S& setter() const { return set; }
};

/// The accessors of a writable data member, made from its pointer.
template <typename C, typename M> struct DataMemberAccessors
{
    M C::*member;
    DataMemberGetter<C, M> getter() const { return {member}; }
    DataMemberSetter<C, M> setter() const { return {member}; }
};

/// A simple property of T whose accessors, given by Accessors (their
/// methods' functions), are called directly where the instance is held as
/// exactly T or a pointer to it: the getter's result is boxed and the
/// setter's argument read as their methods do, without their argument
/// lists. Any other instance goes through the methods, which convert it
/// or refuse it.
template <typename T, typename Accessors>
class VLMKALIDOR_TEMPLATE_API DirectAccessProperty : public Documented<PropertyInfo>
{
    using Getter = std::decay_t<decltype(std::declval<const Accessors&>().getter())>;
    using Setter = std::decay_t<decltype(std::declval<const Accessors&>().setter())>;

public:
    DirectAccessProperty(Accessors accessors, const Type& declaringType, const Type& propertyType,
                         const std::string& name, const MethodInfo* getter, const MethodInfo* setter)
        : Documented<PropertyInfo>(declaringType, propertyType, name, getter, setter, "", ""),
          accessors(std::move(accessors))
    {}

protected:
    Value readThroughGetter(const Value& instance) const override
    {
        if constexpr (!std::is_null_pointer<Getter>::value)
        {
            // A getter that is not const cannot read a const instance: its
            // method refuses it.
            if constexpr (MethodBinding<T, Getter, false>::isConst)
            {
                const T* object = nullptr;
                if (exactReadInstance<T>(instance, object))
                    return read(*object);
            }
        }
        return PropertyInfo::readThroughGetter(instance);
    }

    Value readThroughGetter(Value& instance) const override
    {
        if constexpr (!std::is_null_pointer<Getter>::value)
        {
            if constexpr (MethodBinding<T, Getter, false>::isConst)
            {
                const T* object = nullptr;
                if (exactReadInstance<T>(instance, object))
                    return read(*object);
            }
            else
            {
                T* object = nullptr;
                if (exactInstance<T>(instance, object))
                    return read(*object);
            }
        }
        return PropertyInfo::readThroughGetter(instance);
    }

    void writeThroughSetter(Value& instance, const Value& value) const override
    {
        if constexpr (!std::is_null_pointer<Setter>::value)
        {
            using Binding = MethodBinding<T, Setter, false>;
            using Parameter = typename Binding::Parameters::template At<0>;
            // A setter with a result has it boxed by its method, and one
            // taking a non-const reference writes into its argument list,
            // so both are always called there.
            if constexpr (std::is_void<typename Binding::Result>::value &&
                          (!std::is_lvalue_reference<Parameter>::value ||
                           std::is_const<std::remove_reference_t<Parameter>>::value))
            {
                if constexpr (Binding::isConst)
                {
                    const T* object = nullptr;
                    if (exactReadInstance<T>(instance, object))
                        return write(*object, value);
                }
                else
                {
                    T* object = nullptr;
                    if (exactInstance<T>(instance, object))
                        return write(*object, value);
                }
            }
        }
        PropertyInfo::writeThroughSetter(instance, value);
    }

    const Accessors& getAccessors() const { return accessors; }

private:
    template <typename Object> Value read(Object& object) const
    {
        using Binding = MethodBinding<T, Getter, false>;
        using Result = typename Binding::Result;
        return ResultBoxing<Result>::box(
            [&]() -> Result { return Binding::call(accessors.getter(), object); });
    }

    template <typename Object> void write(Object& object, const Value& value) const
    {
        using Binding = MethodBinding<T, Setter, false>;
        using Parameter = typename Binding::Parameters::template At<0>;
        CopiedArgument<Parameter> argument(value);
        Binding::call(accessors.setter(), object, argument.get());
    }

    Accessors accessors;
};

/// The descriptor of a property of T from a getter and a setter that are
/// pointers to (member) functions or nullptr.
template <typename T, typename G, typename S>
class VLMKALIDOR_TEMPLATE_API AccessorPairProperty final : public DirectAccessProperty<T, AccessorPair<G, S>>
{
public:
    using DirectAccessProperty<T, AccessorPair<G, S>>::DirectAccessProperty;
};

/// The descriptor of a writable data member M of C registered for class T:
/// reads and writes call its accessors directly as DirectAccessProperty
/// does, and takeValue moves a value of exactly M into the member of an
/// instance held as exactly T or T*, past the setter's argument list;
/// every other access goes through the accessor methods. Those, "get_" and
/// "set_" with the name, are made when first asked for: most programs never
/// call them by themselves.
template <typename T, typename C, typename M>
class VLMKALIDOR_TEMPLATE_API DataMemberProperty final
    : public DirectAccessProperty<T, DataMemberAccessors<C, M>>
{
    using Getter = DataMemberGetter<C, M>;
    using Setter = DataMemberSetter<C, M>;

public:
    DataMemberProperty(M C::*member, const Type& declaringType, const Type& propertyType,
                       const std::string& name)
        : DirectAccessProperty<T, DataMemberAccessors<C, M>>({member}, declaringType, propertyType, name,
                                                             nullptr, nullptr)
    {}

protected:
    std::pair<const MethodInfo*, const MethodInfo*> makeAccessorMethods() const override
    {
        const Type& declaring = this->getDeclaringType();
        const std::string& name = this->getName();
        std::unique_ptr<MethodInfo> getter(new TypedMethodInfo<T, Getter, false>(
            "get_" + name, declaring, this->getAccessors().getter(), Parameters(), MethodInfo::VS_PLAIN));
        const MethodInfo* setter =
            new TypedMethodInfo<T, Setter, false>("set_" + name, declaring, this->getAccessors().setter(),
                                                  accessorParameters(AP_VALUE), MethodInfo::VS_PLAIN);
        return {getter.release(), setter};
    }

    bool moveIntoMember(Value& instance, Value& value) const override
    {
        // Any other value is left to the setter, which converts it.
        M* held = vlmKalidor::detail::heldHere<M>(value);
        if (held == nullptr)
            return false;
        T* object = nullptr;
        if (!exactInstance<T>(instance, object))
            return false;
        static_cast<C&>(*object).*(this->getAccessors().member) = std::move(*held);
        return true;
    }
};

/// The descriptor of an array property of T with the adder Add and the
/// getter Get, either of them possibly nullptr: takeArrayItem hands an
/// item of exactly the type of the adder's one parameter to it, and
/// getArrayItem on a const instance calls the getter with the position,
/// each for an instance held as exactly T or T*, past the accessor's
/// argument list; every other access goes through the accessor's method.
template <typename T, typename Add, typename Get>
class VLMKALIDOR_TEMPLATE_API ArrayProperty final : public Documented<PropertyInfo>
{
public:
    ArrayProperty(Add add, Get get, const Type& declaringType, const Type& propertyType,
                  const std::string& name, const MethodInfo* getter, const MethodInfo* setter,
                  const MethodInfo* counter, const MethodInfo* adder, const MethodInfo* inserter,
                  const MethodInfo* remover)
        : Documented<PropertyInfo>(declaringType, propertyType, name, getter, setter, counter, adder,
                                   inserter, remover, "", ""),
          add(std::move(add)), get(std::move(get))
    {}

protected:
    bool appendDirectly(Value& instance, Value& value) const override
    {
        if constexpr (std::is_null_pointer<Add>::value)
        {
            return PropertyInfo::appendDirectly(instance, value);
        }
        else
        {
            using Binding = MethodBinding<T, Add, false>;
            using Parameters = typename Binding::Parameters;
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
                T* object = nullptr;
                if (!exactInstance<T>(instance, object))
                    return false;
                if constexpr (std::is_lvalue_reference<Parameter>::value)
                    Binding::call(add, *object, *item);
                else
                    Binding::call(add, *object, std::move(*item));
                return true;
            }
        }
    }

    Value readArrayItemThroughGetter(const Value& instance, int i) const override
    {
        if constexpr (!std::is_null_pointer<Get>::value)
        {
            using Binding = MethodBinding<T, Get, false>;
            using Parameters = typename Binding::Parameters;
            // A getter that is not const cannot read a const instance, and
            // one whose position is not an int has it converted: their
            // methods do both.
            if constexpr (Binding::isConst && Parameters::size == 1)
            {
                if constexpr (std::is_same<typename Parameters::template At<0>, int>::value)
                {
                    const T* object = nullptr;
                    if (exactReadInstance<T>(instance, object))
                    {
                        using Result = typename Binding::Result;
                        return ResultBoxing<Result>::box(
                            [&]() -> Result { return Binding::call(get, *object, i); });
                    }
                }
            }
        }
        return PropertyInfo::readArrayItemThroughGetter(instance, i);
    }

private:
    Add add;
    Get get;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
