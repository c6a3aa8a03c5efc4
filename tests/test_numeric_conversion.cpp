// Conversions between the built-in arithmetic types: every pair over the
// values that matter, each expected result worked out here from a range
// check in long double and the language's own conversion; the results that
// used to come out wrong through text; and a registered converter still
// taking precedence over the numbers.

#include <vlmKalidor/vlmKalidor.h>

#include "LongDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using namespace vlmKalidor;

namespace numeric_conversion_test {

// Exists only to give the last test a Reflector on which addConverter() can be called. The
// conversion registered there does not involve this type.
struct Registrar
{};

/// Converts an unsigned short to a short as its negation, so that its use
/// shows.
struct NegatingConverter : Converter
{
    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        // The value is widened to int before the sign changes, so 7 becomes -7 and is then
        // narrowed to short. The plain numeric conversion would give 7, which makes the two easy
        // to tell apart.
        return Value(static_cast<short>(-static_cast<int>(extract<unsigned short>(source))));
    }
};

} // namespace numeric_conversion_test

namespace {

// Carries a type as an empty value. A generic lambda can take it as an argument and recover the
// type with decltype, without constructing a T.
template <typename T> struct Tag
{
    using type = T;
};

template <typename... T> struct TypeList
{};

using ArithmeticTypes =
    TypeList<bool, char, wchar_t, signed char, unsigned char, short, unsigned short, int, unsigned int, long,
             unsigned long, long long, unsigned long long, float, double, long double>;

template <typename Visitor, typename... T> void forEachType(TypeList<T...>, Visitor&& visit)
{
    (visit(Tag<T>()), ...);
}

template <typename Visitor> void forEachArithmeticType(Visitor&& visit)
{
    forEachType(ArithmeticTypes(), visit);
}

/// Every 64-bit integer is exact in an x87 long double, so the range checks
/// below compare exact values.
bool exactRangeChecks()
{
    // Where long double has the format of double, digits is 53 and the first condition already
    // fails.
    return std::numeric_limits<long double>::digits >= 64 && testsupport::longDoubleArithmeticIsExact();
}

// Built once, on the first call, and shared by the samples of all types. The fixed values cover
// signed zero, fractions, powers of two at the 64-bit limits, huge magnitudes and the non-finite
// values. The limits of each arithmetic type are then appended.
const std::vector<long double>& candidates()
{
    using L = long double;
    static const std::vector<long double> values = [] {
        const L two63 = std::ldexp(L(1), 63);
        std::vector<long double> list = {0.0L,
                                         -0.0L,
                                         1.0L,
                                         -1.0L,
                                         0.5L,
                                         -0.5L,
                                         2.5L,
                                         -2.5L,
                                         0.999L,
                                         0.000001L,
                                         65.0L,
                                         1234567.0L,
                                         2147483640.9L,
                                         3147483640.2L,
                                         5000000000.9L,
                                         9007199254740993.0L,
                                         two63 - 1,
                                         two63,
                                         -two63,
                                         -two63 - 1,
                                         2 * two63 - 1,
                                         2 * two63,
                                         1e300L,
                                         -1e300L,
                                         1e4000L,
                                         std::numeric_limits<L>::infinity(),
                                         -std::numeric_limits<L>::infinity(),
                                         std::numeric_limits<L>::quiet_NaN()};
        forEachArithmeticType([&](auto tag) {
            using T = typename decltype(tag)::type;
            using Limits = std::numeric_limits<T>;
            // lowest() and not min(), because for a floating type min() is the smallest positive
            // normal number.
            const L lowest = static_cast<L>(Limits::lowest());
            const L highest = static_cast<L>(Limits::max());
            list.insert(list.end(), {lowest, highest});
            // For an integer type the interesting values lie just around its limits. With int,
            // 2147483647.5 truncates to the maximum and must convert, while 2147483648 must fail.
            if constexpr (std::is_integral<T>::value)
                list.insert(list.end(),
                            {lowest - 1, highest + 1, lowest - 0.5L, highest + 0.5L, lowest - 0.75L});
            else
                list.insert(list.end(),
                            {highest * 2, -highest * 2, static_cast<L>(Limits::denorm_min()),
                             -static_cast<L>(Limits::denorm_min()), static_cast<L>(Limits::min())});
        });
        return list;
    }();
    return values;
}

/// The candidates a T holds: integral ones in its range for an integer
/// type, every one within its range (rounded to it) or not finite for a
/// floating type.
template <typename T> std::vector<T> samplesOf()
{
    using L = long double;
    std::vector<T> samples;
    for (L candidate : candidates())
    {
        if constexpr (std::is_same<T, bool>::value)
        {
            // Keeps just the two values a bool can hold. Negative zero compares equal to 0 and so
            // adds another false.
            if (candidate == 0 || candidate == 1)
                samples.push_back(candidate == 1);
        }
        else if constexpr (std::is_integral<T>::value)
        {
            // The comparison with trunc() drops fractions and NaN. Infinity passes it but fails
            // the range check, so the cast below sees only values that T can represent.
            if (candidate == std::trunc(candidate) &&
                candidate >= static_cast<L>(std::numeric_limits<T>::min()) &&
                candidate <= static_cast<L>(std::numeric_limits<T>::max()))
                samples.push_back(static_cast<T>(candidate));
        }
        else
        {
            // Casting a finite value beyond T's range would be undefined, so those are dropped,
            // while infinities and NaN convert properly. Values inside the range may be rounded:
            // 9007199254740993 becomes 9007199254740992 as a double.
            if (!std::isfinite(candidate) ||
                std::fabs(candidate) <= static_cast<L>(std::numeric_limits<T>::max()))
                samples.push_back(static_cast<T>(candidate));
        }
    }
    return samples;
}

/// What converting `number` to a To must give: false when it fails.
template <typename To, typename From> bool expectedConversion(From number, To& expected)
{
    using L = long double;
    // Starts from the sample as From holds it, after any rounding, and not from the candidate it
    // was made of.
    const L exact = static_cast<L>(number);
    if constexpr (std::is_same<To, bool>::value)
    {
        // NaN is the one input that fails for bool. Infinity and fractions such as 0.5 are nonzero
        // and give true.
        if (std::isnan(exact))
            return false;
    }
    else if constexpr (std::is_integral<To>::value)
    {
        if (!std::isfinite(exact))
            return false;
        // Truncation comes before the range check, so -0.5 is accepted for an unsigned type and
        // gives 0, while -1 is rejected.
        const L whole = std::trunc(exact);
        if (whole < static_cast<L>(std::numeric_limits<To>::min()) ||
            whole > static_cast<L>(std::numeric_limits<To>::max()))
            return false;
    }
    else
    {
        if (std::isfinite(exact) && std::fabs(exact) > static_cast<L>(std::numeric_limits<To>::max()))
            return false;
    }
    // Reached only after the checks above, since casting a floating value outside an integer
    // type's range is undefined. On failure `expected` is left untouched.
    expected = static_cast<To>(number);
    return true;
}

template <typename T> std::string textOf(T number)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        char text[64];
        // 21 significant digits are enough to tell apart two different long doubles with a 64-bit
        // significand. The buffer has ample room for them with sign, point and exponent.
        std::snprintf(text, sizeof text, "%.21Lg", static_cast<long double>(number));
        return text;
    }
    else if constexpr (std::is_signed<T>::value)
        return std::to_string(static_cast<long long>(number));
    else
        return std::to_string(static_cast<unsigned long long>(number));
}

