#ifndef VLMKALIDOR_REGISTRATION_BASECONVERTERS_H
#define VLMKALIDOR_REGISTRATION_BASECONVERTERS_H

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Value.h>

#include <type_traits>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// A pointer conversion that always holds: derived to base, T* to const T*.
/// An empty source (a failed earlier step of a path) stays empty.
template <typename From, typename To> struct VLMKALIDOR_TEMPLATE_API StaticPointerConverter : Converter
{
    static_assert(std::is_pointer<From>::value && std::is_pointer<To>::value &&
                      std::is_convertible<From, To>::value,
                  "StaticPointerConverter<From, To> needs pointer types with an implicit conversion");

    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        if (source.isEmpty())
            return Value();
        return Value(static_cast<To>(extract<From>(source)));
    }
};

/// Base to derived pointer through dynamic_cast. A pointer to an object that
/// is not a To gives an empty Value, so the conversion fails cleanly; a null
/// pointer stays a null pointer.
template <typename From, typename To> struct VLMKALIDOR_TEMPLATE_API DynamicPointerConverter : Converter
{
    static_assert(std::is_pointer<From>::value && std::is_pointer<To>::value &&
                      std::is_polymorphic<std::remove_pointer_t<From>>::value,
                  "DynamicPointerConverter<From, To> needs pointer types to a polymorphic source class");

    CastType castType() const override { return CAST_DYNAMIC; }
    Value apply(const Value& source) const override
    {
        if (source.isEmpty())
            return Value();
        From pointer = extract<From>(source);
        if (pointer == nullptr)
            return Value(static_cast<To>(nullptr));
        To cast = dynamic_cast<To>(pointer);
        return cast != nullptr ? Value(cast) : Value();
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
