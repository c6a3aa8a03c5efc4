// The attribute carrier: search by exact class, along inherited providers
// depth first, on types through their base types, and the ownership of
// attributes shared between copies.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "Logged.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::DerivedLoggedAttribute;
using testsupport::DestructionLog;
using testsupport::LoggedAttribute;
using testsupport::messageOf;
using testsupport::OtherLoggedAttribute;

namespace attribute_carrier_test {

// Shared by all tests here, so those that read it clear it first; carriers of earlier tests record
// their labels in it too. Attributes given to registered types may be destroyed only after the
// last test, which is why it has static storage.
DestructionLog destroyed;

/// A provider whose inherited providers are whatever the test sets.
class Carrier : public CustomAttributeProvider
{
public:
    Carrier() = default;
    explicit Carrier(ProviderList inherited) : inherited(std::move(inherited)) {}
    // Defaulted, so copying and assigning run the base class's own operations, which the ownership
    // tests are about.
    Carrier(const Carrier&) = default;
    Carrier& operator=(const Carrier&) = default;
    ~Carrier() override = default;

protected:
    // Assigns rather than appends, so whatever the caller's list held before is replaced.
    void getInheritedProviders(ProviderList& providers) const override { providers = inherited; }

private:
    // Pointers to carriers this one does not own. Each must outlive the searches made through it,
    // so the tests declare inherited carriers before the ones that name them.
    ProviderList inherited;
};

// Returns a bare pointer that must go to a carrier, which then owns it. Tests keep the pointer as
// well, to check that a search returns this very object.
LoggedAttribute* attribute(const std::string& label)
{
    return new LoggedAttribute(destroyed, label);
}

TEST(AttributeCarrier, AddAttributeChainsAndKeepsTheOrder)
{
    Carrier carrier;
    LoggedAttribute* first = attribute("chain first");
    LoggedAttribute* second = attribute("chain second");

    // The chain ends in a pointer to the carrier itself, so both additions went to the same
    // object.
    EXPECT_EQ(carrier.addAttribute(first)->addAttribute(second), &carrier);

    EXPECT_EQ(carrier.getCustomAttributes(), (CustomAttributeProvider::AttributeList{first, second}));
    // Selects the const overload; equal addresses show that both overloads give the one list and
    // not a copy.
    const Carrier& constCarrier = carrier;
    EXPECT_EQ(&constCarrier.getCustomAttributes(), &carrier.getCustomAttributes());
}

TEST(AttributeCarrier, TheFirstOfTwoAttributesOfOneClassIsFound)
{
    Carrier carrier;
    LoggedAttribute* first = attribute("first");
    // The attribute of another class goes in front, so the search has to pass over a mismatch
    // before it reaches the first of the two candidates.
    carrier.addAttribute(new OtherLoggedAttribute(destroyed, "other"))
        ->addAttribute(first)
        ->addAttribute(attribute("second"));

    EXPECT_EQ(carrier.getAttribute<LoggedAttribute>(false), first);
    EXPECT_TRUE(carrier.isDefined<LoggedAttribute>(false));
    EXPECT_TRUE(carrier.isDefined<OtherLoggedAttribute>(false));
}

TEST(AttributeCarrier, OnlyTheExactClassMatches)
{
    Carrier carrier;
    // Added alone at first: a search that accepted derived classes, as dynamic_cast does, would
    // return it for LoggedAttribute.
    DerivedLoggedAttribute* derived = new DerivedLoggedAttribute(destroyed, "derived");
    carrier.addAttribute(derived);

    EXPECT_EQ(carrier.getAttribute<LoggedAttribute>(false), nullptr);
    EXPECT_FALSE(carrier.isDefined<LoggedAttribute>(false));
    EXPECT_EQ(carrier.getAttribute<DerivedLoggedAttribute>(false), derived);

    LoggedAttribute* base = attribute("base after derived");
    carrier.addAttribute(base);
    // The derived attribute still stands in front, yet the exact match behind it is the one found.
    EXPECT_EQ(carrier.getAttribute<LoggedAttribute>(false), base);
}

TEST(AttributeCarrier, TheTypeOverloadsCompareTheLanguageTypeOnly)
{
    Carrier carrier;
    LoggedAttribute* held = attribute("by type");
    carrier.addAttribute(held);

    EXPECT_TRUE(carrier.isDefined(typeOf<LoggedAttribute>(), false));
    EXPECT_EQ(carrier.getAttribute(typeOf<LoggedAttribute>(), false), held);
    // The const reference type finds the same attribute as the plain class: qualifiers and
    // references play no part in the match.
    EXPECT_EQ(carrier.getAttribute(typeOf<const LoggedAttribute&>(), false), held);
    // Asking with inheritance widens the search to more providers, not to related classes, so
    // neither a class derived from the held one nor its base matches.
    EXPECT_FALSE(carrier.isDefined(typeOf<DerivedLoggedAttribute>(), true));
    EXPECT_EQ(carrier.getAttribute(typeOf<CustomAttribute>(), true), nullptr);
}

TEST(AttributeCarrier, OwnAttributesComeBeforeInheritedOnes)
{
    Carrier base;
    // Created and added before the carrier's own attribute, so the order of creation cannot
    // explain the result.
    base.addAttribute(attribute("inherited"));
    Carrier derived({&base});
    LoggedAttribute* own = attribute("own");
    derived.addAttribute(own);

    EXPECT_EQ(derived.getAttribute<LoggedAttribute>(true), own);
}

TEST(AttributeCarrier, InheritedProvidersAreSearchedDepthFirst)
{
    // The tree is derived -> first -> grand ("deep") and derived -> second ("shallow"). A search
    // level by level would meet "shallow" first; going depth first finishes the branch of `first`
    // and returns "deep".
    Carrier grand;
    LoggedAttribute* deep = attribute("deep");
    grand.addAttribute(deep);
    Carrier first({&grand});
    Carrier second;
    second.addAttribute(attribute("shallow"));
    Carrier derived({&first, &second});

    EXPECT_EQ(derived.getAttribute<LoggedAttribute>(false), nullptr);
    EXPECT_FALSE(derived.isDefined<LoggedAttribute>(false));
    EXPECT_EQ(derived.getAttribute<LoggedAttribute>(true), deep);
    EXPECT_TRUE(derived.isDefined<LoggedAttribute>(true));
    // No carrier has this class, so both branches are walked to the end and the result is null.
    EXPECT_EQ(derived.getAttribute<OtherLoggedAttribute>(true), nullptr);
}

TEST(AttributeCarrier, SearchesSkipANullEntryPushedIntoTheList)
{
    Carrier base;
    // The writable list accepts entries directly, null included, so searches have to check each
    // entry before looking at its class.
    base.getCustomAttributes().push_back(nullptr);
    LoggedAttribute* inherited = attribute("after a null in the base");
    base.addAttribute(inherited);
    Carrier derived({&base});
    derived.getCustomAttributes().push_back(nullptr);
    LoggedAttribute* own = attribute("after a null");
    derived.getCustomAttributes().push_back(own);

    EXPECT_EQ(derived.getAttribute<LoggedAttribute>(false), own);
    EXPECT_EQ(derived.getAttribute(typeOf<LoggedAttribute>(), false), own);
    EXPECT_TRUE(derived.isDefined<LoggedAttribute>(false));
    EXPECT_TRUE(derived.isDefined(typeOf<LoggedAttribute>(), false));
    // Nothing matches, so this search passes the null entries of both the carrier and its base.
    EXPECT_FALSE(derived.isDefined<OtherLoggedAttribute>(true));

    // Its own list holds just a null, which must not count as a find: without inheritance the
    // result is null, with it the search goes on to the base.
    Carrier nullOnly({&base});
    nullOnly.getCustomAttributes().push_back(nullptr);
    EXPECT_EQ(nullOnly.getAttribute<LoggedAttribute>(false), nullptr);
    EXPECT_FALSE(nullOnly.isDefined<LoggedAttribute>(false));
    EXPECT_EQ(nullOnly.getAttribute<LoggedAttribute>(true), inherited);
    EXPECT_TRUE(nullOnly.isDefined(typeOf<LoggedAttribute>(), true));
}

// Types carry attributes and inherit them through their base types.
struct Grand
{};
struct Parent
{};
struct Child
{};
struct BaseOne
{};
struct BaseTwo
{};
struct TwoBases
{};
// Gets no reflector; it is only named as a base of OnMissing, so it stays declared but not
// defined.
struct Missing
{};
struct OnMissing
{};

// Registers the types once for the whole suite and keeps the attributes' addresses, so that tests
// can check identity and not just the label.
struct TypeAttributes : testing::Test
{
    static const LoggedAttribute* grandAttribute;
    static const LoggedAttribute* firstBaseAttribute;

