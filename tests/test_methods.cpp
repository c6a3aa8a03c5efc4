// Method descriptors, method lookup and invocation by name.

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::Counted;
using fixture::FixtureMethod;
using fixture::Marker;
using fixture::MethodBehaviour;
using fixture::OwnedParameters;
using fixture::params;
using fixture::typeOf;
using testsupport::messageOf;
using testsupport::notDefinedMessage;

namespace methodcase {

// No test here gives Circle a base type, which is why several of them can describe it anew:
// describing clears the members, so each of those tests starts from an empty method list.
struct Circle
{};
// These structs do not derive from one another in C++. The base relations exist only in the
// reflected descriptions, where addBaseType() records them, so empty types are enough to build a
// hierarchy.
struct Base
{};
struct Child
{};
struct Top
{};
struct Left
{};
struct Right
{};
struct Bottom
{};
struct Grand
{};
struct Parent
{};
struct Kid
{};
// Described with Grand as its base but with no methods of its own, which makes it the gap in the
// chain from SkipKid up to Grand.
struct Skipper
{};
struct SkipKid
{};
// No Reflector may be created for this type in the test program: UndefinedTypesThrow needs its
// Type to stay declared but undefined, and also uses it as the base of Orphaned.
struct NeverDescribed
{};
struct Orphaned
{};

} // namespace methodcase

namespace {

// A method that implements none of the invoke forms, built without a
// virtual state.
class BareMethod : public MethodInfo
{
public:
    // The return type and help texts are fixed, because the tests that use this class look only at
    // the name, the virtual flags and the invoke forms.
    BareMethod(const std::string& qualifiedName, const Type& declaringType)
        : MethodInfo(qualifiedName, declaringType, typeOf<void>(), ParameterList(), "brief", "detailed")
    {}

