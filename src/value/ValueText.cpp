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

} // namespace

std::string Value::toString() const
{
    check_empty();
    const ReaderWriter& readerWriter = readerWriterOf(getType());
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
