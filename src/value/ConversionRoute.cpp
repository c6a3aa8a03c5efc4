#include "value/ConversionRoute.h"

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/BaseConverters.h>

#include <string>
#include <vector>

namespace vlmKalidor {
namespace detail {

namespace {

bool wantsNumericText(const Type& source, const Type& target)
{
    if (!source.isEnum())
        return false;
    const std::string targetName = target.getQualifiedName();
    return targetName == "int" || targetName == "unsigned int";
}

Value convertToNothing(const ConversionRoute&, const Value&)
{
    return Value();
}

using Step = std::vector<const Converter*>::const_iterator;

/// The converters from `step` to `last` applied in order to `value`, as a
/// CompositeConverter over them applies them. Each result is handed to the
/// next step as it is made, without being copied or moved.
Value applyFrom(Step step, Step last, const Value& value)
{
    if (step + 1 == last)
        return (*step)->apply(value);
    return applyFrom(step + 1, last, (*step)->apply(value));
}

Value convertAlongPath(const ConversionRoute& route, const Value& value)
{
    return applyFrom(route.steps.begin(), route.steps.end(), value);
}

/// The address moves of a path whose every step is an AddressConverter,
/// else nothing.
std::vector<ConversionRoute::AddressShift> addressShiftsOf(const std::vector<const Converter*>& steps)
{
    std::vector<ConversionRoute::AddressShift> shifts;
    for (const Converter* step : steps)
    {
        const auto* moving = dynamic_cast<const registration::detail::AddressConverter*>(step);
        if (moving == nullptr)
            return {};
        shifts.push_back(moving->getShift());
    }
    return shifts;
}

/// An enumeration printed as its number, through the streams.
Value convertThroughNumericText(const ConversionRoute& route, const Value& value)
{
    ReaderWriter::Options options;
    options.setNumericOutput(true);
    return convertThroughStreams(route, value, &options);
}

Value convertThroughStreamsOnly(const ConversionRoute& route, const Value& value)
{
    return convertThroughStreams(route, value, nullptr);
}

/// The text route, and what of it the library's own reader-writers can do
/// without streams.
void workOutText(ConversionRoute& route, const Type& source)
{
    route.convert = &convertThroughStreamsOnly;
    const BuiltinText from = builtinTextOf(*route.writer);
    if (from != BuiltinText::None && isWrittenBy(from, source))
        route.from = from;
    route.to = builtinTextOf(*route.reader);
    if (route.from == BuiltinText::None || route.to == BuiltinText::None)
        return;
    if (route.from == BuiltinText::String)
        route.readNumber = builtinNumberReadingOf(route.to, route.numberCode);
    route.writeDecimalText = decimalTextWritingOf(route.from, route.to);
    const ConversionRoute::Conversion faster = builtinConversionOf(route.from, route.to);
    route.convert = faster != nullptr ? faster : &convertThroughBuiltinText;
}

/// The decisions of Value::tryConvertTo, in its order, up to the conversion
/// itself; the same queries raise the same exceptions.
ConversionRoute workOut(const Type& source, const Type& target)
{
    ConversionRoute route;
    route.convert = &convertToNothing;
    if (!source.isDefined())
        throw TypeNotDefinedException(source.getExtendedTypeInfo());
    // Constness is never removed.
    if (source.isConstPointer() && target.isNonConstPointer())
        return route;

    ConverterList path;
    if (Reflection::getConversionPath(source, target, path))
    {
        route.convert = &convertAlongPath;
        route.steps.assign(path.begin(), path.end());
        route.addressShifts = addressShiftsOf(route.steps);
        return route;
    }

    if (const ConversionRoute::Conversion numeric = numericConversionOf(source, target))
    {
        if (!target.isDefined())
            throw TypeNotDefinedException(target.getExtendedTypeInfo());
        route.convert = numeric;
        return route;
    }

    const bool numericText = wantsNumericText(source, target);
    // An address printed as text would read back as a number, a string or
    // another pointer that points anywhere.
    if (source.isPointer())
        return route;
    const ReaderWriter* writer = source.getReaderWriter();
    if (writer == nullptr)
        return route;
    // Text never becomes a pointer: an address read from a number or a
    // string would point anywhere.
    if (target.isPointer())
        return route;
    const ReaderWriter* reader = target.getReaderWriter();
    if (reader == nullptr)
        return route;

    route.writer = writer;
    route.reader = reader;
    if (numericText)
        route.convert = &convertThroughNumericText;
    else
        workOutText(route, source);
    return route;
}

} // namespace

const ConversionRoute& newConversionRoute(const Type& source, const Type& target, ConversionRoute& uncached)
{
    TypePairCache<PairConversion>& conversions = conversionCache();
    const std::uint64_t generation = conversions.generationNow();
    uncached = workOut(source, target);
    const PairConversion* filed = conversions.file(
        source, target, generation, [&uncached](PairConversion& pair) { pair.fileRoute(uncached); });
    return filed == nullptr ? uncached : *filed->knownRoute();
}

} // namespace detail
} // namespace vlmKalidor