    bool isConstQualified() const override { return false; }
    bool isStaticMember() const override { return false; }
};

// A method that returns nothing and is told apart by its brief help text.
FixtureMethod* tagged(const Type& declaringType, const std::string& name, const ParameterList& parameters,
                      const std::string& tag, MethodBehaviour behaviour = MethodBehaviour())
{
    // The behaviour is taken by value, so the tag goes into a copy and the caller's object keeps
    // its own help text.
    behaviour.briefHelp = tag;
    // Callers pass the new method straight to addMethod() and do not delete it themselves.
    return new FixtureMethod(name, declaringType, typeOf<void>(), parameters, behaviour);
}

// Mapping a null pointer to "none" lets one table of expected strings cover both a method that was
// found and a failed lookup. No fixture method may therefore use "none" as its tag.
std::string tagOf(const MethodInfo* method)
{
    return method == nullptr ? "none" : method->getBriefHelp();
}

// Keeps the order of the list and its null entries, so a comparison of the result checks the
// sequence as well as the content.
std::vector<std::string> tagsOf(const Type::MethodList& methods)
{
    std::vector<std::string> tags;
    for (const MethodInfo* method : methods)
        tags.push_back(tagOf(method));
    return tags;
}

// The hierarchies are described once: describing a type again clears its
// members but keeps its base types, so a second description would list
// each base twice.

// Base and Child, whose base is Base.
struct BaseAndChild
{
    // The types are held by address, because tests compare and search the same Type objects that
    // the reflectors described, long after those reflectors have gone out of scope.
    const Type* base;
    const Type* child;
};

const BaseAndChild& baseAndChild()
{
    // The initializer of a function-local static runs once, on the first call, whichever test
    // makes it. Later calls return the same pair without describing anything again.
    static const BaseAndChild family = [] {
        Reflector<methodcase::Base> base("Base", false);
        const Type& baseType = base.getDescribedType();
        MethodBehaviour fromBase;
        // This is the one method of the family with an invoke form, and its returned text proves
        // to the invocation test that the base's method really ran.
        fromBase.onInstance = [](Value&, ValueList&) { return Value(std::string("from base")); };
        base.addMethod(tagged(baseType, "Base::onlyInBase", params({{"a", typeOf<int>()}}),
                              "Base::onlyInBase", fromBase));
        // Has the same name and parameter as Child::scale(int), so for an int argument the two
        // score equally and only their position can decide between them.
        base.addMethod(tagged(baseType, "Base::scale", params({{"a", typeOf<int>()}}), "Base::scale(int)"));
        // Takes an int where Child::grow takes a double, so a search with an int argument gives
        // different results with and without the bases.
        base.addMethod(tagged(baseType, "Base::grow", params({{"a", typeOf<int>()}}), "Base::grow(int)"));

        Reflector<methodcase::Child> child("Child", false);
        const Type& childType = child.getDescribedType();
        child.addBaseType(baseType);
        // The double overload is added ahead of the int one on purpose: when a lookup with an int
        // yields scale(int), the match must have decided, not the order of adding.
        child.addMethod(
            tagged(childType, "Child::scale", params({{"a", typeOf<double>()}}), "Child::scale(double)"));
        child.addMethod(
            tagged(childType, "Child::scale", params({{"a", typeOf<int>()}}), "Child::scale(int)"));
        child.addMethod(
            tagged(childType, "Child::grow", params({{"a", typeOf<double>()}}), "Child::grow(double)"));
        // The two pick(double) overloads are identical except for their tags and stand on either
        // side of pick(int, int=1). The tags show which of two equal candidates was taken.
        child.addMethod(
            tagged(childType, "Child::pick", params({{"a", typeOf<double>()}}), "first pick(double)"));
        // The second parameter has the default value 1, so this overload can be chosen for a call
        // with a single argument.
        child.addMethod(tagged(childType, "Child::pick",
                               params({{"a", typeOf<int>()}, {"b", typeOf<int>(), 0, Value(1)}}),
                               "pick(int, int=1)"));
        child.addMethod(
            tagged(childType, "Child::pick", params({{"a", typeOf<double>()}}), "second pick(double)"));
        return BaseAndChild{&baseType, &childType};
    }();
    return family;
}

// Bottom derives from Left and Right, which both derive from Top.
struct Diamond
{
    const Type* top;
    const Type* left;
    const Type* right;
    const Type* bottom;
};

// Left has no f of its own while Top and Right both have one, so the f found from Bottom reveals
// the order in which the bases are walked. The tests rely on the exact order of the addMethod()
// and addBaseType() calls below.
const Diamond& diamond()
{
    static const Diamond family = [] {
        Reflector<methodcase::Top> top("Top", false);
        top.addMethod(tagged(top.getDescribedType(), "t", params({}), "Top::t"));
        top.addMethod(tagged(top.getDescribedType(), "f", params({}), "Top::f"));
        Reflector<methodcase::Left> left("Left", false);
        left.addBaseType(top.getDescribedType());
        left.addMethod(tagged(left.getDescribedType(), "l", params({}), "Left::l"));
        Reflector<methodcase::Right> right("Right", false);
        right.addBaseType(top.getDescribedType());
        right.addMethod(tagged(right.getDescribedType(), "f", params({}), "Right::f"));
        right.addMethod(tagged(right.getDescribedType(), "r", params({}), "Right::r"));
        // The one secondary method of the diamond. It must turn up in secondary listings and stay
        // out of the primary ones.
        right.addMethod(tagged(right.getDescribedType(), "s", params({}), "Right::s"),
                        Type::SECONDARY_FUNCTIONS);
        Reflector<methodcase::Bottom> bottom("Bottom", false);
        // Left has to be added before Right: the expected depth-first results assume that
        // everything above Left is visited first.
        bottom.addBaseType(left.getDescribedType());
        bottom.addBaseType(right.getDescribedType());
        bottom.addMethod(tagged(bottom.getDescribedType(), "b", params({}), "Bottom::b"));
        return Diamond{&top.getDescribedType(), &left.getDescribedType(), &right.getDescribedType(),
                       &bottom.getDescribedType()};
    }();
    return family;
}

} // namespace

TEST(MethodInfoTest, NameIsStoredWithoutQualification)
{
    // The stored name is what follows the last "::". A trailing "::" therefore leaves an empty
    // name, as "a::b::" shows, while the single colon in "a:b" separates nothing and the whole
    // text is kept.
    const struct
    {
        const char* qualified;
        const char* stored;
    } cases[] = {
        {"ns::Shape::area", "area"}, {"area", "area"}, {"a::", ""},    {"a::b::", ""},
        {"::area", "area"},          {"", ""},         {"a:b", "a:b"}, {"Shape::operator()", "operator()"},
    };
    for (const auto& c : cases)
    {
        const BareMethod method(c.qualified, typeOf<methodcase::Circle>());
        EXPECT_EQ(method.getName(), c.stored) << c.qualified;
    }
}

