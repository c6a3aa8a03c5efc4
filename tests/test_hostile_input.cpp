// Input that used to reach undefined behaviour or take far too long: numbers
// an enumeration cannot hold, null entries in member lists, and very long
// registered names full of comma tokens.

#include "EnumText.h"
#include "TypeAccess.h"

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlmKalidor;
using testsupport::enumBinaryReadOf;
using testsupport::enumReadOf;

namespace hostile_input {

// Without a fixed underlying type: the values are those of the smallest
// bit-field that holds the enumerators, 0 to 7 here and -4 to 3 below.
enum Plain
{
    // Red is 0 and Green 1. The largest value, 7, needs three bits, so 2 to 6 are values of the
    // enumeration too, though they have no label.
    Red,
    Green,
    Blue = 7
};

// A negative enumerator makes the range signed: three bits hold -2 and 3, and reach from -4 to 3.
enum Signed
{
    Low = -2,
    High = 3
};

enum Fixed : int
{
    Only
};

} // namespace hostile_input

using namespace hostile_input;

TEST(UnfixedEnums, ANumberOutsideTheEnumerationsValuesFailsTheReadAndKeepsTheValue)
{
    // The reflectors are static, so they are set up once and last until the program ends.
    static const EnumReflector<Plain> plain("hostile::Plain",
                                            {{Red, "Red"}, {Green, "Green"}, {Blue, "Blue"}});
    static const EnumReflector<Signed> signedEnum("hostile::Signed", {{Low, "Low"}, {High, "High"}});
    static const EnumReflector<Fixed> fixed("hostile::Fixed", {{Only, "Only"}});

    struct Case
    {
        std::string text;
        std::string plain;
        std::string signedRead;
    };
    // Each text is read as both enumerations. 7 is the last value of Plain and 8 the first beyond
    // it; -4 and -5 do the same for the lower end of Signed. 5 has no label but fits Plain, so it
    // reads as itself. A label works for its own enumeration alone: "Blue" gives 7 for Plain and
    // fails for Signed.
    const std::vector<Case> cases = {
        {"671", "fails", "fails"}, {"7", "7", "fails"},    {"5", "5", "fails"},   {"8", "fails", "fails"},
        {"3", "3", "3"},           {"-1", "fails", "-1"},  {"-4", "fails", "-4"}, {"-5", "fails", "fails"},
        {"Blue", "7", "fails"},    {"Low", "fails", "-2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The second argument selects the enumeration that is read.
        EXPECT_EQ(enumReadOf(c.text, Green), c.plain);
        EXPECT_EQ(enumReadOf(c.text, High), c.signedRead);
    }

    // The binary form follows the same limits: 6 is accepted without a label, and -5 is one below
    // the lowest value of Signed.
    EXPECT_EQ(enumBinaryReadOf<Plain>(671, Green), "fails");
    EXPECT_EQ(enumBinaryReadOf<Plain>(6, Green), "6");
    EXPECT_EQ(enumBinaryReadOf<Signed>(-5, High), "fails");
    EXPECT_EQ(enumBinaryReadOf<Signed>(-4, High), "-4");

    // With a fixed underlying type every number of that type is a value.
    EXPECT_EQ(enumReadOf("671", Only), "671");
    EXPECT_EQ(enumBinaryReadOf<Fixed>(-671, Only), "-671");
}

namespace hostile_input {
struct Holder
{
    int size = 3;
    int grow(int by) { return size += by; }
};
} // namespace hostile_input

// The null goes to the front of each list, so a search meets it before the real member and must
// step over it to succeed.
TEST(NullMembers, NullEntriesInMemberListsAreSkippedBySearches)
{
    static ObjectReflector<Holder> holder("hostile::Holder", [](ObjectBuilder<Holder>& r) {
        r.constructor<>();
        r.method("grow", &Holder::grow);
        r.property("size", &Holder::size);
    });
    using Access = detail::TypeEditor::TestAccess;
    const Type& type = typeOf<Holder>();
    Access::constructors(type, Type::PRIMARY_FUNCTIONS)
        .insert(Access::constructors(type, Type::PRIMARY_FUNCTIONS).begin(), nullptr);
    Access::methods(type, Type::PRIMARY_FUNCTIONS)
        .insert(Access::methods(type, Type::PRIMARY_FUNCTIONS).begin(), nullptr);
    Access::properties(type).insert(Access::properties(type).begin(), nullptr);

    EXPECT_NE(type.getConstructor(ParameterList()), nullptr);
    ValueList none;
    EXPECT_NE(type.getCompatibleConstructor(none), nullptr);
    Value made = type.createInstance();

    // Index 1, because the null inserted above now occupies index 0 and grow has moved up by one.
    const ParameterList& growParameters = type.getMethods(Type::PRIMARY_FUNCTIONS).at(1)->getParameters();
    EXPECT_NE(type.getMethod("grow", growParameters, false), nullptr);
    EXPECT_NE(type.getMethod("grow", growParameters, true), nullptr);
    ValueList by{Value(2)};
    EXPECT_NE(type.getCompatibleMethod("grow", by, false), nullptr);
    EXPECT_NE(type.getCompatibleMethod("grow", by, true), nullptr);
    // The size starts at 3 and grow adds 2, which makes 5. The property read further down sees the
    // same 5, as both work on the one object held by made.
    EXPECT_EQ(extract<int>(type.invokeMethod("grow", made, by, true)), 5);

    const PropertyInfo* size = type.getProperty("size", typeOf<int>(), ParameterList(), true);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(extract<int>(size->getValue(made)), 5);
    // Ends the life of the object created above, so made must not be used after this.
    destroyInstance(made);
}

namespace hostile_input {
template <typename Tag> struct LongNamed
{};
struct LongTag
{};
} // namespace hostile_input

TEST(ScopedNames, AMegabyteNameFullOfCommaTokensIsUnescapedInOnePass)
{
    std::string escaped = "hostile::many<";
    std::string unescaped = escaped;
    // "a COMMA " has 8 characters, and 131072 times 8 is exactly 1 << 20, a megabyte before the
    // start and end are counted. Work that grew with the square of the number of tokens would take
    // very long here.
    for (int i = 0; i < 131072; ++i)
    {
        escaped += "a COMMA ";
        unescaped += "a, ";
    }
    escaped += "b>";
    unescaped += "b>";
    ASSERT_GE(escaped.size(), 1u << 20);
    EXPECT_EQ(detail::unescapeCommas(escaped), unescaped);

    static const Reflector<LongNamed<LongTag>> longNamed(escaped, false);
    const Type& type = typeOf<LongNamed<LongTag>>();
    EXPECT_EQ(type.getNamespace(), "hostile");
    // "hostile::" is 9 characters long, so the expected name is everything after it, with the
    // commas already restored.
    EXPECT_EQ(type.getName(), unescaped.substr(9));
}
