#ifndef VLMKALIDOR_REGISTRATION_CONTAINERMEMBERS_H
#define VLMKALIDOR_REGISTRATION_CONTAINERMEMBERS_H

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/Callable.h>
#include <vlmKalidor/registration/ContainerAccess.h>
#include <vlmKalidor/registration/Instance.h>
#include <vlmKalidor/registration/Results.h>
#include <vlmKalidor/registration/StdTraits.h>
#include <vlmKalidor/registration/TypedMethod.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// How a property reaches the container in an instance of T: through a
/// data member pointer, or through an accessor returning a reference (a
/// member function of T or a base class, or a function taking the instance
/// first). `modifiable` is false for a const member or an accessor
/// returning a const reference; such a property only reads.
template <typename T, typename A, bool = std::is_member_object_pointer<A>::value> struct ContainerReach;

template <typename M, typename C> M memberTypeOf(M C::*);

template <typename T, typename A> struct ContainerReach<T, A, true>
{
    using Member = decltype(memberTypeOf(std::declval<A>()));
    using Container = std::remove_const_t<Member>;
    static constexpr bool modifiable = !std::is_const<Member>::value;

    const Container& read(const T& object) const { return object.*member; }
    Container& write(T& object) const { return object.*member; }

    A member;
};

/// The result of an accessor, or void for what is not a supported callable.
template <typename T, typename A, bool = Callable<A>::supported> struct AccessorResult
{
    using Result = void;
};
template <typename T, typename A> struct AccessorResult<T, A, true>
{
    using Result = typename MethodBinding<T, A, false>::Result;
};

template <typename T, typename A> struct ContainerReach<T, A, false>
{
    using Binding = MethodBinding<T, A, false>;
    using Result = typename Binding::Result;
    using Container = std::remove_cv_t<std::remove_reference_t<Result>>;
    static constexpr bool modifiable = !std::is_const<std::remove_reference_t<Result>>::value;

    /// A non-const accessor is called for reads too, on the instance it
    /// reads from; it only hands out the reference, so nothing is written.
    const Container& read(const T& object) const
    {
        if constexpr (Binding::isConst)
            return Binding::call(accessor, object);
        else
            return Binding::call(accessor, const_cast<T&>(object));
    }
    Container& write(T& object) const { return Binding::call(accessor, object); }

    A accessor;
};

/// The container type that A reaches in a T, or void when A reaches none:
/// a data member of a class of T, or an accessor without parameters
/// returning a reference.
template <typename T, typename A> constexpr auto reachedContainer()
{
    if constexpr (std::is_member_object_pointer<A>::value)
        return static_cast<typename ContainerReach<T, A>::Container*>(nullptr);
    else if constexpr (!Callable<A>::supported)
        return static_cast<void*>(nullptr);
    else if constexpr (MethodBinding<T, A, false>::Parameters::size != 0 ||
                       !std::is_lvalue_reference<typename AccessorResult<T, A>::Result>::value)
        return static_cast<void*>(nullptr);
    else
        return static_cast<typename ContainerReach<T, A>::Container*>(nullptr);
}

template <typename T, typename A>
using ReachedContainer = std::remove_pointer_t<decltype(reachedContainer<T, A>())>;

template <typename T, typename A>
constexpr bool reachesSequence = SequenceTraits<ReachedContainer<T, A>>::value;
template <typename T, typename A>
constexpr bool reachesAssociative = AssociativeTraits<ReachedContainer<T, A>>::value;

/// What the accessor methods of a container property share: how to reach
/// the container and the property's name for messages.
template <typename T, typename A> struct ContainerProperty
{
    using Reach = ContainerReach<T, A>;
    using Container = typename Reach::Container;

    Reach reach;
    std::string subject;
};

// The accessor methods of an array property over a sequence container.

