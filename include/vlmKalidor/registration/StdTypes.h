#ifndef VLMKALIDOR_REGISTRATION_STDTYPES_H
#define VLMKALIDOR_REGISTRATION_STDTYPES_H

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/BaseConverters.h>
#include <vlmKalidor/registration/ContainerAccess.h>
#include <vlmKalidor/registration/ContainerAttributes.h>
#include <vlmKalidor/registration/Results.h>
#include <vlmKalidor/registration/SmartPointerAttribute.h>
#include <vlmKalidor/registration/StdTraits.h>
#include <vlmKalidor/registration/StdTypeOf.h>

#include <array>
#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// The qualified name of X's registered type, or the language's own name
/// of X while X is not defined.
template <typename X> std::string registeredNameOf()
{
    const Type& type = registeredTypeOf<X>();
    if (type.isDefined())
        return type.getQualifiedName();
    return extendedTypeOf<X>().displayName();
}

/// The readable name of a standard type, from the names of its parts:
/// "std::vector<int>", "std::map<std::string, geo::Point>".
template <typename X> struct StandardTypeName;

/// Gives the registered name of one part of a standard type.
using NamePart = std::string (*)();

/// "std::TEMPLATE<PART, ...>" from the names that `parts` give, in order.
/// @param templateName The template's name without "std::".
/// @param parts Give the names of the template's arguments.
/// @param count The number of parts.
VLMKALIDOR_API std::string standardTypeName(const char* templateName, const NamePart* parts,
                                            std::size_t count);

template <const char* Template, typename... Parts> std::string templateName()
{
    static constexpr NamePart parts[] = {&registeredNameOf<Parts>...};
    return standardTypeName(Template, parts, sizeof...(Parts));
}

inline constexpr char vectorName[] = "vector";
inline constexpr char dequeName[] = "deque";
inline constexpr char listName[] = "list";
inline constexpr char setName[] = "set";
inline constexpr char unorderedSetName[] = "unordered_set";
inline constexpr char mapName[] = "map";
inline constexpr char unorderedMapName[] = "unordered_map";
inline constexpr char multimapName[] = "multimap";
inline constexpr char uniquePtrName[] = "unique_ptr";
inline constexpr char sharedPtrName[] = "shared_ptr";

template <typename E, typename A> struct StandardTypeName<std::vector<E, A>>
{
    static std::string get() { return templateName<vectorName, E>(); }
};
template <typename E, typename A> struct StandardTypeName<std::deque<E, A>>
{
    static std::string get() { return templateName<dequeName, E>(); }
};
template <typename E, typename A> struct StandardTypeName<std::list<E, A>>
{
    static std::string get() { return templateName<listName, E>(); }
};
template <typename E, std::size_t N> struct StandardTypeName<std::array<E, N>>
{
    static std::string get()
    {
        return "std::array<" + registeredNameOf<E>() + ", " + std::to_string(N) + ">";
    }
};
template <typename E, typename L, typename A> struct StandardTypeName<std::set<E, L, A>>
{
    static std::string get() { return templateName<setName, E>(); }
};
template <typename E, typename H, typename Q, typename A>
struct StandardTypeName<std::unordered_set<E, H, Q, A>>
{
    static std::string get() { return templateName<unorderedSetName, E>(); }
};
template <typename K, typename V, typename L, typename A> struct StandardTypeName<std::map<K, V, L, A>>
{
    static std::string get() { return templateName<mapName, K, V>(); }
};
template <typename K, typename V, typename L, typename A> struct StandardTypeName<std::multimap<K, V, L, A>>
{
    static std::string get() { return templateName<multimapName, K, V>(); }
};
template <typename K, typename V, typename H, typename Q, typename A>
struct StandardTypeName<std::unordered_map<K, V, H, Q, A>>
{
    static std::string get() { return templateName<unorderedMapName, K, V>(); }
};
template <typename T> struct StandardTypeName<std::unique_ptr<T>>
{
    static std::string get() { return templateName<uniquePtrName, T>(); }
};
template <typename T> struct StandardTypeName<std::shared_ptr<T>>
{
    static std::string get() { return templateName<sharedPtrName, T>(); }
};

