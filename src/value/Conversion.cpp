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

    std::stringstream text;
    if (writer->writeText(static_cast<std::ostream&>(text), value, options).fail())
        return Value();
    Value converted;
    if (reader->readText(static_cast<std::istream&>(text), converted, nullptr).fail())
        return Value();
    return converted;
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

    ReaderWriter::Options numeric;
    numeric.setNumericOutput(true);
    const ReaderWriter::Options* options = wantsNumericText(source, target) ? &numeric : nullptr;
    // Addresses printed as text would read back as any pointer type.
    if (source.isPointer() && target.isPointer())
        return Value();
    return convertThroughText(*this, target, options);
}

Value Value::convertTo(const Type& target) const
{
    Value converted = tryConvertTo(target);
    if (converted.isEmpty())
        throw TypeConversionException(getType().getExtendedTypeInfo(), target.getExtendedTypeInfo());
    return converted;
}

} // namespace vlmKalidor
