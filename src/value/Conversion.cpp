/*
 * Converts a Value to another type along a route remembered per pair of types. The throwing
 * conversion rests on the trying one, which returns an empty Value on failure and works out a
 * route when none is remembered. Two shortcuts, for pointer addresses and decimal text, use
 * remembered routes only and otherwise report that they have no answer. Routes through text may
 * end in the stream conversion here.
 */
#include "value/ConversionRoute.h"
#include "value/DecimalText.h"

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Value.h>

#include <locale>
#include <sstream>

namespace vlmKalidor {

Converter::~Converter() = default;

// Takes the converters over by swapping, which empties the caller's list.
CompositeConverter::CompositeConverter(ConverterList& steps)
{
    this->steps.swap(steps);
}

CastType CompositeConverter::castType() const
{
    return CAST_COMPOSITE;
}

// Each step's result is the next step's source; with no steps the result is a copy of `source`.
Value CompositeConverter::apply(const Value& source) const
{
    Value result(source);
    for (const Converter* step : steps)
    {
        Value next = step->apply(result);
        result.swap(next);
    }
    return result;
}

Value detail::convertThroughStreams(const ConversionRoute& route, const Value& value,
                                    const ReaderWriter::Options* options)
{
    std::stringstream text;
    // Keeps the text independent of the global locale: 1234.5 gets a point and no digit grouping.
    text.imbue(std::locale::classic());
    if (route.from != BuiltinText::None)
    {
        WrittenText written;
        if (!writeBuiltinText(route.from, value, written))
            return Value();
        text << written.view();
    }
    else if (route.writer->writeText(static_cast<std::ostream&>(text), value, options).fail())
    {
        return Value();
    }
    // Takes the text whole, blanks included; extracting a std::string with >> would stop at the
    // first blank.
    if (route.to == BuiltinText::String)
        return Value(text.str());
    Value converted;
    if (route.reader->readText(static_cast<std::istream&>(text), converted, nullptr).fail())
        return Value();
    return converted;
}

namespace {

/// Converts `value` along a route not known yet.
VLMKALIDOR_COLD Value convertAlongNewRoute(const Type& target, const Value& value)
{
    // `route` may refer to this object, so it has to live until the conversion is done.
    detail::ConversionRoute uncached;
    const detail::ConversionRoute& route = detail::newConversionRoute(value.getType(), target, uncached);
    return route.convert(route, value);
}

} // namespace

Value Value::tryConvertTo(const Type& target) const
{
    check_empty();
    const Type& source = getType();
    if (&target == &source)
        return *this;
    // Null means only that the pair is not remembered. A pair known to have no conversion has a
    // route too, whose `convert` returns an empty Value.
    if (const detail::ConversionRoute* route = detail::knownConversionRoute(source, target))
        return route->convert(*route, *this);
    return convertAlongNewRoute(target, *this);
}

// Moves the held pointer's address without making a Value. False leaves `address` untouched and
// does not mean that the conversion is impossible: the route may be unknown yet, or have a step
// that does more than move an address.
bool Value::addressAlong(const Type& target, const void*& address) const
{
    if (!operations->holdsPointer)
        return false;
    const detail::ConversionRoute* route = detail::knownConversionRoute(getType(), target);
    if (route == nullptr || route->addressShifts.empty())
        return false;
    const void* shifted = heldAddress();
    for (const detail::ConversionRoute::AddressShift shift : route->addressShifts)
        shifted = shift(shifted);
    address = shifted;
    return true;
}

namespace {

// Returns 0 when the route is unknown or has no decimal text.
std::size_t decimalTextAlong(const detail::ConversionRoute* route, const Value& value,
                             char (&digits)[detail::decimalTextCapacity])
{
    return route == nullptr || route->writeDecimalText == nullptr ? 0
                                                                  : route->writeDecimalText(value, digits);
}

/// decimalTextForString when the pair is not the hinted one: kept out of
/// line, so that the hinted lookup saves no registers.
VLMKALIDOR_COLD std::size_t decimalTextAlongUnhinted(const Value& value, const Type& target, std::size_t hint,
                                                     char (&digits)[detail::decimalTextCapacity])
{
    return decimalTextAlong(detail::hintConversions(value.getType(), target, hint), value, digits);
}

} // namespace

std::size_t Value::decimalTextForString(const Type& target, char (&digits)[detail::decimalTextCapacity]) const
{
    // Each arithmetic code has its own slot, so alternating between two number types does not
    // displace either one's hint.
    const std::size_t hint = detail::decimalTextHint(operations->arithmetic);
    const detail::PairConversion* known = detail::hintedConversions(getType(), target, hint);
    // The slower lookup also makes this pair the hinted one, for the next call.
    if (known == nullptr)
        return decimalTextAlongUnhinted(*this, target, hint, digits);
    return decimalTextAlong(known->knownRoute(), *this, digits);
}

Value Value::convertTo(const Type& target) const
{
    Value converted = tryConvertTo(target);
    // Emptiness is the sign of failure from tryConvertTo; exceptions it raises itself pass through
    // unchanged.
    if (converted.isEmpty())
        throw TypeConversionException(getType().getExtendedTypeInfo(), target.getExtendedTypeInfo());
    return converted;
}

} // namespace vlmKalidor