/// The container X that a view's Value holds, or points to: a container
/// that cannot be copied reaches a caller only by pointer.
template <typename X> struct HeldContainer
{
    /// @throws EmptyValueException for a null pointer
    static const X& read(const Value& container)
    {
        if (!container.getType().isPointer())
            return extract<const X&>(container);
        return dereference(container.getType().isConstPointer() ? extract<const X*>(container)
                                                                : extract<X*>(container));
    }

    /// @throws EmptyValueException for a null pointer, ContainerViewException
    ///         for a pointer to const
    static X& write(Value& container, const std::string& containerName)
    {
        if (!container.getType().isPointer())
            return extract<X&>(container);
        if (container.getType().isConstPointer())
            throw ContainerViewException("`" + containerName +
                                         "' cannot be changed through a pointer to const");
        return dereference(extract<X*>(container));
    }

private:
    template <typename Pointed> static Pointed& dereference(Pointed* pointer)
    {
        if (pointer == nullptr)
            throw EmptyValueException();
        return *pointer;
    }
};

/// The SequenceAttribute of a registered sequence container X.
template <typename X> class VLMKALIDOR_TEMPLATE_API SequenceOperations final : public SequenceAttribute
{
    using Access = SequenceAccess<X>;
    using Held = HeldContainer<X>;

public:
    explicit SequenceOperations(const std::string& containerName)
        : subject("sequence `" + containerName + "'"), containerName(containerName)
    {}

    const Type& getElementType() const override { return ResultBoxing<typename Access::Reading>::heldType(); }
    bool canSet() const override { return Access::canSet; }
    bool canAppend() const override { return Access::canAdd; }
    bool canInsert() const override { return Access::canInsert; }
    bool canErase() const override { return Access::canRemove; }

    std::size_t size(const Value& container) const override { return Access::size(Held::read(container)); }

    Value get(const Value& container, std::size_t position) const override
    {
        return ResultBoxing<typename Access::Reading>::box([&]() -> typename Access::Reading {
            return Access::get(Held::read(container), checked(position), subject);
        });
    }

    void items(const Value& container, ValueList& items) const override
    {
        using Reading = typename Access::Reading;
        for (Reading item : Held::read(container))
            items.push_back(ResultBoxing<Reading>::box([&]() -> Reading { return item; }));
    }

    void set(Value& container, std::size_t position, const Value& item) const override
    {
        if constexpr (Access::canSet)
            Access::set(Held::write(container, containerName), checked(position), Access::read(item),
                        subject);
        else
            refuse("set");
    }

    void append(Value& container, const Value& item) const override
    {
        if constexpr (Access::canAdd)
            Access::add(Held::write(container, containerName), Access::read(item));
        else
            refuse("appended");
    }

    void insert(Value& container, std::size_t position, const Value& item) const override
    {
        if constexpr (Access::canInsert)
            Access::insert(Held::write(container, containerName), checked(position), Access::read(item),
                           subject);
        else
            refuse("inserted");
    }

    void erase(Value& container, std::size_t position) const override
    {
        if constexpr (Access::canRemove)
            Access::remove(Held::write(container, containerName), checked(position), subject);
        else
            refuse("erased");
    }

private:
    /// Positions beyond what a long long holds are past any container.
    static long long checked(std::size_t position)
    {
        return position > static_cast<std::size_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(position);
    }

    [[noreturn]] void refuse(const char* operation) const
    {
        throw ContainerViewException("items of `" + containerName + "' cannot be " + operation);
    }

    std::string subject;
    std::string containerName;
};

/// The AssociativeAttribute of a registered associative container X.
template <typename X> class VLMKALIDOR_TEMPLATE_API AssociativeOperations final : public AssociativeAttribute
{
    using Access = AssociativeAccess<X>;
    using Key = typename Access::Key;
    using Mapped = typename Access::Mapped;
    using Held = HeldContainer<X>;

public:
    explicit AssociativeOperations(const std::string& containerName) : containerName(containerName) {}

    const Type& getKeyType() const override { return ResultBoxing<const Key&>::heldType(); }
    const Type& getMappedType() const override { return ResultBoxing<const Mapped&>::heldType(); }
    bool canAssign() const override { return Access::canAssign; }

    std::size_t size(const Value& container) const override { return Held::read(container).size(); }

    void keys(const Value& container, ValueList& keys) const override
    {
        Access::forEachKey(Held::read(container), [&](const Key& key) {
            keys.push_back(ResultBoxing<const Key&>::box([&]() -> const Key& { return key; }));
        });
    }

    Value find(const Value& container, const Value& key) const override
    {
        const X& map = Held::read(container);
        const auto entry = Access::locate(map, Access::readKey(key));
        if (entry == map.end())
            return Value();
        return ResultBoxing<const Mapped&>::box([&]() -> const Mapped& { return entry->second; });
    }

    void assign(Value& container, const Value& key, const Value& mapped) const override
    {
        if constexpr (Access::canAssign)
            Access::assign(Held::write(container, containerName), Access::readKey(key),
                           Access::readMapped(mapped));
        else
            throw ContainerViewException("entries of `" + containerName + "' cannot be assigned");
    }

    bool erase(Value& container, const Value& key) const override
    {
        return Held::write(container, containerName).erase(Access::readKey(key)) != 0;
    }

private:
    std::string containerName;
};

