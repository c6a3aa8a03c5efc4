// Constructor descriptors, argument matching and instance creation.

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::Counted;
using fixture::Marker;
using fixture::OwnedParameters;
using fixture::params;
using fixture::typeOf;
using testsupport::messageOf;

namespace ctorcase {

// Several tests describe Choice again, and each description drops the constructors of the one
// before, so none of them depends on the order in which the tests run.
struct Choice
{};
struct Opaque
{};
struct Shape
{};
// Must stay undescribed: two tests rely on its Type being declared but not defined, and a
// Reflector for it anywhere in the program would break both.
struct NeverDescribed
{};
struct Secondary
{};
struct Base1
{};
struct Base2
{};
// There is no C++ inheritance here. The link to Base1 and Base2 exists only in the reflection
// data, where inheritingConstructors() sets it up with addBaseType.
struct Derived
{};
struct Plain
{};

} // namespace ctorcase

namespace {

// A constructor that returns its brief help text as the "instance", so a
// test sees which constructor ran, and remembers the list it was given.
class TaggedConstructor : public ConstructorInfo
{
public:
    // The tag goes into the brief help and the detailed help stays empty. This base constructor
    // takes no explicit flag, and isExplicit() then reports false.
    TaggedConstructor(const Type& type, const ParameterList& parameters, const std::string& tag)
        : ConstructorInfo(type, parameters, tag, "")
    {}

    // Overrides only the list form. The method is const, so what it records has to go into mutable
    // fields.
    Value instantiate(ValueList& arguments) const override
    {
        received = &arguments;
        receivedCount = arguments.size();
        return Value(getBriefHelp());
    }

    using ConstructorInfo::getInheritedProviders;

    // Null until instantiate runs, so a test can tell whether this constructor was called. Only
    // the address is kept: compare it, but don't read through it after the call, when the list may
    // be gone. That is why the count is stored separately.
    mutable const ValueList* received = nullptr;
    mutable std::size_t receivedCount = 0;
};

// A value of a described class that converts to nothing: no converter, no
// reader-writer.
Value opaqueValue()
{
    // The static makes the lambda run on the first call only, so Opaque is described once however
    // many tests ask for a value.
    static const bool described = [] {
        Reflector<ctorcase::Opaque> reflector("ctorcase::Opaque", false);
        return true;
    }();
    // The flag exists only to trigger the lambda; this use keeps compilers from reporting it as
    // unused.
    static_cast<void>(described);
    return Value(ctorcase::Opaque());
}

// A null pointer gives "none", which the case table of BestScoreThenLowestPosition uses to say
// that no constructor fits. No constructor may therefore carry that tag.
std::string tagOf(const ConstructorInfo* constructor)
{
    return constructor == nullptr ? "none" : constructor->getBriefHelp();
}

} // namespace

TEST(ArgumentMatching, ParameterListsCompareLanguageTypeAndFlags)
{
    struct Case
    {
        const char* what;
        ParameterList first;
        ParameterList second;
        bool compatible;
    };
    std::vector<Case> cases;
    cases.push_back({"two empty lists", params({}), params({}), true});
    cases.push_back({"different lengths", params({{"a", typeOf<int>()}}), params({}), false});
    // The two lists also name their parameter differently. Neither the name nor a const reference
    // around the type makes lists incompatible.
    cases.push_back(
        {"int and const int&", params({{"a", typeOf<int>()}}), params({{"b", typeOf<const int&>()}}), true});
    cases.push_back({"int and int&", params({{"a", typeOf<int>()}}), params({{"b", typeOf<int&>()}}), true});
    // The first pair is equal, so the second one decides: a single differing type refuses the
    // whole list. That an int or float could be converted to double plays no part here, unlike in
    // argument matching.
    cases.push_back({"float against double", params({{"a", typeOf<int>()}, {"b", typeOf<float>()}}),
                     params({{"a", typeOf<int>()}, {"b", typeOf<double>()}}), false});
    cases.push_back({"equal lists, other names", params({{"a", typeOf<int>()}, {"b", typeOf<std::string>()}}),
                     params({{"x", typeOf<int>()}, {"y", typeOf<std::string>()}}), true});
    // The third field holds the flags. The types are equal, so only 1 against 2 can cause the
    // refusal.
    cases.push_back(
        {"flags differ", params({{"a", typeOf<int>(), 1}}), params({{"a", typeOf<int>(), 2}}), false});
    cases.push_back(
        {"flags equal", params({{"a", typeOf<int>(), 4}}), params({{"a", typeOf<int>(), 4}}), true});

    for (const Case& c : cases)
    {
        OwnedParameters first(c.first);
        OwnedParameters second(c.second);
        EXPECT_EQ(areParametersCompatible(first.list, second.list), c.compatible) << c.what;
        // The result must not depend on which list comes first, so each case is also run the other
        // way round.
        EXPECT_EQ(areParametersCompatible(second.list, first.list), c.compatible) << c.what << " (swapped)";
    }
}

