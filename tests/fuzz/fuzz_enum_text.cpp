// Registered enumerations reading hostile text and bytes: with and without a
// fixed underlying type, signed and unsigned, from text and bytes. A read
// either fails and keeps the value, or gives a value the enumeration holds.
//
// Input: a byte choosing the enumeration and the form, then the text or the
// bytes.

#include "FuzzInput.h"

#include <cstring>
#include <limits>
#include <sstream>
#include <type_traits>

using namespace vlmKalidor;

namespace fuzzenum {

enum Plain
{
    Red,
    Green,
    Blue = 7
};

enum Signed
{
    Low = -2,
    High = 3
};

enum class Byte : unsigned char
{
    Zero,
    Top = 255
};

enum class Wide : long long
{
    Small = 1,
    Large = 1LL << 40
};

const EnumReflector<Plain> plain("fuzzenum::Plain", {{Red, "Red"}, {Green, "Green"}, {Blue, "Blue"}});
const EnumReflector<Signed> signedEnum("fuzzenum::Signed", {{Low, "Low"}, {High, "High"}});
const EnumReflector<Byte> byte("fuzzenum::Byte", {{Byte::Zero, "Zero"}, {Byte::Top, "Top"}});
const EnumReflector<Wide> wide("fuzzenum::Wide", {{Wide::Small, "Small"}});

/// Reads the bytes into a Value holding `before` and checks the result.
template <typename E>
void read(E before, bool binary, const std::string& bytes, long long lowest, long long highest)
{
    Value value(before);
    std::istringstream stream(bytes);
    const ReaderWriter& readerWriter = *typeOf<E>().getReaderWriter();
    if (binary)
        readerWriter.readBinary(stream, value, nullptr);
    else
        readerWriter.readText(stream, value, nullptr);
    // Loaded through its underlying type, so that the check itself does not
    // load an invalid enumeration value.
    std::underlying_type_t<E> number;
    static_assert(sizeof number == sizeof(E), "an enumeration is stored as its underlying type");
    std::memcpy(&number, &extract<const E&>(value), sizeof number);
    if (stream.fail())
        fuzz::check(static_cast<E>(number) == before, "a failed read keeps the value");
    else
        fuzz::check(number >= lowest && number <= highest, "a read gives a value the enumeration can hold");
    value.toString();
}

} // namespace fuzzenum

using namespace fuzzenum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t choice = input.byte();
    const bool binary = (choice & 1) != 0;
    const std::string bytes = input.rest();
    switch ((choice >> 1) % 4)
    {
    case 0:
        read(Green, binary, bytes, 0, 7);
        break;
    case 1:
        read(High, binary, bytes, -4, 3);
        break;
    case 2:
        read(Byte::Top, binary, bytes, 0, 255);
        break;
    default:
        read(Wide::Small, binary, bytes, std::numeric_limits<long long>::min(),
             std::numeric_limits<long long>::max());
        break;
    }
    return 0;
}
