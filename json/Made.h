#ifndef VLMKALIDOR_JSON_MADE_H
#define VLMKALIDOR_JSON_MADE_H

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/Value.h>

#include <utility>

namespace vlmKalidor {
namespace json {
namespace detail {

/// A value that reading made. When it points to an object that reading
/// created, the object is destroyed with it unless it was handed over to
/// the object or constructor that takes it.
class Made
{
public:
    /// Marks the constructor that makes the value in place.
    struct InPlace
    {};

    Made() = default;
    // By reference: a Value has no moving constructor, so taking it by value
    // would copy it twice.
    Made(const Value& value, bool owned) : held(value), owned(owned) {}
    /// The value `make` returns, made right here (a Value is copied, not
    /// moved, so passing it on would copy what it holds); it owns nothing.
    template <typename Make> Made(InPlace, Make&& make) : held(make()) {}
    Made(Made&& other) noexcept : held(), owned(other.owned)
    {
        held.swap(other.held);
        other.owned = false;
    }
    Made& operator=(Made&& other) noexcept
    {
        if (this != &other)
        {
            release();
            held.swap(other.held);
            owned = other.owned;
            other.owned = false;
        }
        return *this;
    }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
    ~Made() { release(); }

    const Value& value() const { return held; }
    Value& value() { return held; }
    /// Replaces the value by what it was converted to; the object stays the same.
    void convertedTo(Value converted) { held.swap(converted); }
    /// The object now belongs to whoever was given the value.
    void handedOver() { owned = false; }
    /// The value, whose object now belongs to the caller.
    Value take()
    {
        owned = false;
        return held;
    }

private:
    void release() noexcept
    {
        if (owned)
            destroyInstance(held);
        owned = false;
    }

    Value held;
    bool owned = false;
};

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
