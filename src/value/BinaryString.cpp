#include <vlmKalidor/ReaderWriter.h>

#include <algorithm>
#include <cstdint>

namespace vlmKalidor {
namespace detail {

namespace {

// The count comes from the stream and may be hostile: the characters are
// read in chunks of this many bytes, so memory grows only with what the
// stream really delivers.
constexpr std::size_t readChunkBytes = std::size_t{64} * 1024;

template <typename C> void writeCounted(std::ostream& stream, const std::basic_string<C>& text)
{
    const std::uint64_t count = text.size();
    stream.write(reinterpret_cast<const char*>(&count), sizeof count);
    stream.write(reinterpret_cast<const char*>(text.data()),
                 static_cast<std::streamsize>(text.size() * sizeof(C)));
}

template <typename C> void readCounted(std::istream& stream, std::basic_string<C>& text)
{
    std::uint64_t count = 0;
    if (!stream.read(reinterpret_cast<char*>(&count), sizeof count))
        return;

    constexpr std::size_t chunkChars = readChunkBytes / sizeof(C);
    std::basic_string<C> received;
    while (received.size() < count)
    {
        const std::size_t done = received.size();
        const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(chunkChars, count - done));
        received.resize(done + step);
        if (!stream.read(reinterpret_cast<char*>(&received[done]),
                         static_cast<std::streamsize>(step * sizeof(C))))
            return;
    }
    text.swap(received);
}

} // namespace

void writeBinaryString(std::ostream& stream, const std::string& text)
{
    writeCounted(stream, text);
}

void writeBinaryString(std::ostream& stream, const std::wstring& text)
{
    writeCounted(stream, text);
}

void readBinaryString(std::istream& stream, std::string& text)
{
    readCounted(stream, text);
}

void readBinaryString(std::istream& stream, std::wstring& text)
{
    readCounted(stream, text);
}

} // namespace detail
} // namespace vlmKalidor