TEST(MethodInfoTest, VirtualStateBits)
{
    // The state is read as two bits. Bit 1 alone means virtual, and pure virtual needs both bits,
    // so 3 sets both flags while 2 alone sets neither.
    const struct
    {
        int state;
        bool isVirtual;
        bool isPureVirtual;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, false}, {3, true, true}};
    for (const auto& c : cases)
    {
        MethodBehaviour behaviour;
        behaviour.virtualState = static_cast<MethodInfo::VirtualState>(c.state);
        const FixtureMethod method("m", typeOf<methodcase::Circle>(), typeOf<void>(), params({}), behaviour);
        EXPECT_EQ(method.isVirtual(), c.isVirtual) << c.state;
        EXPECT_EQ(method.isPureVirtual(), c.isPureVirtual) << c.state;
    }

    // A method constructed without a virtual state must report the same as state 0.
    const BareMethod withoutState("m", typeOf<methodcase::Circle>());
    EXPECT_FALSE(withoutState.isVirtual());
    EXPECT_FALSE(withoutState.isPureVirtual());
}

TEST(MethodInfoTest, AccessorsReportWhatWasGiven)
{
    const ParameterList list = params({{"r", typeOf<double>()}, {"n", typeOf<int>(), 3, Value(2)}});
    MethodBehaviour behaviour;
    behaviour.briefHelp = "brief";
    behaviour.detailedHelp = "detailed";
    const FixtureMethod method("geometry::Circle::scale", typeOf<methodcase::Circle>(), typeOf<double>(),
                               list, behaviour);
    // Types are compared by address: the accessor has to return the very Type object that was
    // passed in, not an equal one.
    EXPECT_EQ(&method.getDeclaringType(), &typeOf<methodcase::Circle>());
    EXPECT_EQ(&method.getReturnType(), &typeOf<double>());
    EXPECT_EQ(method.getParameters(), list);
    EXPECT_EQ(method.getBriefHelp(), "brief");
    EXPECT_EQ(method.getDetailedHelp(), "detailed");
}

TEST(MethodInfoTest, EveryInvokeFormThrowsWhenNotImplemented)
{
    const BareMethod method("geometry::Circle::area", typeOf<methodcase::Circle>());
    Value instance(3);
    // A const reference to the same object makes overload resolution pick the const-instance forms
    // without a second Value.
    const Value& constInstance = instance;
    ValueList arguments;

    // Each call must throw the same exception with the same text, so the label passed as `what` is
    // needed to tell which of the six forms failed.
    auto expectNotImplemented = [](auto call, const char* what) {
        EXPECT_EQ(messageOf<InvokeNotImplementedException>(call), "invoke() not implemented") << what;
    };
    expectNotImplemented([&] { method.invoke(arguments); }, "invoke(arguments)");
    expectNotImplemented([&] { method.invoke(instance, arguments); }, "invoke(instance, arguments)");
    expectNotImplemented([&] { method.invoke(constInstance, arguments); },
                         "invoke(const instance, arguments)");
    expectNotImplemented([&] { method.invoke(constInstance); }, "invoke(const instance)");
    expectNotImplemented([&] { method.invoke(instance); }, "invoke(instance)");
    expectNotImplemented([&] { method.invoke(); }, "invoke()");
}

// Each handler records its own word together with the size of the list it received and returns its
// own number. An entry such as "const/0" with the result 3 thus proves both which form ran and
// that its argument list was empty.
TEST(MethodInfoTest, ConveniencesCallTheSameFormWithAnEmptyList)
{
    std::vector<std::string> calls;
    Value instance(1);
    const Value* seenInstance = nullptr;
    MethodBehaviour behaviour;
    behaviour.withoutInstance = [&](ValueList& arguments) {
        calls.push_back("none/" + std::to_string(arguments.size()));
        return Value(1);
    };
    behaviour.onInstance = [&](Value& self, ValueList& arguments) {
        seenInstance = &self;
        calls.push_back("modifiable/" + std::to_string(arguments.size()));
        return Value(2);
    };
    behaviour.onConstInstance = [&](const Value& self, ValueList& arguments) {
        seenInstance = &self;
        calls.push_back("const/" + std::to_string(arguments.size()));
        return Value(3);
    };
    const FixtureMethod method("m", typeOf<methodcase::Circle>(), typeOf<int>(), params({}), behaviour);

    EXPECT_EQ(extract<int>(method.invoke()), 1);
    EXPECT_EQ(extract<int>(method.invoke(instance)), 2);
    EXPECT_EQ(seenInstance, &instance);
    // Reset so that the next address check cannot pass on the pointer left by the previous call.
    seenInstance = nullptr;
    // The cast selects the const overload. The address must still be that of the original Value,
    // so no copy may be made on the way.
    EXPECT_EQ(extract<int>(method.invoke(static_cast<const Value&>(instance))), 3);
    EXPECT_EQ(seenInstance, &instance);
    EXPECT_EQ(calls, (std::vector<std::string>{"none/0", "modifiable/0", "const/0"}));
}

