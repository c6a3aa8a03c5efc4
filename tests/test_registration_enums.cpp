// Enumerations registered through the typed front end: labels, text in
// both directions, conversions to and from int, comparison and creation.

#include "RegistrationFailure.h"
#include "ThrownMessage.h"
#include "registration/Geometry.h"

#include "EnumText.h"
#include <vlmKalidor/Registration.h>

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using geo::Color;
using testsupport::enumReadOf;
using testsupport::messageOf;
using testsupport::registrationFailureOf;

namespace {

const Type& colorType()
{
    // Looks the type up by its C++ type instead of its name; the first test checks that both ways
    // lead to the same object.
    return Reflection::getType(extendedTypeOf<Color>());
}

// Writes through the type's own ReaderWriter, with the number in place of the label when `numeric`
// is set.
std::string written(const Value& value, bool numeric)
{
    ReaderWriter::Options options;
    options.setNumericOutput(numeric);
    std::ostringstream text;
    colorType().getReaderWriter()->writeText(text, value, &options);
    return text.str();
}

} // namespace

TEST(RegisteredEnums, TypeHoldsTheLabels)
{
    const Type& color = colorType();
    EXPECT_EQ(&color, &Reflection::getType("geo::Color"));
    EXPECT_TRUE(color.isEnum());
    EXPECT_TRUE(color.isAtomic());
    EXPECT_FALSE(color.isAbstract());
    EXPECT_EQ(color.getEnumLabels(), (Type::EnumLabelMap{{0, "Green"}, {1, "Blue"}, {2, "Red"}}));
    EXPECT_EQ(color.getBriefHelp(), "A colour");
    EXPECT_EQ(color.getDetailedHelp(), "One of three primaries.");
    EXPECT_NE(color.getDeclaringFile().find("Geometry.h"), std::string::npos);
}

TEST(RegisteredEnums, WritesTheLabelOrTheNumber)
{
    EXPECT_EQ(Value(Color::Red).toString(), "Red");
    EXPECT_EQ(written(Value(Color::Red), false), "Red");
    EXPECT_EQ(written(Value(Color::Red), true), "2");
    // 7 has no label, so the number is written although labels were asked for.
    EXPECT_EQ(written(Value(static_cast<Color>(7)), false), "7");
}

struct ReadCase
{
    std::string text;
    bool fails;
    // The value expected afterwards; for a failed read this is Red, the value from before.
    Color read;
};

TEST(RegisteredEnums, ReadsALabelOrANumber)
{
    // Leading blanks are skipped and reading stops after one word, so " tail" does no harm. Labels
    // are case-sensitive, and a whole number is accepted even without a label, as -3 shows.
    const std::vector<ReadCase> cases = {
        {"Blue", false, Color::Blue},
        {"2", false, Color::Red},
        {"  Green tail", false, Color::Green},
        {"Purple", true, Color::Red},
        {"blue", true, Color::Red},
        {"1.5", true, Color::Red},
        {"", true, Color::Red},
        {"-3", false, static_cast<Color>(-3)},
    };
    for (const ReadCase& c : cases)
    {
        // Starting from Red shows that a failed read leaves the old value in place.
        Value value(Color::Red);
        std::istringstream text(c.text);
        colorType().getReaderWriter()->readText(text, value, nullptr);
        EXPECT_EQ(text.fail(), c.fails) << c.text;
        EXPECT_EQ(extract<Color>(value), c.read) << c.text;
    }
}

TEST(RegisteredEnums, ConvertsToAndFromIntThroughText)
{
    // An int needs the number and a string the label: Blue gives 1 here, while Green gives its
    // name below.
    EXPECT_EQ(extract<int>(Value(Color::Blue)), 1);
    EXPECT_EQ(extract<int>(Value(Color::Red).convertTo(typeOf<int>())), 2);
    EXPECT_EQ(extract<unsigned int>(Value(Color::Red)), 2u);
    EXPECT_EQ(extract<Color>(Value(0)), Color::Green);
    EXPECT_EQ(extract<std::string>(Value(Color::Green)), "Green");
    EXPECT_EQ(extract<Color>(Value(std::string("Red"))), Color::Red);
}

TEST(RegisteredEnums, UnknownLabelsDoNotConvert)
{
    const Value purple(std::string("Purple"));
    EXPECT_TRUE(purple.tryConvertTo(colorType()).isEmpty());
    // The display name of std::string differs between standard libraries, so it is asked for
    // rather than written out.
    EXPECT_EQ(messageOf<TypeConversionException>([&] { extract<Color>(purple); }),
              "cannot convert from type `" + typeOf<std::string>().getExtendedTypeInfo().displayName() +
                  "' to type `geo::Color'");
}

