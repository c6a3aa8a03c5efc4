// Type identity: the key order of ExtendedTypeInfo, its equality and the
// display names used in messages.

#include <vlmKalidor/ExtendedTypeInfo.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

using vlmKalidor::ExtendedTypeInfo;
using vlmKalidor::extendedTypeOf;

namespace identity_test {

// Sits in a named namespace so that its display name carries the qualifier, which DisplayNames
// expects as identity_test::Sample. The two functions below build the identity of its reference
// form by separate routes.
struct Sample
{};

// Spells the flags out by hand: true for a reference, false for a reference to const. They must
// match what extendedTypeOf works out for Sample& in sampleFromThere.
ExtendedTypeInfo sampleFromHere()
{
    return ExtendedTypeInfo(typeid(Sample), true, false);
}

// Lets the template argument supply the flags. typeid drops a reference, so the reference form
// survives only in those flags.
ExtendedTypeInfo sampleFromThere()
{
    return extendedTypeOf<Sample&>();
}

// Each row pairs an identity with the language type and the two flags it should carry.
TEST(Identity, ExtendedTypeOfSetsTheFlagsOfTheReferenceForms)
{
    struct Row
    {
        const char* label;
        ExtendedTypeInfo identity;
        // A reference, because std::type_info cannot be copied; the object it names lasts until
        // the program ends.
        const std::type_info& stdType;
        bool isRef;
        bool isConstRef;
    };
    // Const counts only behind a reference or a pointer. The row for const int expects plain int
    // with no flag, since typeid ignores top-level const, while const int* is a language type of
    // its own and needs no flag either.
    const std::vector<Row> rows = {
        {"int", extendedTypeOf<int>(), typeid(int), false, false},
        {"int&", extendedTypeOf<int&>(), typeid(int), true, false},
        {"const int&", extendedTypeOf<const int&>(), typeid(int), true, true},
        {"int*", extendedTypeOf<int*>(), typeid(int*), false, false},
        {"const int*", extendedTypeOf<const int*>(), typeid(const int*), false, false},
        {"const int", extendedTypeOf<const int>(), typeid(int), false, false},
        {"void", extendedTypeOf<void>(), typeid(void), false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        EXPECT_TRUE(row.identity.stdTypeInfo() == row.stdType);
        EXPECT_EQ(row.identity.isRef(), row.isRef);
        EXPECT_EQ(row.identity.isConstRef(), row.isConstRef);
    }
}

TEST(Identity, ValueThenReferenceThenConstReferenceOfOneType)
{
    const ExtendedTypeInfo plain = extendedTypeOf<int>();
    const ExtendedTypeInfo reference = extendedTypeOf<int&>();
    const ExtendedTypeInfo constReference = extendedTypeOf<const int&>();

    // With the language type equal, the flags decide: (false, false) sorts before (true, false),
    // which sorts before (true, true). The third comparison checks that the order is transitive,
    // and the next three that it never holds both ways.
    EXPECT_TRUE(plain < reference);
    EXPECT_TRUE(reference < constReference);
    EXPECT_TRUE(plain < constReference);
    EXPECT_FALSE(reference < plain);
    EXPECT_FALSE(constReference < reference);
    EXPECT_FALSE(constReference < plain);
    EXPECT_NE(plain, reference);
    EXPECT_NE(reference, constReference);
    EXPECT_NE(plain, constReference);
}

TEST(Identity, PointerIdentitiesDifferFromTheValueFormsAndFromEachOther)
{
    const std::vector<ExtendedTypeInfo> others = {extendedTypeOf<int>(), extendedTypeOf<int&>(),
                                                  extendedTypeOf<const int&>()};
    const ExtendedTypeInfo pointer = extendedTypeOf<int*>();
    const ExtendedTypeInfo constPointer = extendedTypeOf<const int*>();

    EXPECT_NE(pointer, constPointer);
    // Neither pointer form sets a flag, so the order rests on std::type_info::before, whose result
    // depends on the implementation. The test therefore asks only that one of the two sorts first.
    EXPECT_TRUE(pointer < constPointer || constPointer < pointer);
    for (const ExtendedTypeInfo& other : others)
    {
        EXPECT_NE(pointer, other);
        EXPECT_NE(constPointer, other);
        EXPECT_TRUE(pointer < other || other < pointer);
        EXPECT_TRUE(constPointer < other || other < constPointer);
    }
}

TEST(Identity, ConstReferenceFlagWithoutReferenceFlagSortsBetweenPlainAndReference)
{
    // Built by hand, because none of the forms in the first test's table yields this pair of
    // flags. It pins down that the reference flag is compared first: (false, true) comes after
    // (false, false) but before (true, false).
    const ExtendedTypeInfo odd(typeid(int), false, true);

    EXPECT_TRUE(extendedTypeOf<int>() < odd);
    EXPECT_TRUE(odd < extendedTypeOf<int&>());
    EXPECT_FALSE(odd < extendedTypeOf<int>());
    // The const reference flag alone is enough for the name to show the const reference form.
    EXPECT_EQ(odd.displayName(), "const int &");
}

TEST(Identity, OrderAcrossLanguageTypesFollowsTheTypeInfoCollation)
{
    // Gives the type that collates first the highest flags and the other type none. If int comes
    // before double, first is const int& and second is double; comparing the flags before the type
    // would reverse them.
    const ExtendedTypeInfo first =
        typeid(int).before(typeid(double)) ? extendedTypeOf<const int&>() : extendedTypeOf<const double&>();
    const ExtendedTypeInfo second =
        typeid(int).before(typeid(double)) ? extendedTypeOf<double>() : extendedTypeOf<int>();
    // The language type decides before the flags do.
    EXPECT_TRUE(first < second);
    EXPECT_FALSE(second < first);
}

TEST(Identity, IdentitiesBuiltAtDifferentPlacesAreEqual)
{
    const ExtendedTypeInfo here = sampleFromHere();
    const ExtendedTypeInfo there = sampleFromThere();

    EXPECT_TRUE(here == there);
    EXPECT_FALSE(here != there);
    // Neither sorts before the other, so an ordered container treats the two as one key, in
    // agreement with operator==.
    EXPECT_FALSE(here < there);
    EXPECT_FALSE(there < here);
}

TEST(Identity, EqualityComparesBothFlags)
{
    // Each of these three lines changes one part alone: the const reference flag, the reference
    // flag, then the language type.
    EXPECT_NE(ExtendedTypeInfo(typeid(int), true, true), ExtendedTypeInfo(typeid(int), true, false));
    EXPECT_NE(ExtendedTypeInfo(typeid(int), false, true), ExtendedTypeInfo(typeid(int), true, true));
    EXPECT_NE(ExtendedTypeInfo(typeid(int)), ExtendedTypeInfo(typeid(long)));
    // Leaving the flags out means both are false, which is also what const int gives.
    EXPECT_EQ(ExtendedTypeInfo(typeid(int)), extendedTypeOf<const int>());
}

TEST(Identity, DisplayNames)
{
    struct Row
    {
        ExtendedTypeInfo identity;
        std::string expected;
    };
    // The spelling is exact, spaces included. Const on a pointee follows the type, as in "int
    // const*", while a const reference puts it in front, as in "const int &". Strings keep their
    // short names even inside template arguments.
    const std::vector<Row> rows = {
        {extendedTypeOf<int>(), "int"},
        {extendedTypeOf<int&>(), "int &"},
        {extendedTypeOf<const int&>(), "const int &"},
        {extendedTypeOf<int*>(), "int*"},
        {extendedTypeOf<const int*>(), "int const*"},
        {extendedTypeOf<void>(), "void"},
        {extendedTypeOf<Sample>(), "identity_test::Sample"},
        {extendedTypeOf<const Sample&>(), "const identity_test::Sample &"},
        {extendedTypeOf<std::string>(), "std::string"},
        {extendedTypeOf<const std::string&>(), "const std::string &"},
        {extendedTypeOf<std::wstring*>(), "std::wstring*"},
        {extendedTypeOf<const std::string*>(), "std::string const*"},
        {extendedTypeOf<std::vector<std::string>>(),
         "std::vector<std::string, std::allocator<std::string> >"},
        {extendedTypeOf<std::map<std::wstring, std::string>>(),
         "std::map<std::wstring, std::string, std::less<std::wstring>, "
         "std::allocator<std::pair<std::wstring const, std::string> > >"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.identity.displayName(), row.expected);
}

} // namespace identity_test
