// Registrations that would have left the registry broken or ended the host:
// a registration that fails part way, a base type that closes a cycle, two
// values under one label, and parameter defaults or names that used to pick
// the wrong constructor.

#include "RegistrationFailure.h"
#include "ThrownMessage.h"

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using testsupport::notFoundMessage;
using testsupport::registrationFailureOf;

namespace hostile_registrations {

struct Part
{
    // Makes Part polymorphic, and Widget through it.
    virtual ~Part() = default;
};

struct Widget : Part
{
    int size = 0;
    int grow(int by) { return size += by; }
};

/// Whether T and its four derived types are all undefined.
template <typename T> bool nothingDefined()
{
    // Asking for a type that was never described gives an undefined one, so the test is
    // isDefined() and not whether the type exists.
    return !typeOf<T>().isDefined() && !typeOf<T*>().isDefined() && !typeOf<const T*>().isDefined() &&
           !typeOf<T&>().isDefined() && !typeOf<const T&>().isDefined();
}

/// The message of the std::invalid_argument that `call` throws.
std::string invalidArgumentOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    // Returned when the call succeeds, so a missing exception shows as a readable mismatch.
    // Exceptions of other types pass through and fail the test.
    return "nothing thrown";
}

} // namespace hostile_registrations

using namespace hostile_registrations;