// The score is the number of arguments whose type is exactly that of their parameter, divided by
// the number of parameters. Converted arguments and defaults are accepted but add nothing.
TEST(ArgumentMatching, ScoreIsTheShareOfExactTypes)
{
    struct Case
    {
        const char* what;
        ParameterList parameters;
        ValueList arguments;
        bool accepted;
        float match;
    };
    std::vector<Case> cases;
    // With no parameters there is no share to compute, and the score is set at 1.0. This lets ()
    // beat a constructor that fits only through its defaults, which scores 0.0.
    cases.push_back({"() with nothing", params({}), {}, true, 1.0f});
    // An empty parameter list takes only an empty argument list, whereas a list with at least one
    // parameter tolerates surplus arguments, as the case of (int) with two ints shows.
    cases.push_back({"() with an int", params({}), {Value(1)}, false, -1.0f});
    cases.push_back({"(int) with an int", params({{"a", typeOf<int>()}}), {Value(1)}, true, 1.0f});
    cases.push_back(
        {"(const int&) with an int", params({{"a", typeOf<const int&>()}}), {Value(1)}, true, 1.0f});
    // The divisor is the number of parameters, not of arguments: one exact type over one parameter
    // stays 1.0 despite the second int.
    cases.push_back(
        {"(int) with two ints", params({{"a", typeOf<int>()}}), {Value(1), Value(2)}, true, 1.0f});
    cases.push_back({"(int) with nothing", params({{"a", typeOf<int>()}}), {}, false, -1.0f});
    // One exact argument over two parameters gives 1 / 2 = 0.5. The default 7 makes the call
    // acceptable but lowers the score.
    cases.push_back({"(int, int = 7) with an int",
                     params({{"a", typeOf<int>()}, {"b", typeOf<int>(), 0, Value(7)}}),
                     {Value(1)},
                     true,
                     0.5f});
    // Accepted with a score of 0 / 1 = 0.0, so zero means a weak match and not a refusal. Callers
    // have to look at the returned bool.
    cases.push_back({"(int = 3) with nothing", params({{"a", typeOf<int>(), 0, Value(3)}}), {}, true, 0.0f});
    cases.push_back({"(double) with an int", params({{"a", typeOf<double>()}}), {Value(1)}, true, 0.0f});
    // The number becomes a string by way of its text form. Such a detour scores the same 0.0 as
    // the plain conversion from int to double.
    cases.push_back({"(std::string) with an int through text",
                     params({{"a", typeOf<std::string>()}}),
                     {Value(42)},
                     true,
                     0.0f});
    cases.push_back({"(int, double) with two ints",
                     params({{"a", typeOf<int>()}, {"b", typeOf<double>()}}),
                     {Value(1), Value(2)},
                     true,
                     0.5f});
    cases.push_back({"(int) with an unconvertible object",
                     params({{"a", typeOf<int>()}}),
                     {opaqueValue()},
                     false,
                     -1.0f});
    // The first argument alone would be worth 0.5, but the failure at the second must not leak a
    // partial score: match keeps its starting value.
    cases.push_back({"(int, int) with an unconvertible second object",
                     params({{"a", typeOf<int>()}, {"b", typeOf<int>()}}),
                     {Value(1), opaqueValue()},
                     false,
                     -1.0f});

    for (const Case& c : cases)
    {
        OwnedParameters parameters(c.parameters);
        // Real scores lie between 0 and 1, so -1 shows whether the function wrote to match at all.
        float match = -1.0f;
        EXPECT_EQ(areArgumentsCompatible(c.arguments, parameters.list, match), c.accepted) << c.what;
        // A rejected list leaves the score untouched.
        EXPECT_FLOAT_EQ(match, c.match) << c.what;
    }
}