/// SP (a std::shared_ptr) to the plain pointer To; a null one stays null.
template <typename SP, typename To> Value sharedToPlainPointer(const Value& source)
{
    if (source.isEmpty())
        return Value();
    return Value(static_cast<To>(extract<const SP&>(source).get()));
}

/// A pointer to a smart pointer (From) to the pointer it holds (To): a
/// Value holding &ownerPointer serves as the instance it owns.
template <typename From, typename To> Value ownerAddressToPointer(const Value& source)
{
    if (source.isEmpty())
        return Value();
    From owner = extract<From>(source);
    return Value(static_cast<To>(owner == nullptr ? nullptr : owner->get()));
}

/// std::shared_ptr<From> to std::shared_ptr<To>, To a base class of From.
template <typename From, typename To> Value sharedUpcast(const Value& source)
{
    if (source.isEmpty())
        return Value();
    return Value(std::shared_ptr<To>(extract<const std::shared_ptr<From>&>(source)));
}

/// Registers the standard type X once: its parts first, so that its name
/// reads theirs, then X under that name with what it supports.
template <typename X> struct StandardTypeRegistration
{
    static void ensure()
    {
        if (typeOf<X>().isDefined())
            return;
        const std::string name = StandardTypeName<X>::get();
        ValueReflector<X> reflector(name);
        describe(reflector, name);
    }

private:
    static void describe(ValueReflector<X>& reflector, const std::string& name)
    {
        constexpr bool copyable = isCopyable<X>;
        if constexpr (copyable && std::is_default_constructible<X>::value)
            reflector.addConstructor(
                new TypedConstructorInfo0<X, ValueInstanceCreator<X>>(ParameterList(), "", ""));
        if constexpr (SequenceTraits<X>::value)
            reflector.addAttribute(new SequenceOperations<X>(name));
        if constexpr (AssociativeTraits<X>::value)
            reflector.addAttribute(new AssociativeOperations<X>(name));
        if constexpr (SmartPointerTraits<X>::value)
            describePointer(reflector);
    }

    static void describePointer(ValueReflector<X>& reflector)
    {
        using Pointee = typename SmartPointerTraits<X>::Pointee;
        using ConstPointee = const std::remove_const_t<Pointee>;
        reflector.addAttribute(
            new SmartPointerAttribute(registeredTypeOf<Pointee>(), SmartPointerTraits<X>::shared));
        if constexpr (SmartPointerTraits<X>::shared)
        {
            reflector.addConverter(typeOf<X>(), typeOf<Pointee*>(),
                                   new FunctionConverter(CAST_STATIC, &sharedToPlainPointer<X, Pointee*>));
            if constexpr (!std::is_const<Pointee>::value)
                reflector.addConverter(
                    typeOf<X>(), typeOf<ConstPointee*>(),
                    new FunctionConverter(CAST_STATIC, &sharedToPlainPointer<X, ConstPointee*>));
        }
        reflector.addConverter(typeOf<X*>(), typeOf<Pointee*>(),
                               new FunctionConverter(CAST_STATIC, &ownerAddressToPointer<X*, Pointee*>));
        reflector.addConverter(
            typeOf<const X*>(), typeOf<ConstPointee*>(),
            new FunctionConverter(CAST_STATIC, &ownerAddressToPointer<const X*, ConstPointee*>));
    }
};

template <typename X> const Type& registeredTypeOf()
{
    // A pointer or reference to a standard type needs the type itself.
    using Plain = std::remove_cv_t<std::remove_pointer_t<std::remove_cv_t<std::remove_reference_t<X>>>>;
    if constexpr (isStandardType<Plain>)
        StandardTypeRegistration<Plain>::ensure();
    return typeOf<X>();
}

} // namespace detail
} // namespace registration

/// Registers a standard container or smart pointer type X, and the
/// standard types among its parts, unless it is defined already; the
/// front end does this by itself for every type it meets in a registered
/// member. Its name is built from the qualified names of its parts, as
/// "std::map<std::string, geo::Point>". Containers get a constructor
/// without parameters and the attribute their views use; smart pointers
/// their SmartPointerAttribute and converters to the pointer they hold.
/// @tparam X the standard type
/// @return the registered type of X
template <typename X> const Type& registerStdType()
{
    static_assert(registration::detail::isStandardType<X>,
                  "registerStdType<X>() registers standard containers, std::unique_ptr and std::shared_ptr");
    return registration::detail::registeredTypeOf<X>();
}

} // namespace vlmKalidor

#endif
