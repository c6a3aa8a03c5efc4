// Every built-in reader-writer reading hostile text (narrow and wide) and
// hostile bytes, into an empty Value and into one that already holds a value
// of the type. What reads back is written out again.
//
// Input: a byte choosing the type, a byte choosing the form, then the text
// or the bytes.

#include "FuzzInput.h"

#include <sstream>

using namespace vlmKalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const auto& types = fuzz::readableTypes();
    const Type& type = *types[input.byte() % types.size()];
    const std::uint8_t form = input.byte();
    const std::string bytes = input.rest();
    const ReaderWriter& readerWriter = *type.getReaderWriter();

    Value value = (form & 4) != 0 ? type.createInstance() : Value();
    try
    {
        switch (form % 3)
        {
        case 0:
        {
            std::istringstream stream(bytes);
            readerWriter.readText(stream, value, nullptr);
            if (!stream.fail() && !value.isEmpty())
            {
                std::ostringstream written;
                readerWriter.writeText(written, value, nullptr);
            }
            break;
        }
        case 1:
        {
            std::wistringstream stream(std::wstring(bytes.begin(), bytes.end()));
            readerWriter.readText(stream, value, nullptr);
            if (!stream.fail() && !value.isEmpty())
                value.toWString();
            break;
        }
        default:
        {
            std::istringstream stream(bytes);
            readerWriter.readBinary(stream, value, nullptr);
            if (!stream.fail() && !value.isEmpty())
            {
                // What was read is written back as the same bytes, but for
                // padding that a long double does not keep.
                std::ostringstream written;
                readerWriter.writeBinary(written, value, nullptr);
                if (&type == &typeOf<std::string>() || &type == &typeOf<std::wstring>() ||
                    &type == &typeOf<int>() || &type == &typeOf<bool>())
                    fuzz::check(bytes.compare(0, written.str().size(), written.str()) == 0,
                                "a binary read writes back as the bytes it read");
            }
            break;
        }
        }
    }
    catch (const Exception&)
    {
        // A clear refusal, such as a type without a binary form.
    }
    return 0;
}