    static void SetUpTestSuite()
    {
        static ValueReflector<Grand> grand("attribute_carrier_test::Grand");
        auto* onGrand = attribute("grand");
        grand.addAttribute(onGrand);
        grandAttribute = onGrand;
        static ValueReflector<Parent> parent("attribute_carrier_test::Parent");
        // Parent has no attribute of its own, so a search from Child succeeds only if it goes on
        // through Parent to Grand.
        parent.addBaseType(typeOf<Grand>());
        static ValueReflector<Child> child("attribute_carrier_test::Child");
        child.addBaseType(typeOf<Parent>());

        static ValueReflector<BaseOne> one("attribute_carrier_test::BaseOne");
        auto* onFirst = attribute("first base");
        one.addAttribute(onFirst);
        firstBaseAttribute = onFirst;
        static ValueReflector<BaseTwo> two("attribute_carrier_test::BaseTwo");
        two.addAttribute(attribute("second base"));
        static ValueReflector<TwoBases> both("attribute_carrier_test::TwoBases");
        // The order of these two calls sets the order of the bases, and so which of the two
        // attributes of one class is found.
        both.addBaseType(typeOf<BaseOne>());
        both.addBaseType(typeOf<BaseTwo>());

        static ValueReflector<OnMissing> onMissing("attribute_carrier_test::OnMissing");
        // Adding an undefined base is accepted here; the failure comes only when an inherited
        // search walks to it.
        onMissing.addBaseType(typeOf<Missing>());
    }
};

// Null until SetUpTestSuite has run, which googletest does before the suite's first test.
const LoggedAttribute* TypeAttributes::grandAttribute = nullptr;
const LoggedAttribute* TypeAttributes::firstBaseAttribute = nullptr;

TEST_F(TypeAttributes, InheritanceReachesABaseOfABase)
{
    const Type& child = typeOf<Child>();
    // First without inheritance: Child holds nothing itself, so what the later searches find must
    // come from its bases.
    EXPECT_EQ(child.getAttribute<LoggedAttribute>(false), nullptr);
    EXPECT_FALSE(child.isDefined<LoggedAttribute>(false));
    EXPECT_EQ(child.getAttribute<LoggedAttribute>(true), grandAttribute);
    EXPECT_TRUE(child.isDefined<LoggedAttribute>(true));
    EXPECT_TRUE(child.isDefined(typeOf<LoggedAttribute>(), true));
    EXPECT_EQ(child.getAttribute(typeOf<LoggedAttribute>(), true), grandAttribute);
}

TEST_F(TypeAttributes, TheBaseListedFirstWins)
{
    EXPECT_EQ(typeOf<TwoBases>().getAttribute<LoggedAttribute>(true), firstBaseAttribute);
}

TEST_F(TypeAttributes, AnInheritedSearchNeedsDefinedTypes)
{
    // The text names the undefined base and not OnMissing, the type that was asked.
    const std::string missing = "type `attribute_carrier_test::Missing' is declared but not defined";
    EXPECT_EQ(
        messageOf<TypeNotDefinedException>([&] { typeOf<OnMissing>().isDefined<LoggedAttribute>(true); }),
        missing);
    // Without inheritance nothing is walked, so nothing fails.
    EXPECT_EQ(typeOf<OnMissing>().getAttribute<LoggedAttribute>(false), nullptr);
    // Even the undefined type itself can be asked this way.
    EXPECT_EQ(typeOf<Missing>().getAttribute<LoggedAttribute>(false), nullptr);
}

// Ownership.

TEST(AttributeOwnership, ACopySharesTheAttributesAndEachIsDeletedOnce)
{
    destroyed.clear();
    // Both carriers are on the heap so that the test decides when each is deleted and can look at
    // the log in between.
    auto* source = new Carrier();
    source->addAttribute(attribute("shared one"))->addAttribute(attribute("shared two"));
    auto* copy = new Carrier(*source);
    // The lists hold the same pointers: copying a carrier does not clone its attributes.
    EXPECT_EQ(copy->getCustomAttributes(), source->getCustomAttributes());

    delete source;
    // The copy still holds both attributes, so deleting the source must record nothing.
    EXPECT_TRUE(destroyed.labels().empty());
    EXPECT_EQ(copy->getAttribute<LoggedAttribute>(false)->getLabel(), "shared one");

    delete copy;
    // The last holder deletes them, in list order.
    EXPECT_EQ(destroyed.labels(), (std::vector<std::string>{"shared one", "shared two"}));
}

TEST(AttributeOwnership, AssignmentReplacesTheListAndReleasesWhatTheTargetHeld)
{
    destroyed.clear();
    {
        Carrier source;
        source.addAttribute(attribute("source"));
        Carrier target;
        target.addAttribute(attribute("replaced"));
        // A second holder of "replaced": the assignment below takes it from `target`, but it must
        // live on here, which is why the log is still empty afterwards.
        Carrier stillHolding(target);

        target = source;
        EXPECT_EQ(target.getCustomAttributes(), source.getCustomAttributes());
        EXPECT_TRUE(destroyed.labels().empty());

        Carrier lastHolder;
        lastHolder.addAttribute(attribute("last holder"));
        // No copy shares "last holder", so here the assignment itself must delete it, not the end
        // of the scope.
        lastHolder = source;
        EXPECT_EQ(destroyed.labels(), std::vector<std::string>{"last holder"});
    }
    // Three carriers shared "source" when the scope ended, yet it was deleted once.
    EXPECT_EQ(destroyed.count("source"), 1);
    EXPECT_EQ(destroyed.count("replaced"), 1);
    EXPECT_EQ(destroyed.count("last holder"), 1);
}

TEST(AttributeOwnership, SelfAssignmentKeepsTheAttributes)
{
    destroyed.clear();
    Carrier carrier;
    LoggedAttribute* held = attribute("self");
    carrier.addAttribute(held);
    Carrier& alias = carrier;

    // The carrier is the only holder of "self". Releasing the target's list before taking over the
    // source's would delete the very attribute that is to be kept.
    carrier = alias;

    EXPECT_EQ(carrier.getAttribute<LoggedAttribute>(false), held);
    EXPECT_TRUE(destroyed.labels().empty());
}

TEST(AttributeOwnership, EntriesPushedIntoTheListAreOwnedToo)
{
    destroyed.clear();
    {
        Carrier alone;
        // Bypasses addAttribute, so ownership has to be worked out from what the list contains and
        // not only from what addAttribute was given.
        alone.getCustomAttributes().push_back(attribute("pushed alone"));
    }
    EXPECT_EQ(destroyed.labels(), std::vector<std::string>{"pushed alone"});

    destroyed.clear();
    {
        Carrier source;
        source.getCustomAttributes().push_back(attribute("pushed then copied"));
        const Carrier copy(source);
        Carrier assigned;
        assigned = source;
        // Pushed after both copies were made, so only `source` lists it, while the earlier
        // attribute is listed by all three carriers. Each must still be deleted exactly once.
        source.getCustomAttributes().push_back(attribute("pushed after copying"));
    }
    EXPECT_EQ(destroyed.count("pushed then copied"), 1);
    EXPECT_EQ(destroyed.count("pushed after copying"), 1);
}

TEST(AttributeOwnership, DestructionFollowsTheListAndSkipsNullEntries)
{
    destroyed.clear();
    {
        Carrier carrier;
        // With the pushes below, the list becomes a, null, b, null, c: nulls arrive both through
        // addAttribute and directly.
        carrier.addAttribute(attribute("a"))->addAttribute(nullptr)->addAttribute(attribute("b"));
        carrier.getCustomAttributes().push_back(nullptr);
        carrier.getCustomAttributes().push_back(attribute("c"));
        // Declared last and so destroyed first, while `carrier` still holds everything; the three
        // labels are recorded when `carrier` goes.
        const Carrier copy(carrier);
        EXPECT_EQ(copy.getAttribute<LoggedAttribute>(false)->getLabel(), "a");
    }
    EXPECT_EQ(destroyed.labels(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(AttributeOwnership, OneObjectListedTwiceIsDeletedOnce)
{
    destroyed.clear();
    {
        Carrier carrier;
        LoggedAttribute* twice = attribute("twice");
        // With the push below, the object stands three times in this list and three times in the
        // copy's: six entries, one deletion. Counting entries as separate objects would delete it
        // repeatedly.
        carrier.addAttribute(twice)->addAttribute(twice);
        carrier.getCustomAttributes().push_back(twice);
        const Carrier copy(carrier);
    }
    EXPECT_EQ(destroyed.labels(), std::vector<std::string>{"twice"});
}

} // namespace attribute_carrier_test
