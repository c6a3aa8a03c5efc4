#include "value/BuiltinText.h"

#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Value.h>

#include <sstream>

namespace vlmKalidor {

namespace {

const ReaderWriter& readerWriterOf(const Type& type)
{
    const ReaderWriter* readerWriter = type.getReaderWriter();
    if (readerWriter == nullptr)
        throw StreamingNotSupportedException(StreamingNotSupportedException::SO_ANY, type.getExtendedTypeInfo());
    return *readerWriter;
}

template <typename Stream>
void checkWritten(const Stream& written)
{
    if (written.fail())
        throw StreamWriteErrorException();
}

/// The text of one of the library's own writers without a stream; false
/// when the stream must write it.
bool writeWithoutStream(const ReaderWriter& readerWriter, const Value& value, std::string& text)
{
    const detail::BuiltinText writer = detail::builtinTextOf(readerWriter);
    if (writer == detail::BuiltinText::None || !detail::streamsUseClassicLocale())
        return false;
    detail::WrittenText written;
    if (!detail::writeBuiltinText(writer, value, written))
        return false;
    text.assign(written.view());
    return true;
}

} // namespace

std::string Value::toString() const
{
    check_empty();
    const ReaderWriter& readerWriter = readerWriterOf(getType());
    std::string text;
    if (writeWithoutStream(readerWriter, *this, text))
        return text;
    std::ostringstream stream;
    checkWritten(readerWriter.writeText(stream, *this, nullptr));
    return stream.str();
}

std::wstring Value::toWString() const
{
    check_empty();
    const ReaderWriter& readerWriter = readerWriterOf(getType());
    std::wostringstream stream;
    checkWritten(readerWriter.writeText(stream, *this, nullptr));
    return stream.str();
}

} // namespace vlmKalidor
