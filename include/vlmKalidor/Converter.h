#ifndef VLMKALIDOR_CONVERTER_H
#define VLMKALIDOR_CONVERTER_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Value.h>

#include <type_traits>

/// @file
/// The converters between registered types.

namespace vlmKalidor {

/// The kind of a converter. Path searches chain static converters between
/// any types and, failing that, dynamic ones between pointer types;
/// reinterpret converters are reached only by a direct lookup.
enum CastType : int
{
    CAST_STATIC = 0,      ///< A conversion that always applies, such as to a base pointer.
    CAST_DYNAMIC = 1,     ///< A conversion checked at run time, such as to a derived pointer.
    CAST_REINTERPRET = 2, ///< A reinterpretation of a pointer.
    CAST_COMPOSITE = 3    ///< A chain of other converters.
};

/// Converts a Value of one registered type to another; the registry owns
/// the converters registered with it.
struct VLMKALIDOR_API Converter
{
    /// @return The kind of the converter.
    virtual CastType castType() const = 0;
    /// @param source A Value of the converter's source type.
    /// @return A new Value holding the converted value; `source` is not changed.
    virtual Value apply(const Value& source) const = 0;
    /// The registry deletes its converters through this base.
    virtual ~Converter();
};

/// Reinterprets a pointer of type S as a pointer of type D.
/// @tparam S The source pointer type.
/// @tparam D The target pointer type.
template <typename S, typename D> struct VLMKALIDOR_TEMPLATE_API ReinterpretConverter : Converter
{
    static_assert(std::is_pointer<S>::value && std::is_pointer<D>::value,
                  "ReinterpretConverter<S, D> needs two pointer types");

    CastType castType() const override { return CAST_REINTERPRET; }
    Value apply(const Value& source) const override { return Value(reinterpret_cast<D>(extract<S>(source))); }
};

/// Applies a chain of converters in order. The steps are borrowed from the
/// registry.
class VLMKALIDOR_API CompositeConverter : public Converter
{
public:
    /// Takes over the content of `steps`, leaving it empty.
    /// @param steps The converters to apply, first step first.
    explicit CompositeConverter(ConverterList& steps);

    CastType castType() const override;
    Value apply(const Value& source) const override;

private:
    ConverterList steps;
};

} // namespace vlmKalidor

#endif