template <typename T> bool sameNumber(T left, T right)
{
    // Plain equality is too strict for NaN, which never equals itself, and too loose for zero,
    // where 0.0 == -0.0. Two NaNs therefore count as equal, and the signs must agree otherwise.
    if constexpr (std::is_floating_point<T>::value)
    {
        if (std::isnan(left) || std::isnan(right))
            return std::isnan(left) && std::isnan(right);
        return left == right && std::signbit(left) == std::signbit(right);
    }
    else
        return left == right;
}

/// What is wrong with extract<To> of `source`, which must give `expected`
/// or, when the conversion fails, throw; empty when nothing is.
template <typename To> std::string extractionProblem(const Value& source, bool converts, To expected)
{
    try
    {
        // Only TypeConversionException counts as a failed conversion. Another exception type would
        // leave this function and fail the test by itself.
        const To extracted = extract<To>(source);
        if (!converts)
            return "extract gave " + textOf(extracted) + " instead of throwing";
        if (!sameNumber(extracted, expected))
            return "extract gave " + textOf(extracted) + " instead of " + textOf(expected);
    }
    catch (const TypeConversionException&)
    {
        if (converts)
            return "extract threw instead of giving " + textOf(expected);
    }
    return "";
}

/// The differences between what tryConvertTo gives and what it must give,
/// the first few listed.
class Mismatches
{
public:
    template <typename From, typename To> void compare(From number)
    {
        // Checks one number in two ways, first through tryConvertTo() and then through extract().
        // At most one problem is recorded for it, since extract() is tried only when the first way
        // was right.
        ++compared;
        const Value converted = Value(number).tryConvertTo(typeOf<To>());
        // Given a value here because it is passed on to extractionProblem() even when the
        // conversion is expected to fail and nothing is assigned to it.
        To expected{};
        const bool converts = expectedConversion(number, expected);
        std::string problem;
        // An empty Value is how tryConvertTo() reports failure. The type is checked next, before
        // extract<To>() reads the result, so that a result of the wrong type is not hidden by a
        // further conversion.
        if (converted.isEmpty())
        {
            if (converts)
                problem = "failed instead of giving " + textOf(expected);
        }
        else if (&converted.getType() != &typeOf<To>())
            problem = "gave a " + converted.getType().getQualifiedName();
        else if (!converts)
            problem = "gave " + textOf(extract<To>(converted)) + " instead of failing";
        else if (!sameNumber(extract<To>(converted), expected))
            problem = "gave " + textOf(extract<To>(converted)) + " instead of " + textOf(expected);
        if (problem.empty())
            problem = extractionProblem<To>(Value(number), converts, expected);
        if (problem.empty())
            return;
        // Counting continues past the limit, so the final message gives the true total although it
        // shows no more than 20 cases.
        if (++count <= 20)
            listed += "\n  " + typeOf<From>().getQualifiedName() + " " + textOf(number) + " to " +
                      typeOf<To>().getQualifiedName() + ": " + problem;
    }

