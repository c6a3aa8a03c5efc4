#ifndef VLMKALIDOR_SRC_VALUE_CONVERSIONROUTE_H
#define VLMKALIDOR_SRC_VALUE_CONVERSIONROUTE_H

#include "registry/NeverDestroyed.h"
#include "registry/TypePairCache.h"
#include "value/BuiltinText.h"
#include "value/DecimalText.h"

#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Numbers.h>
#include <vlmKalidor/ReaderWriter.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace vlmKalidor {

namespace detail {

/// How Value::tryConvertTo converts from one type to another, as far as the
/// registry decides it.
struct ConversionRoute
{
    using Conversion = Value (*)(const ConversionRoute& route, const Value& value);
    using AddressShift = const void* (*)(const void* address) noexcept;

    /// Converts a Value of the source type along this route.
    Conversion convert = nullptr;
    /// A path of converters, first step first.
    std::vector<const Converter*> steps;
    /// Where every step of the path only moves the address of a pointer,
    /// those moves, first step first; otherwise empty.
    std::vector<AddressShift> addressShifts;
    /// The text route: printed by `writer`, parsed by `reader`.
    const ReaderWriter* writer = nullptr;
    const ReaderWriter* reader = nullptr;
    /// On a text route, the built-in text of the writer when it is one of
    /// the library's reader-writers writing a value of its own type, and
    /// the built-in text of the reader when it is one of them; None
    /// otherwise.
    BuiltinText from = BuiltinText::None;
    BuiltinText to = BuiltinText::None;
    /// On the text route from a std::string to a built-in number read by
    /// the library's own reader without streams, that reading and the code
    /// (arithmeticCodeOf) of the number type; null and 0 otherwise.
    NumberReading readNumber = nullptr;
    unsigned char numberCode = 0;
    /// On the text route from a built-in integer or bool to std::string by
    /// the library's decimal text, the writing of that text; null otherwise.
    DecimalTextWriting writeDecimalText = nullptr;
};

/// The text route through one string stream in the classic locale, the
/// writer given `options`. A built-in writer (`from` set) puts its own text
/// in the stream; the built-in string reader takes all of the text.
Value convertThroughStreams(const ConversionRoute& route, const Value& value,
                            const ReaderWriter::Options* options);

/// The text route between two of the library's reader-writers (`from` and
/// `to` set): the text written in a buffer and read from there, or from a
/// stream when the reader needs one here.
Value convertThroughBuiltinText(const ConversionRoute& route, const Value& value);

/// A conversion that gives what convertThroughBuiltinText gives for a value
/// of the T of `from` read as the T of `to`, with less work: an integer's
/// digits made straight into a string, a string read in place. Null where
/// there is none.
ConversionRoute::Conversion builtinConversionOf(BuiltinText from, BuiltinText to);

/// The conversion between two built-in arithmetic types (bool, the
/// character, integer and floating types), made on the number itself; null
/// unless both `source` and `target` are such types.
ConversionRoute::Conversion numericConversionOf(const Type& source, const Type& target);

/// What the registry decides for a conversion from one type to another,
/// remembered per pair of types until the registry changes: the converter
/// path that Reflection::getConversionPath finds and the route that
/// Value::tryConvertTo takes. Each is filed once, under the cache's lock,
/// and seen by readers only once it is whole.
class PairConversion
{
public:
    /// The converters from source to target, first step first, empty when
    /// there is no path; null until filed.
    const std::vector<const Converter*>* knownPath() const
    {
        return pathKnown.load(std::memory_order_acquire) ? &path : nullptr;
    }
    const ConversionRoute* knownRoute() const
    {
        return routeKnown.load(std::memory_order_acquire) ? &route : nullptr;
    }

    /// Files `found` unless a path is filed already.
    void filePath(const std::vector<const Converter*>& found)
    {
        if (pathKnown.load(std::memory_order_relaxed))
            return;
        path = found;
        pathKnown.store(true, std::memory_order_release);
    }
    /// Files `found` unless a route is filed already.
    void fileRoute(const ConversionRoute& found)
    {
        if (routeKnown.load(std::memory_order_relaxed))
            return;
        route = found;
        routeKnown.store(true, std::memory_order_release);
    }

private:
    std::vector<const Converter*> path;
    std::atomic<bool> pathKnown{false};
    ConversionRoute route;
    std::atomic<bool> routeKnown{false};
};

/// The remembered conversions, per pair of types, until the registry
/// changes.
inline TypePairCache<PairConversion>& conversionCache()
{
    // Past registry generations' entries are freed by uninitialize.
    return neverDestroyed<TypePairCache<PairConversion>>();
}

/// The route from `source` to `target` when it is remembered, else null.
inline const ConversionRoute* knownConversionRoute(const Type& source, const Type& target)
{
    const PairConversion* known = conversionCache().find(source, target);
    return known == nullptr ? nullptr : known->knownRoute();
}

/// For a caller that asks for pairs mostly the same under each `hint`,
/// below TypePairCache's hintCount: the conversions of (source, target)
/// when it is the pair found last under that hint, found without hashing;
/// null otherwise, and then hintConversions decides.
inline const PairConversion* hintedConversions(const Type& source, const Type& target, std::size_t hint)
{
    return TypePairCache<PairConversion>::hinted(hint, source, target);
}

/// What knownConversionRoute gives for (source, target); the pair is then
/// the one of `hint`.
inline const ConversionRoute* hintConversions(const Type& source, const Type& target, std::size_t hint)
{
    const PairConversion* known = conversionCache().findAndHint(hint, source, target);
    return known == nullptr ? nullptr : known->knownRoute();
}

/// The hints of those lookups: the reading of a std::string as the
/// built-in number type whose code (arithmeticCodeOf) is `arithmetic`, and
/// the decimal text of such a number.
constexpr std::size_t numberFromStringHint(unsigned char arithmetic)
{
    return arithmetic;
}
constexpr std::size_t decimalTextHint(unsigned char arithmetic)
{
    return arithmeticCount + 1 + arithmetic;
}
static_assert(decimalTextHint(arithmeticCount) < TypePairCache<PairConversion>::hintCount,
              "a hint slot for every built-in arithmetic type");

/// Works out the route from `source` to `target`, a different type, and
/// remembers it. When a registry change interrupts that, the route is
/// worked out into `uncached` instead, which is then what is returned.
/// @throws TypeNotDefinedException where Value::tryConvertTo raises it
///         before it converts; nothing is remembered then.
const ConversionRoute& newConversionRoute(const Type& source, const Type& target, ConversionRoute& uncached);

} // namespace detail
} // namespace vlmKalidor

#endif
