#ifndef VLMKALIDOR_SRC_VALUE_CONVERSIONROUTE_H
#define VLMKALIDOR_SRC_VALUE_CONVERSIONROUTE_H

#include "registry/TypePairCache.h"
#include "value/BuiltinText.h"

#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/ReaderWriter.h>

#include <vector>

namespace vlmKalidor {

namespace detail {

/// How Value::tryConvertTo converts from one type to another, as far as the
/// registry decides it. What the text route also depends on, the global
/// locale and the rounding mode, is read at each conversion.
struct ConversionRoute
{
    using Conversion = Value (*)(const ConversionRoute& route, const Value& value);

    /// Converts a Value of the source type along this route.
    Conversion convert = nullptr;
    /// A path of converters, first step first.
    std::vector<const Converter*> steps;
    /// The text route: printed by `writer`, parsed by `reader`.
    const ReaderWriter* writer = nullptr;
    const ReaderWriter* reader = nullptr;
    /// For a text route between two of the library's reader-writers that
    /// can do without streams here, their built-in texts; None otherwise.
    BuiltinText from = BuiltinText::None;
    BuiltinText to = BuiltinText::None;
};

/// The text route through one string stream, the writer given `options`.
Value convertThroughStreams(const ConversionRoute& route, const Value& value, const ReaderWriter::Options* options);

/// The text route between two of the library's reader-writers (`from` and
/// `to` set): without streams when the streams would use the classic
/// locale, the text written in a buffer and read from there.
Value convertThroughBuiltinText(const ConversionRoute& route, const Value& value);

/// A conversion that gives what convertThroughBuiltinText gives for a value
/// of the T of `from` read as the T of `to`, with less work: a number read
/// from the number itself, a string read in place. Null where there is none.
ConversionRoute::Conversion builtinConversionOf(BuiltinText from, BuiltinText to);

/// The remembered routes, per pair of types, until the registry changes.
inline TypePairCache<ConversionRoute>& conversionRoutes()
{
    // Made once and never destroyed, so that conversions made while the
    // process exits still find it; the routes of a past registry generation
    // are freed when the first one of a new generation is remembered.
    static TypePairCache<ConversionRoute>& routes = *new TypePairCache<ConversionRoute>();
    return routes;
}

/// The route from `source` to `target` when it is remembered, else null.
inline const ConversionRoute* knownConversionRoute(const Type& source, const Type& target)
{
    return conversionRoutes().find(source, target);
}

/// Works out the route from `source` to `target`, a different type, and
/// remembers it. When a registry change interrupts that, the route is
/// worked out into `uncached` instead, which is then what is returned.
/// @throws TypeNotDefinedException where Value::tryConvertTo raises it
///         before it converts; nothing is remembered then.
const ConversionRoute& newConversionRoute(const Type& source, const Type& target, ConversionRoute& uncached);

} // namespace detail
} // namespace vlmKalidor

#endif
