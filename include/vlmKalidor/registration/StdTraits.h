#ifndef VLMKALIDOR_REGISTRATION_STDTRAITS_H
#define VLMKALIDOR_REGISTRATION_STDTRAITS_H

#include <array>
#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// What the front end knows of `std::optional`: `OptionalTraits<X>::value`
/// is true for an optional, whose `Inner` is the type it may hold.
template <typename X> struct OptionalTraits : std::false_type
{};
template <typename T> struct OptionalTraits<std::optional<T>> : std::true_type
{
    using Inner = T;
};

/// Smart pointers: `std::unique_ptr<T>` (default deleter) and
/// `std::shared_ptr<T>`, whose `Pointee` is T. `shared` tells them apart.
template <typename X> struct SmartPointerTraits : std::false_type
{};
template <typename T> struct SmartPointerTraits<std::unique_ptr<T>> : std::true_type
{
    using Pointee = T;
    static constexpr bool shared = false;
};
template <typename T> struct SmartPointerTraits<std::shared_ptr<T>> : std::true_type
{
    using Pointee = T;
    static constexpr bool shared = true;
};

/// The operations a sequence container has, for array properties and
/// sequence views. `Element` is the stored type.
template <typename X> struct SequenceTraits : std::false_type
{};

/// Containers of a run of items in order: set and insert at any position.
template <typename E, bool Growable> struct PositionalSequence : std::true_type
{
    using Element = E;
    static constexpr bool canSet = true;
    static constexpr bool canAdd = Growable;
    static constexpr bool canInsert = Growable;
    static constexpr bool canRemove = Growable;
    static constexpr bool isSet = false;
};

/// Sets keep their own order: an item is added, never placed or replaced.
template <typename E> struct SetSequence : std::true_type
{
    using Element = E;
    static constexpr bool canSet = false;
    static constexpr bool canAdd = true;
    static constexpr bool canInsert = false;
    static constexpr bool canRemove = true;
    static constexpr bool isSet = true;
};

template <typename E, typename A> struct SequenceTraits<std::vector<E, A>> : PositionalSequence<E, true>
{};
template <typename E, typename A> struct SequenceTraits<std::deque<E, A>> : PositionalSequence<E, true>
{};
template <typename E, typename A> struct SequenceTraits<std::list<E, A>> : PositionalSequence<E, true>
{};
template <typename E, std::size_t N> struct SequenceTraits<std::array<E, N>> : PositionalSequence<E, false>
{};
template <typename E, typename L, typename A> struct SequenceTraits<std::set<E, L, A>> : SetSequence<E>
{};
template <typename E, typename H, typename Q, typename A>
struct SequenceTraits<std::unordered_set<E, H, Q, A>> : SetSequence<E>
{};

/// Maps from a key to a mapped value.
template <typename X> struct AssociativeTraits : std::false_type
{};
template <typename K, typename V, bool Multiple> struct KeyedMap : std::true_type
{
    using Key = K;
    using Mapped = V;
    /// A key may have several entries; the first in order stands for them.
    static constexpr bool multiple = Multiple;
};
template <typename K, typename V, typename L, typename A>
struct AssociativeTraits<std::map<K, V, L, A>> : KeyedMap<K, V, false>
{};
template <typename K, typename V, typename H, typename Q, typename A>
struct AssociativeTraits<std::unordered_map<K, V, H, Q, A>> : KeyedMap<K, V, false>
{};
template <typename K, typename V, typename L, typename A>
struct AssociativeTraits<std::multimap<K, V, L, A>> : KeyedMap<K, V, true>
{};

/// Whether X can really be copied: std::is_copy_constructible answers true
/// for a container of non-copyable elements, whose copy then fails to
/// compile.
template <typename X, typename = void> struct DeepCopyable : std::is_copy_constructible<X>
{};
template <typename T> struct DeepCopyable<std::unique_ptr<T>> : std::false_type
{};
template <typename T> struct DeepCopyable<std::optional<T>> : DeepCopyable<T>
{};
template <typename X>
struct DeepCopyable<X, std::enable_if_t<SequenceTraits<X>::value>>
    : DeepCopyable<typename SequenceTraits<X>::Element>
{};
template <typename X>
struct DeepCopyable<X, std::enable_if_t<AssociativeTraits<X>::value>>
    : std::integral_constant<bool, DeepCopyable<typename AssociativeTraits<X>::Key>::value &&
                                       DeepCopyable<typename AssociativeTraits<X>::Mapped>::value>
{};

template <typename X> constexpr bool isCopyable = DeepCopyable<std::remove_cv_t<X>>::value;

/// The standard types that the front end registers by itself when it meets
/// them: containers and shared and unique pointers.
template <typename X>
constexpr bool isStandardType =
    SequenceTraits<X>::value || AssociativeTraits<X>::value || SmartPointerTraits<X>::value;

template <typename X> constexpr bool isContainer = SequenceTraits<X>::value || AssociativeTraits<X>::value;

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