TEST(ArgumentMatching, ExtraArgumentsAreNotExamined)
{
    OwnedParameters parameters(params({{"a", typeOf<int>()}}));
    // An empty Value cannot even be converted, so examining it would throw.
    const ValueList arguments{Value(1), Value()};
    float match = -1.0f;
    EXPECT_TRUE(areArgumentsCompatible(arguments, parameters.list, match));
    EXPECT_FLOAT_EQ(match, 1.0f);
}

TEST(ConstructorChoice, BestScoreThenLowestPosition)
{
    // Holds parameter specifications rather than ParameterInfo pointers, because a constructor
    // deletes its parameters. Every case therefore builds fresh objects from these descriptions.
    struct Signature
    {
        std::string tag;
        std::vector<fixture::ParamSpec> parameters;
    };
    struct Case
    {
        const char* what;
        std::vector<Signature> constructors;
        ValueList arguments;
        std::string chosen;
    };
    const Type& intType = typeOf<int>();
    const Type& doubleType = typeOf<double>();
    const Type& stringType = typeOf<std::string>();
    // The highest score wins and registration order breaks ties. For one int, (double) scores 0.0
    // and the later (int) 1.0, so the later one is chosen. With no arguments, (int) is refused,
    // (int=3) and (double=1.5) both score 0.0 and the earlier is taken, but a () listed after them
    // wins with 1.0.
    const std::vector<Case> cases{
        {"() wins for no arguments", {{"()", {}}, {"(int)", {{"a", intType}}}}, {}, "()"},
        {"(int) takes one int", {{"()", {}}, {"(int)", {{"a", intType}}}}, {Value(1)}, "(int)"},
        {"exact type beats an earlier conversion",
         {{"(double)", {{"a", doubleType}}}, {"(int)", {{"a", intType}}}},
         {Value(1)},
         "(int)"},
        {"equal scores: the first wins",
         {{"first", {{"a", intType}}}, {"second", {{"a", intType}}}},
         {Value(1)},
         "first"},
        {"(int) at 1.0 beats (int, int = 7) at 0.5",
         {{"(int, int=7)", {{"a", intType}, {"b", intType, 0, Value(7)}}}, {"(int)", {{"a", intType}}}},
         {Value(1)},
         "(int)"},
        {"a default alone is accepted",
         {{"(int, int=7)", {{"a", intType}, {"b", intType, 0, Value(7)}}}},
         {Value(1)},
         "(int, int=7)"},
        {"() at 1.0 beats an earlier default-only at 0.0",
         {{"(int=3)", {{"a", intType, 0, Value(3)}}}, {"()", {}}},
         {},
         "()"},
        {"an int goes to a string through text",
         {{"(std::string)", {{"s", stringType}}}},
         {Value(42)},
         "(std::string)"},
        {"no arguments: the first constructor whose parameters all have defaults",
         {{"(int)", {{"a", intType}}},
          {"(int=3)", {{"a", intType, 0, Value(3)}}},
          {"(double=1.5)", {{"a", doubleType, 0, Value(1.5)}}}},
         {},
         "(int=3)"},
        {"no arguments: () after two default-only constructors",
         {{"(int=3)", {{"a", intType, 0, Value(3)}}},
          {"(double=1.5)", {{"a", doubleType, 0, Value(1.5)}}},
          {"()", {}}},
         {},
         "()"},
        {"nothing fits", {{"(int)", {{"a", intType}}}}, {}, "none"},
    };

    for (const Case& c : cases)
    {
        // Describing the class again clears the constructors of the last case.
        Reflector<ctorcase::Choice> reflector("ctorcase::Choice", false);
        // Registration must follow the order in the table, since position decides between equal
        // scores.
        for (const Signature& signature : c.constructors)
        {
            ParameterList list;
            for (const fixture::ParamSpec& spec : signature.parameters)
                list.push_back(new ParameterInfo(spec.name, spec.type, spec.flags, spec.defaultValue));
            reflector.addConstructor(
                new TaggedConstructor(reflector.getDescribedType(), list, signature.tag));
        }
        const Type& type = reflector.getDescribedType();
        EXPECT_EQ(tagOf(type.getCompatibleConstructor(c.arguments)), c.chosen) << c.what;
        // Where nothing fits, createInstance would throw instead of returning a tag, so it is
        // called only when a constructor is expected.
        if (c.chosen != "none")
        {
            // createInstance takes a list it may modify, while the case is const, hence the copy.
            // The tag that comes back shows that creation picks the same constructor as
            // getCompatibleConstructor.
            ValueList arguments = c.arguments;
            EXPECT_EQ(extract<std::string>(type.createInstance(arguments)), c.chosen) << c.what;
        }
    }
}