TEST(MethodInfoTest, CopiesShareParametersAndAttributesAndDeleteThemOnce)
{
    // The live count is compared with a starting value rather than zero, so objects kept alive by
    // other tests do not disturb the result.
    const int before = Counted::live;
    // The Counted object sits in the parameter's default value, which ties the live count to the
    // lifetime of the parameter. The temporaries used to build it are gone by the end of this
    // statement, leaving exactly one more than before.
    auto* original = new FixtureMethod("m", typeOf<methodcase::Circle>(), typeOf<void>(),
                                       params({{"c", typeOf<Counted>(), 0, Value(Counted())}}));
    original->addAttribute(new Marker(4));
    ASSERT_EQ(Counted::live, before + 1);

    // Held as a pointer to the base class, so the later delete also goes through MethodInfo.
    const MethodInfo* copy = new FixtureMethod(*original);
    EXPECT_EQ(copy->getName(), "m");
    EXPECT_EQ(copy->getParameters(), original->getParameters());
    EXPECT_EQ(copy->getCustomAttributes(), original->getCustomAttributes());

    // Deleting one of two owners must leave the shared parameter and attribute usable. The count
    // stays at one extra, and the reads below go through the surviving copy.
    delete original;
    EXPECT_EQ(Counted::live, before + 1);
    EXPECT_EQ(copy->getParameters()[0]->getName(), "c");
    EXPECT_EQ(copy->getAttribute<Marker>(false)->id, 4);

    // The last owner releases the parameter: the count returns to its start, where a second
    // deletion would take it below.
    delete copy;
    EXPECT_EQ(Counted::live, before);
}

