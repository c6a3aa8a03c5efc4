#ifndef VLMKALIDOR_REGISTRATION_CLASSBUILDER_H
#define VLMKALIDOR_REGISTRATION_CLASSBUILDER_H

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/BaseConverters.h>
#include <vlmKalidor/registration/Callable.h>
#include <vlmKalidor/registration/ClassBuilding.h>
#include <vlmKalidor/registration/ContainerMembers.h>
#include <vlmKalidor/registration/MemberAccessors.h>
#include <vlmKalidor/registration/MemberHelp.h>
#include <vlmKalidor/registration/OnDemand.h>
#include <vlmKalidor/registration/Parameters.h>
#include <vlmKalidor/registration/Results.h>
#include <vlmKalidor/registration/StdTypes.h>
#include <vlmKalidor/registration/TypedConstructor.h>
#include <vlmKalidor/registration/TypedMethod.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

/// @file
/// The builder that describes the members of a registered class.

namespace vlmKalidor {

template <typename T> class ObjectReflector;
template <typename T> class SharedObjectReflector;
template <typename T> class ValueClassReflector;

namespace registration {
/// Describes the members of a class T, one call per member, each returning
/// the builder so that calls chain. `Holding` decides what an instance is
/// (a Value holding T, or T* to a new object).
///
/// `attribute` and `help` apply to the member added by the call just
/// before, or to the class itself when that call added no member (or there
/// was none). Methods registered with `method` or `staticMethod` go to the
/// primary method list; the accessor methods a property registration
/// creates go to the secondary list, named after their role and the
/// property ("get_radius", "set_radius", "count_points", ...).
///
/// Callables that the front end cannot register fail at compile time with a
/// message saying what is not supported.
/// @tparam T The registered class.
/// @tparam Holding How instances are held (by value or by pointer).
template <typename T, typename Holding> class ClassBuilder
{
public:
    /// Registers the conversion of `T*` to `const T*`; made by the class
    /// reflectors, which hand it to the registration function.
    /// @param reflector The reflector registering T.
    explicit ClassBuilder(Reflector<T>& reflector) : reflector(reflector)
    {
        // Passing a T* where a const T* is wanted needs a converter.
        detail::addConstPointerConverterOnDemand<T>(reflector.getDescribedType());
    }

    ClassBuilder(const ClassBuilder&) = delete;
    ClassBuilder& operator=(const ClassBuilder&) = delete;

    /// Declares B a direct base class of T: T* converts to B* and const T*
    /// to const B* (CAST_STATIC), and for a polymorphic B, B* converts back
    /// to T* and const B* to const T* through dynamic_cast (CAST_DYNAMIC).
    /// Declaring the same base twice adds it once.
    /// @tparam B A public, unambiguous base class of T.
    /// @return This builder; a following attribute() or help() applies to
    ///         the class.
    template <typename B> ClassBuilder& base()
    {
        static_assert(std::is_base_of<B, T>::value && !std::is_same<B, T>::value,
                      "vlmKalidor registration: base<B>() needs a base class B of the registered class");
        static_assert(std::is_convertible<T*, B*>::value,
                      "vlmKalidor registration: base<B>() needs a public, unambiguous base class B");
        const Type& baseType = typeOf<B>();
        const Type::TypeList& bases = reflector.getDescribedType().getBaseTypeList();
        if (std::find(bases.begin(), bases.end(), &baseType) == bases.end())
            reflector.addBaseType(baseType);
        reflector.addConverter(pointerType<T*>(), pointerType<B*>(),
                               detail::newStaticPointerConverter<T*, B*>());
        reflector.addConverter(pointerType<const T*>(), pointerType<const B*>(),
                               detail::newStaticPointerConverter<const T*, const B*>());
        // A shared pointer to T serves where one to B is wanted; registered
        // by finish(), so that a description that fails part way leaves no
        // shared pointer types behind.
        sharedUpcasts.push_back(&addSharedUpcast<B>);
        if constexpr (std::is_polymorphic<B>::value)
        {
            reflector.addConverter(
                pointerType<B*>(), pointerType<T*>(),
                new detail::FunctionConverter(CAST_DYNAMIC, &detail::dynamicPointerCast<B*, T*>));
            reflector.addConverter(
                pointerType<const B*>(), pointerType<const T*>(),
                new detail::FunctionConverter(CAST_DYNAMIC, &detail::dynamicPointerCast<const B*, const T*>));
        }
        return selectType();
    }

    /// A constructor taking P...; missing trailing arguments take the defaults.
    /// @tparam P The parameter types; T must be constructible from them (or
    ///         an aggregate), and not abstract.
    /// @param parameters The parameters' names and defaults, in order, such
    ///        as `{"name", {"size", shop::Size::Medium}}`; unnamed ones are
    ///        called "arg0", "arg1", ...
    /// @return This builder; a following attribute() or help() applies to
    ///         the constructor.
    template <typename... P> ClassBuilder& constructor(const Parameters& parameters = {})
    {
        static_assert(!std::is_abstract<T>::value,
                      "vlmKalidor registration: an abstract class has no constructors");
        static_assert(std::is_constructible<T, P...>::value || std::is_aggregate<T>::value,
                      "vlmKalidor registration: the class cannot be constructed from these parameter types");
        auto* constructor = new detail::TypedConstructorInfo<T, Holding, P...>(parameters);
        reflector.addConstructor(constructor);
        return select(constructor);
    }

    /// A method: a member function of T or of a base class (const or not;
    /// pick one overload with vlmKalidor::overload), or a free function or
    /// function object taking the instance first (T&, const T&, T* or
    /// const T*). `virtualState` says what the class declares.
    ///
    /// A method returning a reference gives a Value holding a copy (a pointer
    /// for a type that cannot be copied). An overload with more parameters
    /// must be registered before a shorter one of the same name, because
    /// arguments past a method's parameters are not examined.
    /// @param name The method's name.
    /// @param function The function to call.
    /// @param parameters The parameters' names and defaults, in order.
    /// @param virtualState Whether the class declares the method virtual or
    ///        pure virtual.
    /// @return This builder; a following attribute() or help() applies to
    ///         the method.
    template <typename F>
    ClassBuilder& method(const std::string& name, F function, const Parameters& parameters = {},
                         MethodInfo::VirtualState virtualState = MethodInfo::VS_PLAIN)
    {
        if constexpr (isSupported<F>())
            return select(
                addMethod<false>(name, function, parameters, virtualState, Type::PRIMARY_FUNCTIONS));
        else
            return *this;
    }

    /// A method without parameter names or defaults.
    /// @param name The method's name.
    /// @param function The function to call, as for the other form.
    /// @param virtualState Whether the class declares the method virtual or
    ///        pure virtual.
    /// @return This builder; a following attribute() or help() applies to
    ///         the method.
    template <typename F>
    ClassBuilder& method(const std::string& name, F function, MethodInfo::VirtualState virtualState)
    {
        return method(name, function, Parameters(), virtualState);
    }

    /// A method called without an instance: a static member function, a
    /// free function or a function object. It ignores any instance given.
    /// @param name The method's name.
    /// @param function The function to call.
    /// @param parameters The parameters' names and defaults, in order.
    /// @return This builder; a following attribute() or help() applies to
    ///         the method.
    template <typename F>
    ClassBuilder& staticMethod(const std::string& name, F function, const Parameters& parameters = {})
    {
        if constexpr (isSupported<F>())
            return select(
                addMethod<true>(name, function, parameters, MethodInfo::VS_PLAIN, Type::PRIMARY_FUNCTIONS));
        else
            return *this;
    }

    /// A simple property. From a data member pointer (read-only when the
    /// member is const or not assignable), or from a getter taking no
    /// argument and an optional setter taking the value (each a member
    /// function or a free function taking the instance first; nullptr for
    /// none). The accessors become the secondary methods "get_NAME" and
    /// "set_NAME".
    ///
    /// A std::optional<X> reads as X, or as an empty Value when it is
    /// disengaged; writing an empty Value disengages it, writing anything
    /// that converts to X engages it. A std::unique_ptr<X> or
    /// std::shared_ptr<X> member reads as X*, which the member keeps
    /// owning; a std::unique_ptr member is read-only, a std::shared_ptr
    /// member is written from a Value holding a std::shared_ptr<X>, whose
    /// object it then shares.
    /// @param name The property's name.
    /// @param getter A data member pointer, a getter, or nullptr.
    /// @param setter A setter, or nullptr (always for a data member).
    /// @return This builder; a following attribute() or help() applies to
    ///         the property.
    template <typename G, typename S = std::nullptr_t>
    ClassBuilder& property(const std::string& name, G getter, S setter = nullptr)
    {
        if constexpr (std::is_member_object_pointer<G>::value)
        {
            static_assert(std::is_null_pointer<S>::value,
                          "vlmKalidor registration: a property of a data member takes no setter");
            return dataMemberProperty(name, getter);
        }
        else
        {
            static_assert(!std::is_null_pointer<G>::value || !std::is_null_pointer<S>::value,
                          "vlmKalidor registration: a property needs a getter or a setter");
            static_assert(hasArity<G, 0>(), "vlmKalidor registration: a property getter takes no argument");
            static_assert(hasArity<S, 1>(),
                          "vlmKalidor registration: a property setter takes the value as its only argument");
            const MethodInfo* get = addAccessor("get_" + name, getter, Parameters());
            const MethodInfo* set =
                addAccessor("set_" + name, setter, detail::accessorParameters(detail::AP_VALUE));
            return select(
                addOwnedProperty(accessorDescriptor(getter, setter, valueType<G, S, 0>(), name, get, set)));
        }
    }

    /// An array property over a sequence container (std::vector, std::deque,
    /// std::list, std::array, std::set, std::unordered_set): a data member,
    /// or an accessor without parameters returning a reference to one. The
    /// operations the container lacks (add on a std::array, set at a
    /// position of a set), and the writes of a const member or of an
    /// accessor returning a const reference, are left out, so they raise
    /// PropertyAccessException. Items held by std::unique_ptr or
    /// std::shared_ptr read as plain pointers; a std::unique_ptr item is
    /// never written (count, get and remove only). Positions outside the
    /// items raise std::out_of_range.
    /// @tparam A the data member pointer or accessor
    /// @param name the property's name
    /// @param container reaches the container in an instance
    /// @return this builder
    template <typename A, std::enable_if_t<detail::reachesSequence<T, A>, int> = 0>
    ClassBuilder& arrayProperty(const std::string& name, A container)
    {
        using Property = detail::ContainerProperty<T, A>;
        using Access = detail::SequenceAccess<typename Property::Container>;
        constexpr bool writes = Property::Reach::modifiable;
        constexpr bool sets = writes && Access::canSet;
        constexpr bool adds = writes && Access::canAdd;
        constexpr bool inserts = writes && Access::canInsert;
        constexpr bool removes = writes && Access::canRemove;
        detail::registeredTypeOf<typename Property::Container>();
        const Property items{{container}, "array property `" + qualifiedName(name) + "'"};
        return arrayProperty(name, detail::SequenceCounter<T, A>{items}, detail::SequenceGetter<T, A>{items},
                             accessorIf<sets>(detail::SequenceSetter<T, A>{items}),
                             accessorIf<adds>(detail::SequenceAdder<T, A>{items}),
                             accessorIf<inserts>(detail::SequenceInserter<T, A>{items}),
                             accessorIf<removes>(detail::SequenceRemover<T, A>{items}));
    }

    /// Reports at compile time an array property from one function or
    /// member that reaches no sequence container.
    /// @tparam A what was given
    /// @return this builder
    template <typename A, std::enable_if_t<!detail::reachesSequence<T, A>, int> = 0>
    ClassBuilder& arrayProperty(const std::string&, A)
    {
        static_assert(detail::reachesSequence<T, A>,
                      "vlmKalidor registration: arrayProperty(name, x) takes a data member of a sequence "
                      "container type (std::vector, std::deque, std::list, std::array, std::set, "
                      "std::unordered_set) or an accessor without parameters returning a reference to one");
        return *this;
    }

    /// An array property from accessor functions, each a member function or
    /// a free function taking the instance first, or nullptr for none:
    /// count(), get(position), set(position, item), add(item),
    /// insert(position, item), remove(position).
    /// @param name The property's name.
    /// @param count Counts the items.
    /// @param get Reads the item at a position.
    /// @param set Writes the item at a position.
    /// @param add Appends an item.
    /// @param insert Inserts an item at a position.
    /// @param remove Removes the item at a position.
    /// @return This builder; a following attribute() or help() applies to
    ///         the property.
    template <typename Count, typename Get, typename Set = std::nullptr_t, typename Add = std::nullptr_t,
              typename Insert = std::nullptr_t, typename Remove = std::nullptr_t>
    ClassBuilder& arrayProperty(const std::string& name, Count count, Get get, Set set = nullptr,
                                Add add = nullptr, Insert insert = nullptr, Remove remove = nullptr)
    {
        static_assert(hasArity<Count, 0>(),
                      "vlmKalidor registration: an array count function takes no argument");
        static_assert(hasArity<Get, 1>(),
                      "vlmKalidor registration: an array get function takes the position");
        static_assert(hasArity<Set, 2>(),
                      "vlmKalidor registration: an array set function takes the position and the item");
        static_assert(hasArity<Add, 1>(), "vlmKalidor registration: an array add function takes the item");
        static_assert(hasArity<Insert, 2>(),
                      "vlmKalidor registration: an array insert function takes the position and the item");
        static_assert(hasArity<Remove, 1>(),
                      "vlmKalidor registration: an array remove function takes the position");
        static_assert(!std::is_null_pointer<Get>::value || !std::is_null_pointer<Set>::value,
                      "vlmKalidor registration: an array property needs a get or a set function");
        const MethodInfo* counter = addAccessor("count_" + name, count, Parameters());
        const MethodInfo* getter =
            addAccessor("get_" + name, get, detail::accessorParameters(detail::AP_POSITION));
        const MethodInfo* setter =
            addAccessor("set_" + name, set, detail::accessorParameters(detail::AP_POSITION_ITEM));
        const MethodInfo* adder =
            addAccessor("add_" + name, add, detail::accessorParameters(detail::AP_ITEM));
        const MethodInfo* inserter =
            addAccessor("insert_" + name, insert, detail::accessorParameters(detail::AP_POSITION_ITEM));
        const MethodInfo* remover =
            addAccessor("remove_" + name, remove, detail::accessorParameters(detail::AP_POSITION));
        return select(addOwnedProperty(arrayDescriptor(add, get, valueType<Get, Set, 1>(), name, getter,
                                                       setter, counter, adder, inserter, remover)));
    }

    /// An indexed property: a getter taking the indices, a setter taking the
    /// indices then the value (nullptr for either one that is missing), and
    /// optionally a remover taking the indices. `indices` names the index
    /// parameters.
    /// @param name The property's name.
    /// @param get Reads the value at the indices, or nullptr.
    /// @param set Writes the value at the indices, or nullptr.
    /// @param indices The index parameters' names and defaults, in order.
    /// @return This builder; a following attribute() or help() applies to
    ///         the property.
    template <typename Get, typename Set>
    ClassBuilder& indexedProperty(const std::string& name, Get get, Set set, const Parameters& indices = {})
    {
        return indexedProperty(name, get, set, nullptr, indices);
    }

    /// An indexed property with a remover.
    /// @param name The property's name.
    /// @param get Reads the value at the indices, or nullptr.
    /// @param set Writes the value at the indices, or nullptr.
    /// @param remove Removes the item at the indices.
    /// @param indices The index parameters' names and defaults, in order.
    /// @return This builder; a following attribute() or help() applies to
    ///         the property.
    template <typename Get, typename Set, typename Remove>
    ClassBuilder& indexedProperty(const std::string& name, Get get, Set set, Remove remove,
                                  const Parameters& indices = {})
    {
        static_assert(!std::is_null_pointer<Get>::value || !std::is_null_pointer<Set>::value,
                      "vlmKalidor registration: an indexed property needs a getter or a setter");
        constexpr std::size_t count = indexCount<Get, Set>();
        static_assert(count > 0, "vlmKalidor registration: an indexed property has at least one index");
        static_assert(
            hasArity<Set, count + 1>(),
            "vlmKalidor registration: an indexed setter takes the getter's indices, then the value");
        static_assert(hasArity<Remove, count>(),
                      "vlmKalidor registration: an indexed remover takes the getter's indices");
        const MethodInfo* getter = addAccessor("get_" + name, get, indices);
        const MethodInfo* setter = addAccessor("set_" + name, set, indices.followedBy("value"));
        const MethodInfo* remover = addAccessor("remove_" + name, remove, indices);
        return select(addOwnedProperty(
            new detail::Documented<PropertyInfo>(reflector.getDescribedType(), valueType<Get, Set, count>(),
                                                 name, getter, setter, remover, "", "")));
    }

    /// An indexed property over an associative container (std::map,
    /// std::unordered_map, std::multimap, where the first entry of a key
    /// stands for the key): a data member, or an accessor without
    /// parameters returning a reference to one. Its one index is the key:
    /// get reads the mapped value of a key (std::out_of_range when the key
    /// has no entry), set inserts or assigns, remove erases (std::out_of_range
    /// when the key has no entry), and the index value set lists the keys
    /// present in the container's order. A const member or an accessor
    /// returning a const reference only reads.
    /// @tparam A the data member pointer or accessor
    /// @param name the property's name
    /// @param container reaches the container in an instance
    /// @param indices the name of the key parameter
    /// @return this builder
    template <typename A, std::enable_if_t<detail::reachesAssociative<T, A>, int> = 0>
    ClassBuilder& indexedProperty(const std::string& name, A container, const Parameters& indices = {"key"})
    {
        using Property = detail::ContainerProperty<T, A>;
        using Access = detail::AssociativeAccess<typename Property::Container>;
        constexpr bool writes = Property::Reach::modifiable;
        constexpr bool assigns = writes && Access::canAssign;
        detail::registeredTypeOf<typename Property::Container>();
        const Property entries{{container}, "indexed property `" + qualifiedName(name) + "'"};
        indexedProperty(name, detail::EntryGetter<T, A>{entries},
                        accessorIf<assigns>(detail::EntrySetter<T, A>{entries}),
                        accessorIf<writes>(detail::EntryRemover<T, A>{entries}), indices);
        PropertyInfo* property = properties.back();
        property->addAttribute(new CustomIndexAttribute(
            new detail::EntryKeys<T, A>(entries, property->getGetMethod()->getParameters())));
        return *this;
    }

    /// Reports at compile time an indexed property from one function or
    /// member that reaches no associative container.
    /// @tparam A what was given
    /// @return this builder
    template <typename A, std::enable_if_t<!detail::reachesAssociative<T, A>, int> = 0>
    ClassBuilder& indexedProperty(const std::string&, A, const Parameters& = {})
    {
        static_assert(
            detail::reachesAssociative<T, A>,
            "vlmKalidor registration: indexedProperty(name, x) takes a data member of an associative "
            "container type (std::map, std::unordered_map) or an accessor without parameters "
            "returning a reference to one; give other indexed properties a getter and a setter");
        return *this;
    }

    /// Attaches an attribute (owned by its holder from now on) to the member
    /// just added, or to the class.
    /// @param attribute The attribute, made with `new`.
    /// @return This builder.
    ClassBuilder& attribute(const CustomAttribute* attribute)
    {
        if (current != nullptr)
            current->addAttribute(attribute);
        else
            reflector.addAttribute(attribute);
        return *this;
    }

    /// Help texts of the member just added, or of the class.
    /// @param brief The one-line help text.
    /// @param detailed The long help text.
    /// @return This builder.
    ClassBuilder& help(const std::string& brief, const std::string& detailed = "")
    {
        if (currentHelp != nullptr)
        {
            currentHelp->set(brief, detailed);
        }
        else
        {
            reflector.setBriefHelp(brief);
            reflector.setDetailedHelp(detailed);
        }
        return *this;
    }

    /// The source file that declares the class, typically __FILE__.
    /// @param file The file, as Type::getDeclaringFile() gives it.
    /// @return This builder; a following attribute() or help() applies to
    ///         the class.
    ClassBuilder& declaringFile(const std::string& file)
    {
        reflector.setDeclaringFile(file);
        return selectType();
    }

    /// Streaming for the class; the type owns the reader-writer.
    /// @param readerWriter The reader-writer, made with `new`.
    /// @return This builder; a following attribute() or help() applies to
    ///         the class.
    ClassBuilder& readerWriter(const ReaderWriter* readerWriter)
    {
        reflector.setReaderWriter(readerWriter);
        return selectType();
    }

    /// Comparison for the class; the type owns the comparator.
    /// @param comparator The comparator, made with `new`.
    /// @return This builder; a following attribute() or help() applies to
    ///         the class.
    ClassBuilder& comparator(const Comparator* comparator)
    {
        reflector.setComparator(comparator);
        return selectType();
    }

private:
    friend class ObjectReflector<T>;
    friend class SharedObjectReflector<T>;
    friend class ValueClassReflector<T>;

    /// Runs once the members are described. A property of a concrete class
    /// held by pointer gets a NoDefaultValueAttribute unless it was given a
    /// default: the library would otherwise find its default on a new
    /// instance that nothing deletes.
    void finish()
    {
        if constexpr (Holding::byPointer && !std::is_abstract<T>::value)
            detail::addNoDefaultValues(properties);
        for (const auto addUpcast : sharedUpcasts)
            addUpcast(reflector);
    }

    template <typename B> static void addSharedUpcast(Reflector<T>& reflector)
    {
        reflector.addConverter(detail::registeredTypeOf<std::shared_ptr<T>>(),
                               detail::registeredTypeOf<std::shared_ptr<B>>(),
                               new detail::FunctionConverter(CAST_STATIC, &detail::sharedUpcast<T, B>));
    }

    template <typename P> static const Type& pointerType() { return typeOf<P>(); }

    /// The accessor, or nullptr when the container property leaves it out.
    template <bool Present, typename F> static auto accessorIf(const F& accessor)
    {
        if constexpr (Present)
            return accessor;
        else
            return nullptr;
    }

    std::string qualifiedName(const std::string& member) const
    {
        return reflector.getDescribedType().getQualifiedName() + "::" + member;
    }

    /// Reports an unsupported callable at compile time.
    template <typename F> static constexpr bool isSupported()
    {
        detail::checkCallable<F>();
        return detail::Callable<F>::supported;
    }

    template <bool Static, typename F>
    detail::TypedMethodInfo<T, F, Static>*
    addMethod(const std::string& name, const F& function, const Parameters& parameters,
              MethodInfo::VirtualState virtualState, Type::FunctionCategory category)
    {
        auto* method = new detail::TypedMethodInfo<T, F, Static>(name, reflector.getDescribedType(), function,
                                                                 parameters, virtualState);
        reflector.addMethod(method, category);
        return method;
    }

    /// A generated accessor method, or null for nullptr.
    template <typename F>
    const MethodInfo* addAccessor(const std::string& name, const F& function, const Parameters& parameters)
    {
        if constexpr (std::is_null_pointer<F>::value)
            return nullptr;
        else if constexpr (!isSupported<F>())
            return nullptr;
        else
            return addMethod<false>(name, function, parameters, MethodInfo::VS_PLAIN,
                                    Type::SECONDARY_FUNCTIONS);
    }

    /// The descriptor of a simple property from a getter and a setter. Where
    /// both are pointers to (member) functions, or nullptr, it keeps a copy
    /// of them to call them directly; function objects, which may carry
    /// state, are called through their methods alone.
    template <typename G, typename S>
    detail::Documented<PropertyInfo>* accessorDescriptor(G getter, S setter, const Type& valueType,
                                                         const std::string& name, const MethodInfo* get,
                                                         const MethodInfo* set)
    {
        const Type& declaring = reflector.getDescribedType();
        if constexpr (isPlainAccessor<G>() && isPlainAccessor<S>())
            return new detail::AccessorPairProperty<T, G, S>({getter, setter}, declaring, valueType, name,
                                                             get, set);
        else
            return new detail::Documented<PropertyInfo>(declaring, valueType, name, get, set, "", "");
    }

    template <typename F> static constexpr bool isPlainAccessor()
    {
        return std::is_null_pointer<F>::value || std::is_member_function_pointer<F>::value ||
               (std::is_pointer<F>::value && std::is_function<std::remove_pointer_t<F>>::value);
    }

    /// Whether F is an accessor given (not nullptr) that registration can call.
    template <typename F> static constexpr bool isCallable()
    {
        if constexpr (std::is_null_pointer<F>::value)
            return false;
        else
            return isSupported<F>();
    }

    /// F itself where the descriptor of an array property may call it
    /// directly, else nullptr in its place.
    template <typename F> using DirectAccessor = std::conditional_t<isCallable<F>(), F, std::nullptr_t>;

    template <typename F> static DirectAccessor<F> directAccessor(const F& accessor)
    {
        if constexpr (isCallable<F>())
            return accessor;
        else
            return nullptr;
    }

    /// The descriptor of an array property; with an adder or a getter, one
    /// that can call them without an argument list.
    template <typename Add, typename Get>
    detail::Documented<PropertyInfo>*
    arrayDescriptor(const Add& add, const Get& get, const Type& valueType, const std::string& name,
                    const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* counter,
                    const MethodInfo* adder, const MethodInfo* inserter, const MethodInfo* remover)
    {
        const Type& declaring = reflector.getDescribedType();
        if constexpr (isCallable<Add>() || isCallable<Get>())
            return new detail::ArrayProperty<T, DirectAccessor<Add>, DirectAccessor<Get>>(
                directAccessor(add), directAccessor(get), declaring, valueType, name, getter, setter, counter,
                adder, inserter, remover);
        return new detail::Documented<PropertyInfo>(declaring, valueType, name, getter, setter, counter,
                                                    adder, inserter, remover, "", "");
    }

    template <typename C, typename M> ClassBuilder& dataMemberProperty(const std::string& name, M C::*member)
    {
        static_assert(
            std::is_base_of<C, T>::value,
            "vlmKalidor registration: the data member belongs to a class that is neither the registered "
            "class nor one of its base classes");
        if constexpr (!std::is_const<M>::value && std::is_copy_assignable<M>::value)
        {
            // Its accessor methods are made on first use, in the places
            // kept for them among the secondary methods.
            auto* property = new detail::DataMemberProperty<T, C, M>(
                member, reflector.getDescribedType(),
                valueType<detail::DataMemberGetter<C, M>, detail::DataMemberSetter<C, M>, 0>(), name);
            vlmKalidor::detail::TypeEditor::addPropertyPuttingOffAccessors(property);
            properties.push_back(property);
            return select(property);
        }
        else
            return property(name, detail::DataMemberGetter<C, M>{member});
    }

    /// The parameters that a method made from F shows, for checks.
    template <typename F> using ShownParameters = typename detail::MethodBinding<T, F, false>::Parameters;

    /// True when F shows `Arity` parameters, or is nullptr, or is reported
    /// as unsupported on its own.
    template <typename F, std::size_t Arity> static constexpr bool hasArity()
    {
        if constexpr (std::is_null_pointer<F>::value || !detail::Callable<F>::supported)
            return true;
        else
            return ShownParameters<F>::size == Arity;
    }

    template <typename Get, typename Set> static constexpr std::size_t indexCount()
    {
        if constexpr (!std::is_null_pointer<Get>::value)
            return ShownParameters<Get>::size;
        else if constexpr (ShownParameters<Set>::size > 0)
            return ShownParameters<Set>::size - 1;
        else
            return 0;
    }

    /// The type of a property's value: what the getter's result Value holds,
    /// else the setter's parameter at position Skip (after any position or
    /// indices).
    template <typename Get, typename Set, std::size_t Skip> static const Type& valueType()
    {
        if constexpr (!std::is_null_pointer<Get>::value)
            return detail::ResultBoxing<typename detail::MethodBinding<T, Get, false>::Result>::heldType();
        else
            return Reflection::getType(
                extendedTypeOf<std::decay_t<typename ShownParameters<Set>::template At<Skip>>>());
    }

    template <typename Descriptor> Descriptor* addOwnedProperty(Descriptor* property)
    {
        reflector.addProperty(property);
        properties.push_back(property);
        return property;
    }

    template <typename Descriptor> ClassBuilder& select(Descriptor* member)
    {
        current = member;
        currentHelp = &member->helpTexts();
        return *this;
    }

    ClassBuilder& selectType()
    {
        current = nullptr;
        currentHelp = nullptr;
        return *this;
    }

    Reflector<T>& reflector;
    CustomAttributeProvider* current = nullptr;
    vlmKalidor::detail::HelpTexts* currentHelp = nullptr;
    std::vector<PropertyInfo*> properties;
    std::vector<void (*)(Reflector<T>&)> sharedUpcasts;
};

} // namespace registration
} // namespace vlmKalidor

#endif