TEST(FailedRegistrations, ARegistrationThatFailsPartWayLeavesNothingDescribed)
{
    // The base is registered on its own first, so that base<Part>() below has a described type to
    // refer to.
    static const ObjectReflector<Part> part("hostile::Part", [](ObjectBuilder<Part>&) {});

    // The throw comes last, after base, constructor, method, property and help have been recorded,
    // so each of these has something to be taken back.
    EXPECT_EQ(registrationFailureOf([] {
                  ObjectReflector<Widget> widget("hostile::Widget", [](ObjectBuilder<Widget>& r) {
                      r.base<Part>();
                      r.constructor<>();
                      r.method("grow", &Widget::grow);
                      r.property("size", &Widget::size);
                      r.help("a widget");
                      throw std::runtime_error("the description stops here");
                  });
              }),
              "hostile::Widget: the description stops here");

    // The pointer and reference forms must fall back along with the class, or a lookup through one
    // of them would reach a half described type.
    EXPECT_TRUE(nothingDefined<Widget>());
    const Type& widget = typeOf<Widget>();
    EXPECT_EQ(widget.getNumAliases(), 0);
    EXPECT_EQ(widget.getBriefHelp(), "");
    EXPECT_TRUE(widget.getCustomAttributes().empty());
    // The name has to be released too: a lookup must fail as it does for a name that was never
    // registered.
    EXPECT_EQ(notFoundMessage("hostile::Widget"), "type `hostile::Widget' not found");
    EXPECT_EQ(notFoundMessage("hostile::Widget *"), "type `hostile::Widget *' not found");
    // Neither its own pointer converters nor those between it and its base.
    for (const Type* other :
         {&typeOf<void*>(), &typeOf<const void*>(), &typeOf<Part*>(), &typeOf<const Part*>()})
    {
        // Both directions are tried, because each is a converter of its own. A leftover would cast
        // to or from a class that is no longer described.
        EXPECT_EQ(Reflection::getConverter(typeOf<Widget*>(), *other), nullptr);
        EXPECT_EQ(Reflection::getConverter(*other, typeOf<Widget*>()), nullptr);
    }
    // Taking back Widget must leave its base untouched.
    EXPECT_TRUE(typeOf<Part>().isDefined());

    // Registered again, it is described afresh: named, not aliased.
    EXPECT_EQ(registrationFailureOf([] {
                  static const ObjectReflector<Widget> widget("hostile::Widget",
                                                              [](ObjectBuilder<Widget>& r) {
                                                                  r.base<Part>();
                                                                  r.constructor<>();
                                                              });
              }),
              "nothing recorded");
    // The second attempt describes the same Type object, so the reference taken after the failure
    // is still valid.
    EXPECT_EQ(&Reflection::getType("hostile::Widget"), &widget);
    EXPECT_EQ(widget.getNumAliases(), 0);
    // One constructor, not two: the one recorded by the failed attempt has not survived.
    EXPECT_EQ(widget.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    EXPECT_TRUE(widget.isSubclassOf(typeOf<Part>()));
}

namespace hostile_registrations {
struct ValueThing
{
    int n = 0;
};
enum class EnumThing
{
    One
};
struct ObjectThing
{};
} // namespace hostile_registrations

TEST(FailedRegistrations, EveryReflectorKindRecordsWhatStoppedIt)
{
    struct Case
    {
        const char* label;
        std::function<void()> registration;
        std::string recorded;
    };
    // The reflector kinds are paired with the ways to fail. The first callback fails because
    // getType() throws for an unknown name, the second throws a standard exception, and the third
    // throws an int, which has no message, so "unknown exception" stands in for it.
    const std::vector<Case> cases = {
        {"library exception",
         [] {
             ValueClassReflector<ValueThing> r("hostile::ValueThing",
                                               [](auto&) { Reflection::getType("hostile::Missing"); });
         },
         "hostile::ValueThing: type `hostile::Missing' not found"},
        {"standard exception",
         [] {
             EnumReflector<EnumThing> r("hostile::EnumThing",
                                        [](auto&) { throw std::out_of_range("no label fits"); });
         },
         "hostile::EnumThing: no label fits"},
        {"anything else",
         [] { ObjectReflector<ObjectThing> r("hostile::ObjectThing", [](auto&) { throw 7; }); },
         "hostile::ObjectThing: unknown exception"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(registrationFailureOf(c.registration), c.recorded);
    }
    // Each kind of reflector must take back its own description, so all three types are checked
    // after the loop.
    EXPECT_TRUE(nothingDefined<ValueThing>());
    EXPECT_TRUE(nothingDefined<EnumThing>());
    EXPECT_TRUE(nothingDefined<ObjectThing>());
}

namespace hostile_registrations {
struct Again
{
    int n = 0;
};
} // namespace hostile_registrations

TEST(FailedRegistrations, AFailedRegistrationOfADescribedTypeLeavesItUndescribed)
{
    static const ValueClassReflector<Again> first("hostile::Again",
                                                  [](auto& r) { r.property("n", &Again::n); });
    // Confirms the starting point; without it the check at the end would also pass if the first
    // registration had failed.
    ASSERT_TRUE(typeOf<Again>().isDefined());

    EXPECT_EQ(registrationFailureOf([] {
                  ValueClassReflector<Again> second("hostile::Again",
                                                    [](auto&) { throw std::runtime_error("no"); });
              }),
              "hostile::Again: no");
    // Its former members were gone as soon as it was described again, so it
    // is not left half described either.
    EXPECT_TRUE(nothingDefined<Again>());
    // The name that was valid after the first registration no longer leads to the type.
    EXPECT_EQ(notFoundMessage("hostile::Again"), "type `hostile::Again' not found");
}

namespace hostile_registrations {
struct First
{};
struct Second
{};
struct Third
{};
} // namespace hostile_registrations

TEST(BaseTypes, ABaseTypeThatWouldCloseACycleIsRefused)
{
    // Static storage lets the lambdas below name the reflectors without capturing them.
    static Reflector<First> first("hostile::First", false);
    static Reflector<Second> second("hostile::Second", false);
    static Reflector<Third> third("hostile::Third", false);
    // Second now derives from First and Third from Second, so First is a base of Third by way of
    // Second.
    second.addBaseType(typeOf<First>());
    third.addBaseType(typeOf<Second>());

    // The direct cycle: First under Second while Second is already under First.
    EXPECT_EQ(
        invalidArgumentOf([] { first.addBaseType(typeOf<Second>()); }),
        "registration of `hostile::First': `hostile::Second' cannot be a base type, as `hostile::First' "
        "is already a base type of `hostile::Second'");
    // The longer cycle is found only by following the bases of Third down through Second to First;
    // a look at its direct bases would miss it.
    EXPECT_EQ(invalidArgumentOf([] { first.addBaseType(typeOf<Third>()); }),
              "registration of `hostile::First': `hostile::Third' cannot be a base type, as `hostile::First' "
              "is already a base type of `hostile::Third'");
    // A type that is its own base is the shortest cycle and gets a message of its own.
    EXPECT_EQ(invalidArgumentOf([] { first.addBaseType(typeOf<First>()); }),
              "registration of `hostile::First': a type cannot be a base type of itself");

    // The three refused calls must have added nothing. Had an entry been kept, a walk along the
    // base types could go round without end.
    EXPECT_EQ(typeOf<First>().getNumBaseTypes(), 0);
    EXPECT_FALSE(typeOf<First>().isSubclassOf(typeOf<Third>()));
    EXPECT_TRUE(typeOf<Third>().isSubclassOf(typeOf<First>()));
    // Not a cycle: a second path to the same base.
    third.addBaseType(typeOf<First>());
    // Second and First are now both direct bases of Third. First is reached twice, but each path
    // still ends there.
    EXPECT_EQ(typeOf<Third>().getNumBaseTypes(), 2);
}

namespace hostile_registrations {
enum class Twice
{
    A,
    B
};
enum class Repeated
{
    A
};
} // namespace hostile_registrations

TEST(EnumLabels, TwoValuesUnderOneLabelAreARegistrationError)
{
    // With two values under one label, reading "Same" could not tell whether 0 or 1 was meant, so
    // the whole registration fails and names both values.
    EXPECT_EQ(registrationFailureOf([] {
                  EnumReflector<Twice> twice("hostile::Twice", {{Twice::A, "Same"}, {Twice::B, "Same"}});
              }),
              "hostile::Twice: enumeration `hostile::Twice': the values 0 and 1 have the same label `Same'");
    EXPECT_TRUE(nothingDefined<Twice>());

    // One value given its label twice reads back as itself.
    EXPECT_EQ(registrationFailureOf([] {
                  static const EnumReflector<Repeated> repeated("hostile::Repeated",
                                                                {{Repeated::A, "A"}, {Repeated::A, "A"}});
              }),
              "nothing recorded");
    // The repeated pair is not ambiguous, since both entries give the same value, and it is stored
    // once.
    EXPECT_EQ(typeOf<Repeated>().getEnumLabels().size(), 1u);
}

namespace hostile_registrations {
struct Knob
{
    // Three parameter types, so that a default of one type has to be converted for the other two.
    Knob(int turns, double scale, std::string label) : turns(turns), scale(scale), label(std::move(label)) {}
    int twist(int by, long times) { return turns += static_cast<int>(by * times); }
    int turns;
    double scale;
    std::string label;
};
struct Nameless
{
    void call(int) {}
};
} // namespace hostile_registrations

TEST(ParameterDefaults, ZeroAndOtherDefaultsThatConvertToTheParameterTypeWork)
{
    EXPECT_EQ(registrationFailureOf([] {
                  static const ObjectReflector<Knob> knob("hostile::Knob", [](ObjectBuilder<Knob>& r) {
                      // All three defaults are the integer 0. A literal 0 can also be taken for a
                      // null pointer, so it has to be kept as a number here, and then converted
                      // for the double and the string.
                      r.constructor<int, double, std::string>({{"turns", 0}, {"scale", 0}, {"label", 0}});
                      // A bare name and a name with a default can be mixed: by must be supplied by
                      // the caller, while times falls back to 1, an int given for a long.
                      r.method("twist", &Knob::twist, {"by", {"times", 1}});
                  });
              }),
              "nothing recorded");

    const Type& knob = typeOf<Knob>();
    const ParameterList& parameters = knob.getConstructors(Type::PRIMARY_FUNCTIONS).at(0)->getParameters();
    // The first default is still held as an int, which shows that the 0 was not stored as a null
    // text.
    EXPECT_EQ(&parameters.at(0)->getDefaultValue().getType(), &typeOf<int>());
    // No arguments are given, so all three constructor parameters come from their defaults.
    Value made = knob.createInstance();
    // made holds a pointer to the new object, and this reference looks into it, so it must not be
    // used once the object is deleted.
    const Knob& held = *extract<Knob*>(made);
    EXPECT_EQ(held.turns, 0);
    EXPECT_EQ(held.scale, 0.0);
    // The integer 0 reaches the string parameter as its text, one character long, not as an empty
    // string.
    EXPECT_EQ(held.label, "0");

    ValueList by{Value(5)};
    // The missing times is filled in with 1, so turns goes from 0 to 0 + 5 * 1 = 5.
    EXPECT_EQ(extract<int>(knob.invokeMethod("twist", made, by, false)), 5);
    // The instance was created on the heap and is not released by the Value, so the test deletes
    // it.
    delete extract<Knob*>(made);
}

namespace hostile_registrations {
struct Tally
{
    // Writes through its first parameter, which is how a call could alter a default that it was
    // handed directly.
    int add(int& into, int step) const { return into += step; }
};
} // namespace hostile_registrations

TEST(ParameterDefaults, EachCallWritesIntoItsOwnCopyOfTheDefaults)
{
    static const ValueClassReflector<Tally> tally("hostile::Tally", [](ValueClassBuilder<Tally>& r) {
        r.method("add", &Tally::add, {{"into", 10}, {"step", 5}});
    });
    const MethodInfo& add = *typeOf<Tally>().getMethods(Type::PRIMARY_FUNCTIONS).at(0);
    Value instance(Tally{});
    ValueList none;
    EXPECT_EQ(extract<int>(add.invoke(instance, none)), 15);
    // The second call gives 15 again. Had the first one written into the stored default, this
    // would be 15 + 5 = 20.
    EXPECT_EQ(extract<int>(add.invoke(instance, none)), 15);
    // The registered default is read back as well and is still 10.
    EXPECT_EQ(extract<int>(add.getParameters().at(0)->getDefaultValue()), 10);
    ValueList given{Value(1)};
    // With 1 supplied, just step comes from its default: 1 + 5 = 6.
    EXPECT_EQ(extract<int>(add.invoke(instance, given)), 6);
    // A supplied argument is treated differently from a default: what the method writes goes back
    // into the caller's list, so the 1 has become 6.
    EXPECT_EQ(extract<int>(given.at(0)), 6);
}

TEST(ParameterDefaults, ANullNameOrNullDefaultTextIsARegistrationError)
{
    // The cast gives the null the type of a text, so it arrives as a parameter name.
    EXPECT_EQ(registrationFailureOf([] {
                  ObjectReflector<Nameless> r("hostile::Nameless", [](ObjectBuilder<Nameless>& b) {
                      b.method("call", &Nameless::call, {static_cast<const char*>(nullptr)});
                  });
              }),
              "hostile::Nameless: a parameter name must be a text, not a null pointer");
    // Here the name is valid and the default is null, which has its own message. The same class
    // can be tried again because the first attempt left nothing behind.
    EXPECT_EQ(registrationFailureOf([] {
                  ObjectReflector<Nameless> r("hostile::Nameless", [](ObjectBuilder<Nameless>& b) {
                      b.method("call", &Nameless::call, {{"n", static_cast<const char*>(nullptr)}});
                  });
              }),
              "hostile::Nameless: a parameter default must be a text, not a null pointer");
    EXPECT_TRUE(nothingDefined<Nameless>());
}