TEST(RegisteredEnums, ComparesByValue)
{
    EXPECT_TRUE(Value(Color::Red) == Value(Color::Red));
    EXPECT_FALSE(Value(Color::Red) == Value(Color::Blue));
    // An enumeration also equals a plain int with its number.
    EXPECT_TRUE(Value(Color::Blue) == Value(1));
}

TEST(RegisteredEnums, DefaultInstanceIsTheZeroValue)
{
    const Value created = colorType().createInstance();
    EXPECT_EQ(&created.getType(), &colorType());
    // Zero happens to be the number of Green; it is not chosen for being the first label.
    EXPECT_EQ(extract<Color>(created), Color::Green);
}

TEST(RegisteredEnums, BinaryRoundTrip)
{
    std::stringstream bytes;
    colorType().getReaderWriter()->writeBinary(bytes, Value(Color::Blue), nullptr);
    // Starts empty, so the reader has to supply the Color itself.
    Value read;
    colorType().getReaderWriter()->readBinary(bytes, read, nullptr);
    EXPECT_EQ(extract<Color>(read), Color::Blue);
}

namespace {
enum class Mode
{
    Fast,
    Safe
};
} // namespace

TEST(RegisteredEnums, LabelsThatCannotBeReadBackAreRegistrationErrors)
{
    // One label for each rule: a blank inside, no text at all, and a word that reads as a number.
    for (const char* label : {"two words", "", "42"})
    {
        EXPECT_EQ(registrationFailureOf([&] {
                      // The first label is valid, so the failure comes from the second. Mode must
                      // stay undefined even so, which also lets the next pass start afresh.
                      EnumReflector<Mode> mode("Mode", {{Mode::Fast, "Fast"}, {Mode::Safe, label}});
                  }),
                  std::string("Mode: enumeration `Mode': label `") + label +
                      "' must be a non-empty word without blanks that does not read as a number");
        EXPECT_FALSE(typeOf<Mode>().isDefined());
    }
}

namespace {
enum class Wide : long long
{
    Small = 1,
    // 2 to the power of 40 is 1099511627776, too large for a 32-bit int.
    Huge = 1LL << 40
};

enum class Byte : unsigned char
{
    Low = 1,
    High = 200
};

// Does the same as written(), but for any registered enumeration.
template <typename E> std::string writtenAs(E value, bool numeric)
{
    ReaderWriter::Options options;
    options.setNumericOutput(numeric);
    std::ostringstream text;
    typeOf<E>().getReaderWriter()->writeText(text, Value(value), &options);
    return text.str();
}

} // namespace

TEST(RegisteredEnums, ValuesBeyondAnIntKeepTheirOwnNumber)
{
    EXPECT_EQ(registrationFailureOf([] {
                  EnumReflector<Wide> wide("Wide", {{Wide::Small, "Small"}, {Wide::Huge, "Huge"}});
              }),
              "Wide: enumeration `Wide': the value 1099511627776 of label `Huge' does not fit an int");

    // Works only because the failed attempt above left nothing registered. Huge gets no label this
    // time, yet it is still read and written with its full number.
    static const EnumReflector<Wide> wide("Wide", {{Wide::Small, "Small"}});
    EXPECT_EQ(writtenAs(Wide::Small, false), "Small");
    EXPECT_EQ(writtenAs(Wide::Huge, false), "1099511627776");
    EXPECT_EQ(enumReadOf("1099511627776", Wide::Small), "1099511627776");
    EXPECT_EQ(enumReadOf("Small", Wide::Huge), "1");
}

TEST(RegisteredEnums, NumbersAreReadAndWrittenInTheUnderlyingType)
{
    static const EnumReflector<Byte> byte("Byte", {{Byte::Low, "Low"}, {Byte::High, "High"}});
    EXPECT_EQ(writtenAs(Byte::High, false), "High");
    // Written as the number 200, not as the character an unsigned char would give on a stream.
    EXPECT_EQ(writtenAs(Byte::High, true), "200");
    EXPECT_EQ(writtenAs(static_cast<Byte>(7), false), "7");
    EXPECT_EQ(enumReadOf("200", Byte::Low), "200");
    // 255 is the largest value of the underlying type and is accepted without a label. Below, 300
    // and -1 lie outside 0 to 255 and must fail instead of wrapping round.
    EXPECT_EQ(enumReadOf("255", Byte::Low), "255");
    EXPECT_EQ(enumReadOf("High", Byte::Low), "200");
    EXPECT_EQ(enumReadOf("300", Byte::Low), "fails");
    EXPECT_EQ(enumReadOf("-1", Byte::Low), "fails");
}