// One reference method is compared with variants that each change a single property, so a wrong
// answer points to the property that was misjudged. Despite the name, overrides() asks for the
// same declaring type as well: an identical signature declared in Base gives false.
TEST(MethodInfoTest, Overrides)
{
    const Type& baseType = *baseAndChild().base;
    const Type& childType = *baseAndChild().child;
    const Type& intType = typeOf<int>();

    MethodBehaviour constMethod;
    constMethod.constQualified = true;
    const FixtureMethod method("Child::f", childType, intType, params({{"a", intType}}), constMethod);
    // Only the parameter's name differs, b instead of a, and names must not count.
    const FixtureMethod sameSignature("Child::f", childType, intType, params({{"b", intType}}), constMethod);
    const FixtureMethod inBase("Base::f", baseType, intType, params({{"a", intType}}), constMethod);
    const FixtureMethod nonConst("Child::f", childType, intType, params({{"a", intType}}));
    const FixtureMethod otherReturn("Child::f", childType, typeOf<double>(), params({{"a", intType}}),
                                    constMethod);
    const FixtureMethod otherName("Child::g", childType, intType, params({{"a", intType}}), constMethod);
    const FixtureMethod moreParameters("Child::f", childType, intType,
                                       params({{"a", intType}, {"b", intType}}), constMethod);
    const FixtureMethod constReference("Child::f", childType, intType, params({{"a", typeOf<const int&>()}}),
                                       constMethod);
    // The reference type of the declaring type is the same language type.
    const FixtureMethod referenceDeclaring("Child::f", typeOf<methodcase::Child&>(), intType,
                                           params({{"a", intType}}), constMethod);

    const struct
    {
        const char* what;
        // Held by reference, so the methods above have to outlive the table.
        const MethodInfo& other;
        bool overrides;
    } cases[] = {
        {"itself", method, true},
        {"same signature, same type", sameSignature, true},
        {"declaring type differs", inBase, false},
        {"constness differs", nonConst, false},
        {"return type differs", otherReturn, false},
        {"name differs", otherName, false},
        {"parameter count differs", moreParameters, false},
        {"const int& is another Type object than int", constReference, false},
        {"declared on the reference type", referenceDeclaring, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(method.overrides(&c.other), c.overrides) << c.what;
        // The relation is expected to be symmetric, so each case is also asked the other way
        // round.
        EXPECT_EQ(c.other.overrides(&method), c.overrides) << c.what << " (swapped)";
    }
    EXPECT_FALSE(method.overrides(nullptr));
}

TEST(MethodLookup, GetMethodSearchesBasesOnlyWhenInheriting)
{
    const Type& type = *baseAndChild().child;
    // The lookup list says const int& while the fixture methods declare int, and they are still
    // expected to match. A lookup is thus looser than overrides(), for which these two types
    // differ.
    OwnedParameters oneInt(params({{"x", typeOf<const int&>()}}));
    OwnedParameters oneString(params({{"x", typeOf<std::string>()}}));
    OwnedParameters none(params({}));

    EXPECT_EQ(tagOf(type.getMethod("onlyInBase", oneInt.list, false)), "none");
    EXPECT_EQ(tagOf(type.getMethod("onlyInBase", oneInt.list, true)), "Base::onlyInBase");
    // The name and the parameter list must both match; own methods come first.
    EXPECT_EQ(tagOf(type.getMethod("scale", oneInt.list, false)), "Child::scale(int)");
    EXPECT_EQ(tagOf(type.getMethod("scale", oneInt.list, true)), "Child::scale(int)");
    EXPECT_EQ(tagOf(type.getMethod("scale", oneString.list, true)), "none");
    // The name exists in Base but takes one parameter, so an empty list must not find it.
    EXPECT_EQ(tagOf(type.getMethod("onlyInBase", none.list, true)), "none");
    // Methods are stored under their unqualified name, so a search for the qualified one finds
    // nothing.
    EXPECT_EQ(tagOf(type.getMethod("Child::scale", oneInt.list, true)), "none");
}

// A breadth-first walk would meet Right, and with it Right::f, before it got to Top. Both the
// exact and the compatible lookup must give Top::f.
TEST(MethodLookup, InheritedSearchIsDepthFirst)
{
    const Type& bottom = *diamond().bottom;
    OwnedParameters none(params({}));
    // Top, reached through Left, comes before Right.
    EXPECT_EQ(tagOf(bottom.getMethod("f", none.list, true)), "Top::f");
    EXPECT_EQ(tagOf(bottom.getCompatibleMethod("f", ValueList(), true)), "Top::f");
}

TEST(MethodLookup, SecondaryMethodsAreListedButNeverSearched)
{
    Reflector<methodcase::Circle> circle("geometry::Circle", false);
    const Type& type = circle.getDescribedType();
    auto* primary = circle.addMethod(tagged(type, "area", params({}), "primary"));
    auto* secondary =
        circle.addMethod(tagged(type, "perimeter", params({}), "secondary"), Type::SECONDARY_FUNCTIONS);

    EXPECT_EQ(type.getMethods(Type::PRIMARY_FUNCTIONS), Type::MethodList{primary});
    EXPECT_EQ(type.getMethods(Type::SECONDARY_FUNCTIONS), Type::MethodList{secondary});
    // A category value that is neither of the named ones is expected to yield the secondary list.
    EXPECT_EQ(type.getMethods(static_cast<Type::FunctionCategory>(7)), Type::MethodList{secondary});

    OwnedParameters none(params({}));
    // An exact name and a matching empty parameter list are still not enough, since lookups
    // consider primary methods alone. Passing true for inheritance does not change that.
    EXPECT_EQ(type.getMethod("perimeter", none.list, true), nullptr);
    EXPECT_EQ(type.getCompatibleMethod("perimeter", ValueList(), true), nullptr);
    EXPECT_EQ(type.getCompatibleMethod("perimeter", ValueList(), false), nullptr);
}

// The best score wins, and position breaks ties. For pick with the int 5, the middle overload
// matches exactly with b filled by its default, and beats both double overloads. With 5.0 the two
// double overloads tie, so the earlier one is taken.
TEST(MethodLookup, CompatibleMethodByScoreThenPosition)
{
    const Type& type = *baseAndChild().child;
    const ValueList oneInt{Value(5)};
    const ValueList oneDouble{Value(5.0)};
    const struct
    {
        const char* name;
        // Refers to one of the two lists above, which must stay alive while the table is used.
        const ValueList& arguments;
        bool inherit;
        const char* chosen;
    } cases[] = {
        // Equal scores: the type's own method comes first in the flattened list.
        {"scale", oneInt, true, "Child::scale(int)"},
        {"scale", oneInt, false, "Child::scale(int)"},
        // The base's exact (int) beats the own (double), but only when inheriting.
        {"grow", oneInt, true, "Base::grow(int)"},
        {"grow", oneInt, false, "Child::grow(double)"},
        {"onlyInBase", oneInt, true, "Base::onlyInBase"},
        {"onlyInBase", oneInt, false, "none"},
        {"pick", oneInt, false, "pick(int, int=1)"},
        {"pick", oneDouble, false, "first pick(double)"},
        {"pick", oneDouble, true, "first pick(double)"},
        {"missing", oneInt, true, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagOf(type.getCompatibleMethod(c.name, c.arguments, c.inherit)), c.chosen)
            << c.name << " inherit " << c.inherit;
}

// The handlers note their form and the addresses they were given. This shows that the constness of
// the caller's Value selects the form, and that the instance and the argument list arrive as the
// same objects.
TEST(MethodInvocation, InvokeMethodUsesTheInstanceFormOfTheCaller)
{
    Reflector<methodcase::Circle> circle("geometry::Circle", false);
    const Type& type = circle.getDescribedType();
    std::vector<std::string> calls;
    const Value* seenInstance = nullptr;
    const ValueList* seenArguments = nullptr;

    MethodBehaviour behaviour;
    // Not expected to run. If it did, its "none" entry would upset the final comparison of the
    // calls.
    behaviour.withoutInstance = [&](ValueList&) {
        calls.push_back("none");
        return Value();
    };
    behaviour.onInstance = [&](Value& self, ValueList& arguments) {
        calls.push_back("modifiable");
        seenInstance = &self;
        seenArguments = &arguments;
        return Value(std::string("modifiable"));
    };
    behaviour.onConstInstance = [&](const Value& self, ValueList& arguments) {
        calls.push_back("const");
        seenInstance = &self;
        seenArguments = &arguments;
        return Value(std::string("const"));
    };
    circle.addMethod(new FixtureMethod("geometry::Circle::resize", type, typeOf<std::string>(),
                                       params({{"factor", typeOf<double>()}}), behaviour));

    Value instance(methodcase::Circle{});
    // An int for a double parameter: the method must be found through a conversion, yet the
    // handler still receives this very list.
    ValueList arguments{Value(2)};
    EXPECT_EQ(extract<std::string>(type.invokeMethod("resize", instance, arguments, false)), "modifiable");
    EXPECT_EQ(seenInstance, &instance);
    EXPECT_EQ(seenArguments, &arguments);

    const Value& constInstance = instance;
    EXPECT_EQ(extract<std::string>(type.invokeMethod("resize", constInstance, arguments, false)), "const");
    EXPECT_EQ(seenInstance, &instance);
    EXPECT_EQ(seenArguments, &arguments);
    // Checks the number of calls too: one per invocation, with no form tried and then abandoned
    // for another.
    EXPECT_EQ(calls, (std::vector<std::string>{"modifiable", "const"}));
}

// Two overloads of get fit equally well, and the first lacks the form that a const instance needs.
// If constness or static membership influenced the choice, the second would be called and return
// 2. The expected exception shows that the selection ends before the form is looked at.
TEST(MethodInvocation, ConstnessPlaysNoPartInTheChoice)
{
    Reflector<methodcase::Circle> circle("geometry::Circle", false);
    const Type& type = circle.getDescribedType();
    MethodBehaviour staticNonConst;
    staticNonConst.staticMember = true;
    staticNonConst.onInstance = [](Value&, ValueList&) { return Value(1); };
    circle.addMethod(tagged(type, "get", params({}), "static", staticNonConst));
    MethodBehaviour constMember;
    constMember.constQualified = true;
    constMember.onConstInstance = [](const Value&, ValueList&) { return Value(2); };
    circle.addMethod(tagged(type, "get", params({}), "const", constMember));

    const Value instance(methodcase::Circle{});
    ValueList arguments;
    // The first method is chosen and has no const-instance form.
    EXPECT_THROW(type.invokeMethod("get", instance, arguments, false), InvokeNotImplementedException);
}

TEST(MethodInvocation, InvokeMethodFindsBaseMethodsOnlyWhenInheriting)
{
    const Type& type = *baseAndChild().child;
    // The instance holds a Child although the method belongs to Base. The search starts from the
    // Child type and reaches the method by inheritance.
    Value instance(methodcase::Child{});
    ValueList arguments{Value(1)};
    EXPECT_EQ(extract<std::string>(type.invokeMethod("onlyInBase", instance, arguments, true)), "from base");
    EXPECT_THROW(type.invokeMethod("onlyInBase", instance, arguments, false), MethodNotFoundException);
}

TEST(MethodInvocation, MethodNotFoundNamesTheUnqualifiedTypeName)
{
    Reflector<methodcase::Circle> circle("geometry::Circle", false);
    const Type& type = circle.getDescribedType();
    circle.addMethod(
        tagged(type, "geometry::Circle::resize", params({{"factor", typeOf<double>()}}), "resize"));
    // Makes sure the type name really is qualified. Otherwise the messages below, which say just
    // Circle, would prove nothing about dropping the qualification.
    ASSERT_EQ(type.getQualifiedName(), "geometry::Circle");

    Value instance(methodcase::Circle{});
    const Value& constInstance = instance;
    ValueList oneInt{Value(2)};
    ValueList none;
    // A Circle has no conversion to the double that resize takes, so the name and the count fit
    // but the argument does not.
    ValueList unconvertible{Value(methodcase::Circle{})};

    // Three ways to fail must give the same kind of message: an unknown name, too few arguments,
    // and an argument that cannot be converted. Some rows use the const form to cover the second
    // overload.
    const struct
    {
        const char* name;
        ValueList& arguments;
        bool constForm;
        const char* message;
    } cases[] = {
        {"radius", oneInt, false, "could not find a suitable method of name `radius' in class `Circle'"},
        {"radius", oneInt, true, "could not find a suitable method of name `radius' in class `Circle'"},
        {"resize", none, false, "could not find a suitable method of name `resize' in class `Circle'"},
        {"resize", unconvertible, true,
         "could not find a suitable method of name `resize' in class `Circle'"},
    };
    for (const auto& c : cases)
    {
        const auto invoke = [&] {
            if (c.constForm)
                type.invokeMethod(c.name, constInstance, c.arguments, true);
            else
                type.invokeMethod(c.name, instance, c.arguments, true);
        };
        EXPECT_EQ(messageOf<MethodNotFoundException>(invoke), c.message) << c.name;
    }
}

// Top is reachable from Bottom by two paths. A flat list repeats its methods for each path,
// whereas a map keyed by type can hold it only once.
TEST(MethodEnumeration, DiamondListsTheCommonBaseTwiceAndMapsItOnce)
{
    const Diamond& family = diamond();
    const Type& type = *family.bottom;

    // The list is appended to, not cleared.
    Type::MethodList all{nullptr};
    // The walk gives a type's own methods first and then each base in turn, with that base's own
    // bases before the next sibling: Bottom, Left, Top, Right, Top. The leading "none" is the null
    // entry that was there before the call.
    type.getAllMethods(all, Type::PRIMARY_FUNCTIONS);
    EXPECT_EQ(tagsOf(all), (std::vector<std::string>{"none", "Bottom::b", "Left::l", "Top::t", "Top::f",
                                                     "Right::f", "Right::r", "Top::t", "Top::f"}));
    Type::MethodList secondary;
    type.getAllMethods(secondary, Type::SECONDARY_FUNCTIONS);
    EXPECT_EQ(tagsOf(secondary), std::vector<std::string>{"Right::s"});

    const Type& unrelated = typeOf<int>();
    // Filled beforehand to tell replacing from appending. Top's two null entries must give way to
    // its two methods, and the entry for int, outside the hierarchy, must survive.
    Type::MethodsMap map;
    map[&unrelated] = Type::MethodList{nullptr};
    map[family.top] = Type::MethodList{nullptr, nullptr};
    type.getMethodsMap(map, Type::PRIMARY_FUNCTIONS);
    // The four types of the diamond plus the int entry put in above.
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map[&unrelated], Type::MethodList{nullptr});
    EXPECT_EQ(tagsOf(map[family.top]), (std::vector<std::string>{"Top::t", "Top::f"}));
    EXPECT_EQ(tagsOf(map[family.left]), std::vector<std::string>{"Left::l"});
    EXPECT_EQ(tagsOf(map[family.right]), (std::vector<std::string>{"Right::f", "Right::r"}));
    EXPECT_EQ(tagsOf(map[family.bottom]), std::vector<std::string>{"Bottom::b"});

    Type::MethodsMap secondaryMap;
    type.getMethodsMap(secondaryMap, Type::SECONDARY_FUNCTIONS);
    // Types without secondary methods still get an entry. The size has to be checked before the
    // lookups below, because operator[] would itself create an absent entry.
    EXPECT_EQ(secondaryMap.size(), 4u);
    EXPECT_EQ(tagsOf(secondaryMap[family.right]), std::vector<std::string>{"Right::s"});
    EXPECT_TRUE(secondaryMap[family.top].empty());
}

// Builds two chains up to Grand, whose two paint overloads carry markers 1 and 2. Finding id 1
// from Kid shows that the walk matched the parameter list and not merely the name.
TEST(MethodAttributes, InheritedThroughABaseThatDeclaresTheSameMethodOnly)
{
    Reflector<methodcase::Grand> grand("Grand", false);
    grand
        .addMethod(
            tagged(grand.getDescribedType(), "Grand::paint", params({{"a", typeOf<int>()}}), "Grand::paint"))
        ->addAttribute(new Marker(1));
    grand
        .addMethod(
            tagged(grand.getDescribedType(), "Grand::paint", params({{"a", typeOf<double>()}}), "other"))
        ->addAttribute(new Marker(2));

    Reflector<methodcase::Parent> parent("Parent", false);
    parent.addBaseType(grand.getDescribedType());
    // Carries no marker itself. It declares the same method, which is what lets the search
    // continue through Parent to Grand.
    parent.addMethod(
        tagged(parent.getDescribedType(), "Parent::paint", params({{"a", typeOf<int>()}}), "Parent::paint"));
    Reflector<methodcase::Kid> kid("Kid", false);
    kid.addBaseType(parent.getDescribedType());
    const MethodInfo* kidPaint = kid.addMethod(
        tagged(kid.getDescribedType(), "Kid::paint", params({{"a", typeOf<int>()}}), "Kid::paint"));

    Reflector<methodcase::Skipper> skipper("Skipper", false);
    skipper.addBaseType(grand.getDescribedType());
    Reflector<methodcase::SkipKid> skipKid("SkipKid", false);
    skipKid.addBaseType(skipper.getDescribedType());
    const MethodInfo* skipKidPaint = skipKid.addMethod(tagged(
        skipKid.getDescribedType(), "SkipKid::paint", params({{"a", typeOf<int>()}}), "SkipKid::paint"));

    EXPECT_EQ(kidPaint->getAttribute<Marker>(false), nullptr);
    // A fatal check, since the next line dereferences the result.
    ASSERT_NE(kidPaint->getAttribute<Marker>(true), nullptr);
    EXPECT_EQ(kidPaint->getAttribute<Marker>(true)->id, 1);
    // Skipper declares no paint(int), so the chain ends there.
    EXPECT_FALSE(skipKidPaint->isDefined<Marker>(true));
}

// Every lookup and invocation on an undefined type must throw with the type's name. The second
// half covers a defined type with an undefined base, where the outcome depends on whether the
// search gets as far as that base.
TEST(MethodLookup, UndefinedTypesThrow)
{
    const Type& undefined = typeOf<methodcase::NeverDescribed>();
    const std::string message = "type `methodcase::NeverDescribed' is declared but not defined";
    OwnedParameters none(params({}));
    ValueList arguments;
    // Holds an int, unrelated to the type being asked. The definition check must come first for
    // the expected message to appear.
    Value instance(1);
    Type::MethodList list;
    Type::MethodsMap map;

    EXPECT_EQ(notDefinedMessage([&] { undefined.getMethods(Type::PRIMARY_FUNCTIONS); }), message);
    EXPECT_EQ(notDefinedMessage([&] { undefined.getMethod("f", none.list, false); }), message);
    EXPECT_EQ(notDefinedMessage([&] { undefined.getAllMethods(list, Type::PRIMARY_FUNCTIONS); }), message);
    EXPECT_EQ(notDefinedMessage([&] { undefined.getMethodsMap(map, Type::PRIMARY_FUNCTIONS); }), message);
    EXPECT_EQ(notDefinedMessage([&] { undefined.getCompatibleMethod("f", arguments, false); }), message);
    EXPECT_EQ(notDefinedMessage([&] { undefined.invokeMethod("f", instance, arguments, false); }), message);
    EXPECT_EQ(notDefinedMessage([&] {
                  undefined.invokeMethod("f", static_cast<const Value&>(instance), arguments, false);
              }),
              message);

    // A defined type whose base is undefined fails only when a walk reaches the base.
    Reflector<methodcase::Orphaned> orphaned("Orphaned", false);
    orphaned.addBaseType(undefined);
    const MethodInfo* own = orphaned.addMethod(tagged(orphaned.getDescribedType(), "f", params({}), "own"));
    const Type& type = orphaned.getDescribedType();
    // The own method matches, so the search stops before it touches the undefined base. Asking for
    // g with inheritance, as below, has to go on and throws.
    EXPECT_EQ(type.getMethod("f", none.list, true), own);
    EXPECT_EQ(type.getMethod("g", none.list, false), nullptr);
    EXPECT_EQ(notDefinedMessage([&] { type.getMethod("g", none.list, true); }), message);
    // Unlike getMethod(), this throws even though the own f fits: candidates from the bases have
    // to be gathered before the scores can be compared. The last check shows the same call
    // succeeding without inheritance.
    EXPECT_EQ(notDefinedMessage([&] { type.getCompatibleMethod("f", arguments, true); }), message);
    EXPECT_EQ(notDefinedMessage([&] { type.getAllMethods(list, Type::PRIMARY_FUNCTIONS); }), message);
    EXPECT_EQ(notDefinedMessage([&] { type.getMethodsMap(map, Type::PRIMARY_FUNCTIONS); }), message);
    // The inherited attribute search visits the base as well, so it meets the same undefined type.
    EXPECT_EQ(notDefinedMessage([&] { own->isDefined<Marker>(true); }), message);
    EXPECT_EQ(tagOf(type.getCompatibleMethod("f", arguments, false)), "own");
}
