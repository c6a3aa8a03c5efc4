#include <vlmKalidor/ReaderWriter.h>

#include <sstream>

namespace vlmKalidor {

namespace {

[[noreturn]] void throwNotSupported(StreamingNotSupportedException::StreamingOperation operation,
                                    const Value& value)
{
    throw StreamingNotSupportedException(operation, value.getType().getExtendedTypeInfo());
}

} // namespace

ReaderWriter::Options::Options() : numericOutput(false) {}

ReaderWriter::Options::~Options() = default;

bool ReaderWriter::Options::getNumericOutput() const
{
    return numericOutput;
}

void ReaderWriter::Options::setNumericOutput(bool numeric)
{
    numericOutput = numeric;
}

std::wostream& ReaderWriter::writeText(std::wostream& stream, const Value& value,
                                       const Options* options) const
{
    // The narrow text follows the wide stream's locale, format flags and
    // precision; its field width applies to the widened text as a whole.
    std::ostringstream narrow;
    narrow.imbue(stream.getloc());
    narrow.flags(stream.flags());
    narrow.precision(stream.precision());
    if (writeText(static_cast<std::ostream&>(narrow), value, options).fail())
    {
        stream.setstate(std::ios::failbit);
        return stream;
    }
    // Widened one by one with the wide stream's locale, so embedded NUL
    // characters survive, then inserted as one formatted string.
    const std::string text = narrow.str();
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text)
        wide.push_back(stream.widen(c));
    stream << wide;
    return stream;
}

std::ostream& ReaderWriter::writeText(std::ostream&, const Value& value, const Options*) const
{
    throwNotSupported(StreamingNotSupportedException::SO_WRITE_TEXT, value);
}

std::wistream& ReaderWriter::readText(std::wistream&, Value& value, const Options*) const
{
    throwNotSupported(StreamingNotSupportedException::SO_READ_TEXT, value);
}

std::istream& ReaderWriter::readText(std::istream&, Value& value, const Options*) const
{
    throwNotSupported(StreamingNotSupportedException::SO_READ_TEXT, value);
}

std::ostream& ReaderWriter::writeBinary(std::ostream&, const Value& value, const Options*) const
{
    throwNotSupported(StreamingNotSupportedException::SO_WRITE_BINARY, value);
}

std::istream& ReaderWriter::readBinary(std::istream&, Value& value, const Options*) const
{
    throwNotSupported(StreamingNotSupportedException::SO_READ_BINARY, value);
}

ReaderWriter::~ReaderWriter() = default;

} // namespace vlmKalidor
