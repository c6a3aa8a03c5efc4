#ifndef VLMKALIDOR_REGISTRATION_HOLDING_H
#define VLMKALIDOR_REGISTRATION_HOLDING_H

#include <vlmKalidor/Value.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// A new T made from arguments: with a matching constructor, else as an
/// aggregate.
template <typename T, typename... A> T* newObject(A&&... arguments)
{
    if constexpr (std::is_constructible<T, A...>::value)
        return new T(std::forward<A>(arguments)...);
    else
        return new T{std::forward<A>(arguments)...};
}

/// Instances of value classes: Values holding a T.
template <typename T> struct HeldByValue
{
    static constexpr bool byPointer = false;

    template <typename... A> static Value make(A&&... arguments)
    {
        if constexpr (std::is_constructible<T, A...>::value)
            return Value(T(std::forward<A>(arguments)...));
        else
            return Value(T{std::forward<A>(arguments)...});
    }
};

/// Instances of classes held by pointer: Values holding a T* to an object
/// made with new, which `destroyInstance` deletes.
template <typename T> struct HeldByPointer
{
    static constexpr bool byPointer = true;

    template <typename... A> static Value make(A&&... arguments)
    {
        std::unique_ptr<T> object(newObject<T>(std::forward<A>(arguments)...));
        Value instance(object.get());
        object.release();
        return instance;
    }
};

/// Instances of classes held by shared pointer: Values holding a
/// std::shared_ptr<T> to an object made with new, deleted with the last
/// copy of that Value.
template <typename T> struct HeldByShared
{
    static constexpr bool byPointer = false;

    template <typename... A> static Value make(A&&... arguments)
    {
        return Value(std::shared_ptr<T>(newObject<T>(std::forward<A>(arguments)...)));
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
