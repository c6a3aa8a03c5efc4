/*
 * Turns a held value into narrow or wide text. Both forms look up the type's reader-writer, try
 * the streamless path for the library's own writers, and otherwise write through a string stream,
 * raising an exception if that stream fails.
 */
#include "value/BuiltinText.h"

#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Value.h>

#include <locale>
#include <sstream>

namespace vlmKalidor {

namespace {

const ReaderWriter& readerWriterOf(const Type& type)
{
    const ReaderWriter* readerWriter = type.getReaderWriter();
    // A type without a reader-writer ends here, before any text is made, so callers can use the
    // reference unchecked.
    if (readerWriter == nullptr)
        throw StreamingNotSupportedException(StreamingNotSupportedException::SO_ANY,
                                             type.getExtendedTypeInfo());
    return *readerWriter;
}

template <typename Stream> void checkWritten(const Stream& written)
{
    // fail() reports badbit as well as failbit, so text cut short by either is not returned.
    if (written.fail())
        throw StreamWriteErrorException();
}

/// The text of one of the library's own writers without a stream; false
/// when the stream must write it.
bool writeWithoutStream(const ReaderWriter& readerWriter, const Value& value, detail::WrittenText& text)
{
    const detail::BuiltinText writer = detail::builtinTextOf(readerWriter);
    // A recognised writer may still decline the value, which also sends the caller to its stream.
    return writer != detail::BuiltinText::None && detail::writeBuiltinText(writer, value, text);
}

} // namespace

std::string Value::toString() const
{
    check_empty();
    const ReaderWriter& readerWriter = readerWriterOf(getType());
    detail::WrittenText text;
    if (writeWithoutStream(readerWriter, *this, text))
        return std::string(text.view());
    std::ostringstream stream;
    // A new stream takes the global locale; the classic one keeps grouping out, so 1234567 does
    // not become 1,234,567.
    stream.imbue(std::locale::classic());
    checkWritten(readerWriter.writeText(stream, *this, nullptr));
    return stream.str();
}

std::wstring Value::toWString() const
{
    check_empty();
    const ReaderWriter& readerWriter = readerWriterOf(getType());
    detail::WrittenText text;
    if (writeWithoutStream(readerWriter, *this, text))
    {
        // Widened as a classic wide stream widens the narrow text.
        const std::ctype<wchar_t>& characters = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
        std::wstring wide;
        wide.reserve(text.view().size());
        for (char c : text.view())
            wide.push_back(characters.widen(c));
        return wide;
    }
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    // For writers that keep the base wide writeText, a narrow failure arrives here as failbit.
    checkWritten(readerWriter.writeText(stream, *this, nullptr));
    return stream.str();
}

} // namespace vlmKalidor