    void expectNone() const
    {
        EXPECT_EQ(count, 0u) << count << " of " << compared << " differ, among them:" << listed;
        // Guards against passing with nothing compared, as would happen if the samples were empty.
        EXPECT_GT(compared, 0u);
    }

private:
    std::size_t compared = 0;
    std::size_t count = 0;
    std::string listed;
};

// Covers 16 source types times 16 target types, including each type to itself. The mismatches are
// collected and reported once at the end instead of in thousands of separate assertions.
TEST(NumericConversion, EveryPairOfArithmeticTypesConvertsTheNumber)
{
    if (!exactRangeChecks())
        GTEST_SKIP() << "the expected results need long double arithmetic that holds every 64-bit integer";
    Mismatches mismatches;
    forEachArithmeticType([&](auto from) {
        using From = typename decltype(from)::type;
        for (From number : samplesOf<From>())
            forEachArithmeticType(
                [&](auto to) { mismatches.compare<From, typename decltype(to)::type>(number); });
    });
    mismatches.expectNone();
}

TEST(NumericConversion, ValuesThatCameOutWrongThroughText)
{
    // A stream with its default precision writes 1234567.0 as 1.23457e+06, from which an int would
    // read 1. The next value would be written as 1e-06 and also read as 1, where 0 is right.
    EXPECT_EQ(extract<int>(Value(1234567.0)), 1234567);
    EXPECT_EQ(extract<int>(Value(0.000001)), 0);
    EXPECT_EQ(extract<int>(Value(2147483640.9)), 2147483640);
    EXPECT_EQ(extract<long long>(Value(5000000000.9)), 5000000000LL);
    EXPECT_EQ(extract<int>(Value(2.5)), 2);
    EXPECT_EQ(extract<int>(Value(-2.5)), -2);
    EXPECT_TRUE(extract<bool>(Value(0.5)));
    EXPECT_FALSE(extract<bool>(Value(-0.0)));
    EXPECT_TRUE(extract<bool>(Value(5)));
    // The expected value is the float widened to double. The literal 214748.9 as a double is a
    // different number.
    EXPECT_EQ(extract<double>(Value(214748.9f)), static_cast<double>(214748.9f));
    EXPECT_EQ(extract<int>(Value(static_cast<signed char>(50))), 50);
    EXPECT_EQ(extract<unsigned char>(Value(12)), 12);
    EXPECT_EQ(extract<int>(Value('A')), 65);
    EXPECT_EQ(extract<char>(Value(65)), 'A');
    EXPECT_EQ(extract<int>(Value(L'A')), 65);
    EXPECT_EQ(extract<float>(Value(std::numeric_limits<double>::infinity())),
              std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(extract<float>(Value(std::numeric_limits<double>::quiet_NaN()))));
    EXPECT_TRUE(Value(12) == Value(static_cast<unsigned char>(12)));
    // The order of the operands matters: 2.5 turned into an int equals 2, whereas 2 turned into a
    // double does not equal 2.5.
    EXPECT_TRUE(Value(2) == Value(2.5));
    EXPECT_FALSE(Value(2.5) == Value(2));

    struct Failure
    {
        const char* label;
        Value source;
        // A reference, so that the row names the actual Type object used as the conversion target.
        const Type& target;
        std::string message;
    };
    const std::vector<Failure> failures = {
        {"beyond int", Value(3147483640.2), typeOf<int>(), "cannot convert from type `double' to type `int'"},
        {"beyond long long", Value(1e300), typeOf<long long>(),
         "cannot convert from type `double' to type `long long'"},
        {"negative to unsigned", Value(-1), typeOf<unsigned int>(),
         "cannot convert from type `int' to type `unsigned int'"},
        {"NaN to bool", Value(std::numeric_limits<double>::quiet_NaN()), typeOf<bool>(),
         "cannot convert from type `double' to type `bool'"},
        {"NaN to int", Value(std::numeric_limits<float>::quiet_NaN()), typeOf<int>(),
         "cannot convert from type `float' to type `int'"},
        {"infinity to long", Value(-std::numeric_limits<double>::infinity()), typeOf<long>(),
         "cannot convert from type `double' to type `long'"},
        {"beyond float", Value(1e300), typeOf<float>(), "cannot convert from type `double' to type `float'"},
        {"beyond char", Value(200), typeOf<signed char>(),
         "cannot convert from type `int' to type `signed char'"},
    };
    for (const Failure& f : failures)
    {
        SCOPED_TRACE(f.label);
        // Each failure is checked in both forms: tryConvertTo() reports it by an empty Value, and
        // convertTo() by an exception whose text names both types.
        EXPECT_TRUE(f.source.tryConvertTo(f.target).isEmpty());
        try
        {
            (void)f.source.convertTo(f.target);
            ADD_FAILURE() << "no TypeConversionException";
        }
        catch (const TypeConversionException& e)
        {
            EXPECT_EQ(e.getMessage(), f.message);
        }
    }
}

// Nothing here removes the converter, and it is expected to work after the Reflector's scope has
// ended. The test of every pair expects the plain result from unsigned short to short, so it has
// to run before this one. GoogleTest runs a suite's tests in order of definition unless told to
// shuffle.
TEST(NumericConversion, ARegisteredConverterStillComesFirst)
{
    const Value number(static_cast<unsigned short>(7));
    EXPECT_EQ(extract<short>(number), 7);
    {
        Reflector<numeric_conversion_test::Registrar> registrar("numeric_conversion_test::Registrar", false);
        registrar.addConverter(typeOf<unsigned short>(), typeOf<short>(),
                               new numeric_conversion_test::NegatingConverter());
    }
    EXPECT_EQ(extract<short>(number), -7);
    // The converter applies to its exact pair of types, so a conversion to int still yields the
    // plain number.
    EXPECT_EQ(extract<int>(number), 7);
}

} // namespace