template <typename T, typename A> struct SequenceCounter : ContainerProperty<T, A>
{
    int operator()(const T& object) const
    {
        return SequenceAccess<typename ContainerProperty<T, A>::Container>::count(this->reach.read(object),
                                                                                  this->subject);
    }
};

template <typename T, typename A> struct SequenceGetter : ContainerProperty<T, A>
{
    using Access = SequenceAccess<typename ContainerProperty<T, A>::Container>;
    typename Access::Reading operator()(const T& object, int position) const
    {
        return Access::get(this->reach.read(object), position, this->subject);
    }
};

template <typename T, typename A> struct SequenceSetter : ContainerProperty<T, A>
{
    using Access = SequenceAccess<typename ContainerProperty<T, A>::Container>;
    void operator()(T& object, int position, const typename Access::Element& item) const
    {
        Access::set(this->reach.write(object), position, item, this->subject);
    }
};

template <typename T, typename A> struct SequenceAdder : ContainerProperty<T, A>
{
    using Access = SequenceAccess<typename ContainerProperty<T, A>::Container>;
    void operator()(T& object, const typename Access::Element& item) const
    {
        Access::add(this->reach.write(object), item);
    }
};

template <typename T, typename A> struct SequenceInserter : ContainerProperty<T, A>
{
    using Access = SequenceAccess<typename ContainerProperty<T, A>::Container>;
    void operator()(T& object, int position, const typename Access::Element& item) const
    {
        Access::insert(this->reach.write(object), position, item, this->subject);
    }
};

template <typename T, typename A> struct SequenceRemover : ContainerProperty<T, A>
{
    using Access = SequenceAccess<typename ContainerProperty<T, A>::Container>;
    void operator()(T& object, int position) const
    {
        Access::remove(this->reach.write(object), position, this->subject);
    }
};

// The accessor methods of an indexed property over an associative container.

template <typename T, typename A> struct EntryGetter : ContainerProperty<T, A>
{
    using Access = AssociativeAccess<typename ContainerProperty<T, A>::Container>;
    const typename Access::Mapped& operator()(const T& object, const typename Access::Key& key) const
    {
        return Access::get(this->reach.read(object), key, this->subject);
    }
};

template <typename T, typename A> struct EntrySetter : ContainerProperty<T, A>
{
    using Access = AssociativeAccess<typename ContainerProperty<T, A>::Container>;
    void operator()(T& object, const typename Access::Key& key, const typename Access::Mapped& mapped) const
    {
        Access::assign(this->reach.write(object), key, mapped);
    }
};

template <typename T, typename A> struct EntryRemover : ContainerProperty<T, A>
{
    using Access = AssociativeAccess<typename ContainerProperty<T, A>::Container>;
    void operator()(T& object, const typename Access::Key& key) const
    {
        Access::remove(this->reach.write(object), key, this->subject);
    }
};

/// The index handler of an indexed property over an associative container:
/// its one index is the getter's key parameter, and the values that index
/// takes are the keys present, each once, in the container's order.
template <typename T, typename A> class VLMKALIDOR_TEMPLATE_API EntryKeys final : public PropertyIndexHandler
{
    using Property = ContainerProperty<T, A>;
    using Key = typename AssociativeAccess<typename Property::Container>::Key;

public:
    EntryKeys(Property property, const ParameterList& indices)
        : property(std::move(property)), indices(indices)
    {}

    const ParameterList& getIndexParameters() const override { return indices; }

    void getIndexValueSet(int whichIndex, const Value& instance, ValueList& values) const override
    {
        if (whichIndex != 0)
            throw std::out_of_range(property.subject + " has no index " + std::to_string(whichIndex));
        AssociativeAccess<typename Property::Container>::forEachKey(
            property.reach.read(InstanceAccess<T>::readable(instance)), [&](const Key& key) {
                values.push_back(ResultBoxing<const Key&>::box([&]() -> const Key& { return key; }));
            });
    }

private:
    Property property;
    // Borrowed from the property's getter or setter, which its type owns.
    ParameterList indices;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