TEST(ConstructorChoice, ArgumentListIsHandedOnItselfWithExtraArguments)
{
    Reflector<ctorcase::Choice> reflector("ctorcase::Choice", false);
    // The raw pointer is kept because the test reads the recorded fields after the constructor has
    // been registered.
    auto* constructor =
        new TaggedConstructor(reflector.getDescribedType(), params({{"a", typeOf<int>()}}), "(int)");
    reflector.addConstructor(constructor);

    ValueList arguments{Value(1), Value(2)};
    EXPECT_EQ(extract<std::string>(reflector.getDescribedType().createInstance(arguments)), "(int)");
    // Same address and both arguments: a copied list, or one cut down to the single parameter,
    // would fail one of these two checks.
    EXPECT_EQ(constructor->received, &arguments);
    EXPECT_EQ(constructor->receivedCount, 2u);
}

TEST(ConstructorChoice, CreateInstanceWithoutArgumentsUsesTheParameterlessConstructor)
{
    Reflector<ctorcase::Choice> reflector("ctorcase::Choice", false);
    reflector.addConstructor(
        new TaggedConstructor(reflector.getDescribedType(), params({{"a", typeOf<int>()}}), "(int)"));
    // Registered second on purpose, so that simply taking the first constructor would give "(int)"
    // and fail the test.
    auto* parameterless = new TaggedConstructor(reflector.getDescribedType(), params({}), "()");
    reflector.addConstructor(parameterless);
    EXPECT_EQ(extract<std::string>(reflector.getDescribedType().createInstance()), "()");
    // A constructor that only knows the list form is handed an empty one.
    ASSERT_NE(parameterless->received, nullptr);
    EXPECT_EQ(parameterless->receivedCount, 0u);
}

TEST(ConstructorChoice, BuiltInIntCreatesZero)
{
    // The built-in type is found by name, and creating it without arguments must give a definite
    // zero, not an uninitialised int.
    const Value created = Reflection::getType("int").createInstance();
    EXPECT_EQ(extract<int>(created), 0);
}

TEST(ConstructorChoice, NoFittingConstructorThrows)
{
    Reflector<ctorcase::Choice> reflector("ctorcase::Choice", false);
    reflector.addConstructor(
        new TaggedConstructor(reflector.getDescribedType(), params({{"a", typeOf<int>()}}), "(int)"));
    reflector.addConstructor(new TaggedConstructor(reflector.getDescribedType(), params({}), "()"));
    // Both constructors refuse this list for different reasons: (int) because the object cannot be
    // converted, () because it accepts no arguments at all.
    ValueList arguments{opaqueValue()};
    EXPECT_EQ(messageOf<ConstructorNotFoundException>(
                  [&] { reflector.getDescribedType().createInstance(arguments); }),
              "could not find a suitable constructor in type `ctorcase::Choice'");
}

TEST(ConstructorChoice, AbstractTypeThrowsEvenWithAMatchingConstructor)
{
    AbstractObjectReflector<ctorcase::Shape> reflector("ctorcase::Shape");
    reflector.addConstructor(new TaggedConstructor(reflector.getDescribedType(), params({}), "()"));
    const Type& type = reflector.getDescribedType();
    // Being abstract does not affect the search, which still finds the constructor. Only the
    // creation below is refused, so the exception cannot come from a failed lookup.
    EXPECT_EQ(tagOf(type.getCompatibleConstructor(ValueList())), "()");
    EXPECT_EQ(messageOf<TypeIsAbstractException>([&] { type.createInstance(); }),
              "cannot create instances of abstract type `ctorcase::Shape'");
}

