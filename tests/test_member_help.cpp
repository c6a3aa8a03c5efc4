// Help texts of registered members: given to each kind of member, given in
// part, replaced by a later call (with empty texts too), and kept by copies
// of a descriptor.

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using namespace vlmKalidor;

namespace helpcase {

// The tests read only the descriptors of these members. No Lamp is built and no member is called,
// so the bodies have no effect on the results.
struct Lamp
{
    Lamp() = default;
    explicit Lamp(int watts) : watts(watts) {}
    int watts = 0;
    int brightness() const { return watts * 10; }
    void dim() {}
    void flicker() {}
};

} // namespace helpcase

namespace {

// Registers Lamp while the namespace-scope objects are initialised, before the tests look it up by
// name. Each help call applies to the member registered just before it in the chain.
const ObjectReflector<helpcase::Lamp> lamp("helpcase::Lamp", [](ObjectBuilder<helpcase::Lamp>& r) {
    // Left without a help call, to show that both texts are then empty.
    r.constructor<>();
    r.constructor<int>({"watts"}).help("a lamp of so many watts", "");
    // An empty brief text beside a detailed one: the two are stored independently.
    r.property("watts", &helpcase::Lamp::watts).help("", "the power it draws");
    r.method("brightness", &helpcase::Lamp::brightness).help("how bright", "ten lumen per watt");
    // The second call replaces the brief text "dims it" and supplies the detailed text that the
    // first left out.
    r.method("dim", &helpcase::Lamp::dim).help("dims it").help("dims it a little", "in steps");
    // Empty texts replace earlier ones too; they do not mean "keep what is there".
    r.method("flicker", &helpcase::Lamp::flicker).help("flickers", "now and then").help("", "");
});

const Type& lampType()
{
    return Reflection::getType("helpcase::Lamp");
}

std::pair<std::string, std::string> helpOf(const MethodInfo& method)
{
    return {method.getBriefHelp(), method.getDetailedHelp()};
}

// Returns a pointer to the registry's own descriptor, or null if no method has that name, so
// callers check it before use.
const MethodInfo* methodOf(const std::string& name)
{
    for (const MethodInfo* method : lampType().getMethods(Type::PRIMARY_FUNCTIONS))
    {
        if (method->getName() == name)
            return method;
    }
    return nullptr;
}

/// A descriptor made by hand, with help texts given to its constructor.
struct PlainMethod final : MethodInfo
{
    using MethodInfo::MethodInfo;
    // Fixed answers, since the test of copies reads only the help texts.
    bool isConstQualified() const override { return false; }
    bool isStaticMember() const override { return false; }
};

} // namespace

TEST(MemberHelp, EachMemberKeepsTheTextsItsLastHelpCallGave)
{
    using Texts = std::pair<std::string, std::string>;
    const struct
    {
        const char* method;
        Texts help;
    } cases[] = {
        {"brightness", {"how bright", "ten lumen per watt"}},
        {"dim", {"dims it a little", "in steps"}},
        {"flicker", {"", ""}},
    };
    for (const auto& entry : cases)
    {
        const MethodInfo* method = methodOf(entry.method);
        // Stops the test before a null pointer is dereferenced below, and names the method that is
        // missing.
        ASSERT_NE(method, nullptr) << entry.method;
        EXPECT_EQ(helpOf(*method), entry.help) << entry.method;
    }

    const Type::ConstructorList& constructors = lampType().getConstructors(Type::PRIMARY_FUNCTIONS);
    // The size is asserted before the list is indexed. Position 0 is the default constructor and
    // position 1 the one taking watts, in the order of registration.
    ASSERT_EQ(constructors.size(), 2u);
    EXPECT_EQ(constructors[0]->getBriefHelp(), "");
    EXPECT_EQ(constructors[0]->getDetailedHelp(), "");
    EXPECT_EQ(constructors[1]->getBriefHelp(), "a lamp of so many watts");
    EXPECT_EQ(constructors[1]->getDetailedHelp(), "");

    ASSERT_EQ(lampType().getProperties().size(), 1u);
    const PropertyInfo* watts = lampType().getProperties()[0];
    EXPECT_EQ(watts->getBriefHelp(), "");
    EXPECT_EQ(watts->getDetailedHelp(), "the power it draws");
    // The help given to a property stays with the property; the descriptor of its getter has empty
    // texts of its own.
    EXPECT_EQ(helpOf(*watts->getGetMethod()), (Texts{"", ""}));
}

TEST(MemberHelp, ACopyOfADescriptorKeepsTheTextsAfterTheOriginalIsGone)
{
    auto method = std::make_unique<PlainMethod>("plain", lampType(), typeOf<void>(), ParameterList(), "brief",
                                                "detailed");
    const PlainMethod copiedMethod(*method);
    // Destroying the original before reading the copy shows that the copy holds the texts itself
    // and does not refer back to the original.
    method.reset();
    EXPECT_EQ(helpOf(copiedMethod), (std::pair<std::string, std::string>{"brief", "detailed"}));

    // The getter is copiedMethod, which lives until the end of the test, because the original
    // method is already gone. There is no setter.
    auto property = std::make_unique<PropertyInfo>(lampType(), typeOf<int>(), "copied", &copiedMethod,
                                                   nullptr, "property brief", "");
    const PropertyInfo copiedProperty(*property);
    property.reset();
    EXPECT_EQ(copiedProperty.getBriefHelp(), "property brief");
    EXPECT_EQ(copiedProperty.getDetailedHelp(), "");
}

// The builder's texts live in the descriptor itself, so a copy made as a
// plain PropertyInfo has them too.
TEST(MemberHelp, APlainCopyOfARegisteredPropertyKeepsTheBuildersTexts)
{
    // Copying into a plain PropertyInfo drops whatever a derived descriptor class would add, so
    // texts kept there would be lost. at() throws if the list is empty.
    const PropertyInfo copied(*lampType().getProperties().at(0));
    EXPECT_EQ(copied.getBriefHelp(), "");
    EXPECT_EQ(copied.getDetailedHelp(), "the power it draws");
}
