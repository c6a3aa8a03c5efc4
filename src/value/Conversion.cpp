#include "value/BuiltinText.h"

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Value.h>

#include <sstream>

namespace vlmKalidor {

Converter::~Converter() = default;

CompositeConverter::CompositeConverter(ConverterList& steps)
{
    this->steps.swap(steps);
}

CastType CompositeConverter::castType() const
{
    return CAST_COMPOSITE;
}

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

namespace {

/// The stream route itself: one string stream, written by `writer` and read
/// back by `reader` into an empty Value; an empty Value when a stream fails.
Value convertThroughStreams(const ReaderWriter& writer, const Value& value, const ReaderWriter& reader,
                            const ReaderWriter::Options* options)
{
    std::stringstream text;
    if (writer.writeText(static_cast<std::ostream&>(text), value, options).fail())
        return Value();
    Value converted;
    if (reader.readText(static_cast<std::istream&>(text), converted, nullptr).fail())
        return Value();
    return converted;
}

/// True when the stream route between `writer` and `reader` can run without
/// streams, both being the library's own; their built-in texts are then in
/// `from` and `to`.
bool convertsWithoutStreams(const ReaderWriter& writer, const ReaderWriter& reader, detail::BuiltinText& from,
                            detail::BuiltinText& to)
{
    from = detail::builtinTextOf(writer);
    if (from == detail::BuiltinText::None)
        return false;
    to = detail::builtinTextOf(reader);
    return to != detail::BuiltinText::None && detail::readsWithoutStreams(to) && detail::streamsUseClassicLocale();
}

/// Prints `value` with its own type's reader-writer and parses the text with
/// the target's; an empty Value when either is missing or a stream fails.
Value convertThroughText(const Value& value, const Type& target, const ReaderWriter::Options* options)
{
    const ReaderWriter* writer = value.getType().getReaderWriter();
    if (writer == nullptr)
        return Value();
    // Text never becomes a pointer: an address read from a number or a
    // string would point anywhere.
    if (target.isPointer())
        return Value();
    const ReaderWriter* reader = target.getReaderWriter();
    if (reader == nullptr)
        return Value();

    detail::BuiltinText from = detail::BuiltinText::None;
    detail::BuiltinText to = detail::BuiltinText::None;
    detail::WrittenText text;
    if (options == nullptr && convertsWithoutStreams(*writer, *reader, from, to) &&
        detail::writeBuiltinText(from, value, text))
        return detail::readBuiltinText(to, text.view());
    return convertThroughStreams(*writer, value, *reader, options);
}

bool wantsNumericText(const Type& source, const Type& target)
{
    if (!source.isEnum())
        return false;
    const std::string targetName = target.getQualifiedName();
    return targetName == "int" || targetName == "unsigned int";
}

} // namespace

Value Value::tryConvertTo(const Type& target) const
{
    check_empty();
    const Type& source = getType();
    if (&target == &source)
        return *this;
    if (!source.isDefined())
        throw TypeNotDefinedException(source.getExtendedTypeInfo());
    // Constness is never removed.
    if (source.isConstPointer() && target.isNonConstPointer())
        return Value();

    ConverterList path;
    if (Reflection::getConversionPath(source, target, path))
        return CompositeConverter(path).apply(*this);

    const bool numeric = wantsNumericText(source, target);
    // Addresses printed as text would read back as any pointer type.
    if (source.isPointer() && target.isPointer())
        return Value();
    if (!numeric)
        return convertThroughText(*this, target, nullptr);
    ReaderWriter::Options options;
    options.setNumericOutput(true);
    return convertThroughText(*this, target, &options);
}

Value Value::convertTo(const Type& target) const
{
    Value converted = tryConvertTo(target);
    if (converted.isEmpty())
        throw TypeConversionException(getType().getExtendedTypeInfo(), target.getExtendedTypeInfo());
    return converted;
}

} // namespace vlmKalidor