TEST(ConstructorChoice, UndefinedTypeThrowsFromEveryConstructorOperation)
{
    // Asking for the Type of a class nobody has described succeeds; the operations that need its
    // constructors are what throw.
    const Type& type = typeOf<ctorcase::NeverDescribed>();
    ASSERT_FALSE(type.isDefined());
    const std::string message = "type `ctorcase::NeverDescribed' is declared but not defined";
    ValueList arguments;
    const ParameterList none;

    // The parameter is auto because each lambda passed in has its own type. The label tells which
    // operation failed, as all of them share one message.
    auto expectNotDefined = [&message](auto operation, const char* what) {
        EXPECT_EQ(messageOf<TypeNotDefinedException>(operation), message) << what;
    };
    expectNotDefined([&] { type.createInstance(); }, "createInstance()");
    expectNotDefined([&] { type.createInstance(arguments); }, "createInstance(arguments)");
    expectNotDefined([&] { type.getConstructors(Type::PRIMARY_FUNCTIONS); }, "getConstructors");
    expectNotDefined([&] { type.getConstructor(none); }, "getConstructor");
    expectNotDefined([&] { type.getCompatibleConstructor(arguments); }, "getCompatibleConstructor");
}

TEST(ConstructorLookup, SecondaryConstructorsAreNeverSearched)
{
    Reflector<ctorcase::Secondary> reflector("ctorcase::Secondary", false);
    auto* secondary = reflector.addConstructor(
        new TaggedConstructor(reflector.getDescribedType(), params({{"a", typeOf<int>()}}), "secondary"),
        Type::SECONDARY_FUNCTIONS);
    const Type& type = reflector.getDescribedType();

    EXPECT_TRUE(type.getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_EQ(type.getConstructors(Type::SECONDARY_FUNCTIONS), Type::ConstructorList{secondary});
    // Any category other than the primary one selects the secondary list.
    EXPECT_EQ(type.getConstructors(static_cast<Type::FunctionCategory>(5)), Type::ConstructorList{secondary});

    // Even the constructor's own parameter list, which is as equal as a list can be, does not find
    // it, because the search covers the primary list alone.
    EXPECT_EQ(type.getConstructor(secondary->getParameters()), nullptr);
    ValueList arguments{Value(1)};
    EXPECT_EQ(type.getCompatibleConstructor(arguments), nullptr);
    EXPECT_THROW(type.createInstance(arguments), ConstructorNotFoundException);
}

TEST(ConstructorLookup, GetConstructorReturnsTheFirstEqualParameterList)
{
    Reflector<ctorcase::Choice> reflector("ctorcase::Choice", false);
    const Type& type = reflector.getDescribedType();
    reflector.addConstructor(new TaggedConstructor(type, params({{"a", typeOf<double>()}}), "(double)"));
    reflector.addConstructor(new TaggedConstructor(type, params({{"a", typeOf<int>()}}), "first (int)"));
    reflector.addConstructor(new TaggedConstructor(type, params({{"b", typeOf<int>()}}), "second (int)"));

    // Both int constructors equal this list, as the const reference and the name don't count, so
    // the earlier registration is returned. The (double) one before them is passed over: this
    // lookup never converts.
    OwnedParameters constIntRef(params({{"x", typeOf<const int&>()}}));
    EXPECT_EQ(tagOf(type.getConstructor(constIntRef.list)), "first (int)");
    // The registered parameters were given no flags, so flag 1 is enough to rule out both int
    // constructors.
    OwnedParameters flagged(params({{"x", typeOf<int>(), 1}}));
    EXPECT_EQ(type.getConstructor(flagged.list), nullptr);
    OwnedParameters none(params({}));
    EXPECT_EQ(type.getConstructor(none.list), nullptr);
}

TEST(ConstructorInfoTest, AccessorsReportWhatWasGiven)
{
    Reflector<ctorcase::Plain> reflector("ctorcase::Plain", false);
    const Type& type = reflector.getDescribedType();

    // Uses the base constructor that takes the explicit flag, which TaggedConstructor does not
    // pass on.
    struct Described : ConstructorInfo
    {
        Described(const Type& type, const ParameterList& parameters, bool isExplicit)
            : ConstructorInfo(type, parameters, isExplicit, "brief", "detailed")
        {}
        Value instantiate(ValueList&) const override { return Value(); }
    };

    const ParameterList list = params({{"a", typeOf<int>()}});
    const Described explicitOne(type, list, true);
    EXPECT_EQ(&explicitOne.getDeclaringType(), &type);
    // The lists hold pointers, so equality means the very same ParameterInfo objects and not
    // merely similar ones.
    EXPECT_EQ(explicitOne.getParameters(), list);
    EXPECT_TRUE(explicitOne.isExplicit());
    EXPECT_EQ(explicitOne.getBriefHelp(), "brief");
    EXPECT_EQ(explicitOne.getDetailedHelp(), "detailed");

    const TaggedConstructor implicitOne(type, params({}), "tag");
    EXPECT_FALSE(implicitOne.isExplicit());
    EXPECT_EQ(implicitOne.getBriefHelp(), "tag");
    EXPECT_EQ(implicitOne.getDetailedHelp(), "");
}

TEST(ConstructorInfoTest, CopiesShareParametersAndAttributesAndDeleteThemOnce)
{
    const Type& type = typeOf<ctorcase::Plain>();
    // Counts are compared with this starting value, because other Counted objects may already be
    // alive.
    const int before = Counted::live;

    // The temporaries die at the end of this statement, which leaves one Counted: the one inside
    // the parameter's default value.
    auto* original =
        new TaggedConstructor(type, params({{"c", typeOf<Counted>(), 0, Value(Counted())}}), "original");
    original->addAttribute(new Marker(1));
    ASSERT_EQ(Counted::live, before + 1);

    const ConstructorInfo* copy = new TaggedConstructor(*original);
    EXPECT_EQ(copy->getParameters(), original->getParameters());
    EXPECT_EQ(copy->getCustomAttributes(), original->getCustomAttributes());
    // A deep copy would have made a second default value and raised the count to before + 2.
    EXPECT_EQ(Counted::live, before + 1);

    // The source goes first on purpose: if it alone owned the shared objects, the copy would be
    // left with dangling pointers.
    delete original;
    // The copy's parameter and attribute survive the source.
    EXPECT_EQ(Counted::live, before + 1);
    EXPECT_EQ(copy->getParameters()[0]->getName(), "c");
    EXPECT_EQ(copy->getAttribute<Marker>(false)->id, 1);

    // The last owner deletes the parameter, and the count returns to its starting value.
    delete copy;
    EXPECT_EQ(Counted::live, before);
}

TEST(ConstructorInfoTest, OneParameterObjectListedTwiceIsDeletedOnce)
{
    const int before = Counted::live;
    ParameterList list = params({{"c", typeOf<Counted>(), 0, Value(Counted())}});
    // The same pointer now stands in the list twice, so a destructor that deleted entry by entry
    // would free one object two times.
    list.push_back(list[0]);
    auto* original = new TaggedConstructor(typeOf<ctorcase::Plain>(), list, "listed twice");
    const ConstructorInfo* copy = new TaggedConstructor(*original);
    delete original;
    EXPECT_EQ(copy->getParameters(), list);
    EXPECT_EQ(Counted::live, before + 1);
    delete copy;
    EXPECT_EQ(Counted::live, before);

    // A method shares the same ownership of its parameters.
    ParameterList methodList = params({{"m", typeOf<Counted>(), 0, Value(Counted())}});
    methodList.push_back(methodList[0]);
    // Creates and destroys the method in one statement. Its duplicated parameter must be gone
    // exactly once afterwards, which brings the count back to before.
    delete new fixture::FixtureMethod("twice", typeOf<ctorcase::Plain>(), typeOf<void>(), methodList);
    EXPECT_EQ(Counted::live, before);
}

TEST(ConstructorInfoTest, NullParameterEntriesAreSkippedOnDestruction)
{
    ParameterList list = params({{"a", typeOf<int>()}});
    list.push_back(nullptr);
    auto* constructor = new TaggedConstructor(typeOf<ctorcase::Plain>(), list, "with a null entry");
    // The null entry stays in the list and is counted, so code that walks getParameters() has to
    // expect one.
    EXPECT_EQ(constructor->getParameters().size(), 2u);
    delete constructor;
}

namespace {

// Derived has the bases Base1 and Base2. Described once: describing a type
// again keeps its base types, so a second description would list each twice.
struct InheritingConstructors
{
    const ConstructorInfo* base1Int;
    const ConstructorInfo* base2Int;
    // Kept as TaggedConstructor because the tests call getInheritedProviders through it, which
    // that class makes public.
    const TaggedConstructor* derivedInt;
    const TaggedConstructor* derivedString;
    const Type* base1;
};

const InheritingConstructors& inheritingConstructors()
{
    static const InheritingConstructors family = [] {
        Reflector<ctorcase::Base1> base1("ctorcase::Base1", false);
        const Type& base1Type = base1.getDescribedType();
        auto* base1Int =
            base1.addConstructor(new TaggedConstructor(base1Type, params({{"a", typeOf<int>()}}), "B1(int)"));
        base1Int->addAttribute(new Marker(1));
        // A decoy: its parameter type differs from those of both Derived constructors, so it must
        // not appear among the inherited providers.
        base1.addConstructor(
            new TaggedConstructor(base1Type, params({{"a", typeOf<double>()}}), "B1(double)"));

        Reflector<ctorcase::Base2> base2("ctorcase::Base2", false);
        const Type& base2Type = base2.getDescribedType();
        // Declared with const int& to show that it still counts as equal to D(int).
        auto* base2Int = base2.addConstructor(
            new TaggedConstructor(base2Type, params({{"b", typeOf<const int&>()}}), "B2(int)"));
        base2Int->addAttribute(new Marker(2));

        Reflector<ctorcase::Derived> derived("ctorcase::Derived", false);
        const Type& derivedType = derived.getDescribedType();
        // The order of these two calls is the order in which inherited constructors, and so their
        // attributes, are found.
        derived.addBaseType(base1Type);
        derived.addBaseType(base2Type);
        auto* derivedInt = new TaggedConstructor(derivedType, params({{"x", typeOf<int>()}}), "D(int)");
        derived.addConstructor(derivedInt);
        // Neither base has a constructor taking a string, so this one inherits nothing.
        auto* derivedString =
            new TaggedConstructor(derivedType, params({{"s", typeOf<std::string>()}}), "D(string)");
        derived.addConstructor(derivedString);
        return InheritingConstructors{base1Int, base2Int, derivedInt, derivedString, &base1Type};
    }();
    return family;
}

} // namespace

TEST(ConstructorInheritance, BaseConstructorsWithEqualParametersAreAppendedInBaseOrder)
{
    const InheritingConstructors& family = inheritingConstructors();

    // The list is appended to, not replaced.
    CustomAttributeProvider::ProviderList providers{family.base1};
    family.derivedInt->getInheritedProviders(providers);
    const CustomAttributeProvider::ProviderList expected{family.base1, family.base1Int, family.base2Int};
    EXPECT_EQ(providers, expected);

    CustomAttributeProvider::ProviderList none;
    family.derivedString->getInheritedProviders(none);
    EXPECT_TRUE(none.empty());
}

TEST(ConstructorInheritance, AttributesComeFromTheFirstBaseConstructor)
{
    const InheritingConstructors& family = inheritingConstructors();
    // D(int) has no Marker of its own. With inheritance, both base constructors offer one, with
    // ids 1 and 2, and the one from Base1 is returned because that base was added first.
    EXPECT_EQ(family.derivedInt->getAttribute<Marker>(false), nullptr);
    ASSERT_NE(family.derivedInt->getAttribute<Marker>(true), nullptr);
    EXPECT_EQ(family.derivedInt->getAttribute<Marker>(true)->id, 1);
    EXPECT_FALSE(family.derivedString->isDefined<Marker>(true));
}

TEST(ConstructorInheritance, UndefinedDeclaringTypeThrows)
{
    // A constructor can be built for an undefined type. The exception comes only when an inherited
    // lookup needs the type's bases.
    const TaggedConstructor constructor(typeOf<ctorcase::NeverDescribed>(), params({}), "orphan");
    EXPECT_EQ(messageOf<TypeNotDefinedException>([&] { constructor.isDefined<Marker>(true); }),
              "type `ctorcase::NeverDescribed' is declared but not defined");
    // Without inheritance nothing is looked up.
    EXPECT_FALSE(constructor.isDefined<Marker>(false));
}
