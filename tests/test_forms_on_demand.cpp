// The pointer and reference forms of a registered class, and the shared
// pointer of a class held by pointer, are made when first needed: every way
// of reaching them must find them as they would be had they been made with
// the class.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "RegistrationFailure.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace vlmKalidor;
using fixture::typeOf;

namespace forms_on_demand_test {

// Each test registers its own classes, which nothing else asks for.
struct ByName
{};
struct SharedByName
{};
struct Listed
{};
struct SharedFirst
{};
struct DeclaredFirst
{};
struct Broken
{};
struct Converted
{};
struct ConstPassed
{};

/// Whether `types` holds `identity` as a defined type of that qualified name.
testing::AssertionResult listedAs(const Reflection::TypeMap& types, const ExtendedTypeInfo& identity,
                                  const std::string& name)
{
    // The map is searched by identity and the name is compared afterwards, so a type that is
    // present under a wrong name is told apart from one that is absent.
    const auto found = types.find(identity);
    if (found == types.end())
        return testing::AssertionFailure() << name << " is not listed";
    // This has to come after the test for end(), since it dereferences the iterator. Presence is
    // not enough: a type can be listed while it is merely declared.
    if (!found->second->isDefined())
        return testing::AssertionFailure() << name << " is listed undefined";
    if (found->second->getQualifiedName() != name)
        return testing::AssertionFailure() << "listed as " << found->second->getQualifiedName();
    return testing::AssertionSuccess();
}

TEST(FormsOnDemand, ANameLookupFindsFormsNothingHasAskedForYet)
{
    // Constructing the reflector is what registers the class; the variable is not used again.
    const ValueReflector<ByName> reflector("demand::ByName");

    // By name first: the identities are looked up only afterwards.
    const Type& pointer = Reflection::getType("demand::ByName *");
    const Type& constReference = Reflection::getType("const demand::ByName &");
    ASSERT_TRUE(pointer.isDefined());
    EXPECT_TRUE(pointer.isNonConstPointer());
    // Types are compared by address, because one identity must lead to one Type object. A pointer
    // form that described a second ByName would have the right name and still fail here.
    EXPECT_EQ(&pointer.getPointedType(), &typeOf<ByName>());
    // The lookup by identity comes after the one by name and must return the object already made,
    // not a new one.
    EXPECT_EQ(&pointer, &typeOf<ByName*>());
    EXPECT_EQ(pointer.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    ASSERT_TRUE(constReference.isDefined());
    EXPECT_TRUE(constReference.isConstReference());
    EXPECT_EQ(&constReference, &typeOf<const ByName&>());

    // This class goes through ObjectReflector, so it is the shared pointer to it that has to be
    // found by name.
    const ObjectReflector<SharedByName> shared("demand::SharedByName",
                                               [](ObjectBuilder<SharedByName>& r) { r.constructor<>(); });
    const Type& owner = Reflection::getType("std::shared_ptr<demand::SharedByName>");
    EXPECT_EQ(&owner, &typeOf<std::shared_ptr<SharedByName>>());
    EXPECT_TRUE(owner.isDefined());
}

TEST(FormsOnDemand, TheTypeListHoldsTheFormsAndTheSharedPointer)
{
    // The constructor line is the whole description; the forms and the shared pointer are not
    // mentioned in it and must come from the registration alone.
    const ObjectReflector<Listed> reflector("demand::Listed",
                                            [](ObjectBuilder<Listed>& r) { r.constructor<>(); });

    // Listed before any of them is looked up by identity or by name.
    const Reflection::TypeMap& types = Reflection::getTypes();
    using Shared = std::shared_ptr<Listed>;
    // The identities passed here are just keys for the map. Using typeOf instead would itself ask
    // for the form and hide a gap in the list.
    EXPECT_TRUE(listedAs(types, extendedTypeOf<Listed*>(), "demand::Listed *"));
    EXPECT_TRUE(listedAs(types, extendedTypeOf<const Listed*>(), "const demand::Listed *"));
    EXPECT_TRUE(listedAs(types, extendedTypeOf<Listed&>(), "demand::Listed &"));
    EXPECT_TRUE(listedAs(types, extendedTypeOf<const Listed&>(), "const demand::Listed &"));
    EXPECT_TRUE(listedAs(types, extendedTypeOf<Shared>(), "std::shared_ptr<demand::Listed>"));
    // The shared pointer is a type with forms of its own, so its pointer and const reference have
    // to be listed too.
    EXPECT_TRUE(listedAs(types, extendedTypeOf<Shared*>(), "std::shared_ptr<demand::Listed> *"));
    EXPECT_TRUE(listedAs(types, extendedTypeOf<const Shared&>(), "const std::shared_ptr<demand::Listed> &"));
}

TEST(FormsOnDemand, AFormOfTheSharedPointerAskedForFirstIsDescribed)
{
    const ObjectReflector<SharedFirst> reflector("demand::SharedFirst",
                                                 [](ObjectBuilder<SharedFirst>& r) { r.constructor<>(); });
    using Shared = std::shared_ptr<SharedFirst>;

    // The address of a shared pointer, before the shared pointer itself.
    const Type& ownerAddress = typeOf<Shared*>();
    // Asking for the address form must describe the shared pointer beneath it as well, since the
    // checks that follow start from its pointed type.
    ASSERT_TRUE(ownerAddress.isDefined());
    EXPECT_EQ(ownerAddress.getQualifiedName(), "std::shared_ptr<demand::SharedFirst> *");
    const Type& shared = ownerAddress.getPointedType();
    EXPECT_EQ(&shared, &typeOf<Shared>());
    ASSERT_TRUE(shared.isDefined());
    const auto* attribute = shared.getAttribute<SmartPointerAttribute>(false);
    // Stops the test on null, because the attribute is dereferenced next. The attribute links the
    // shared pointer back to the class it owns.
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(&attribute->getPointeeType(), &typeOf<SharedFirst>());

    Shared owner = std::make_shared<SharedFirst>();
    // Two routes to the same raw pointer: from the address of the shared pointer, then from the
    // shared pointer held in the Value. Both must give owner.get(), and owner keeps the object
    // alive during the comparison.
    EXPECT_EQ(extract<SharedFirst*>(Value(&owner).convertTo(typeOf<SharedFirst*>())), owner.get());
    EXPECT_EQ(extract<SharedFirst*>(Value(owner).convertTo(typeOf<SharedFirst*>())), owner.get());
}

TEST(FormsOnDemand, AFormDeclaredBeforeTheClassIsRegisteredIsDescribedByIt)
{
    // Asking before registration yields a declared but undefined type. The reference is kept to
    // see what registration does to that very object.
    const Type& declared = typeOf<DeclaredFirst*>();
    ASSERT_FALSE(declared.isDefined());

    const ValueReflector<DeclaredFirst> reflector("demand::DeclaredFirst");

    // Registration must fill in the existing Type instead of replacing it, or references taken
    // earlier would stay undefined for good.
    EXPECT_EQ(&typeOf<DeclaredFirst*>(), &declared);
    ASSERT_TRUE(declared.isDefined());
    EXPECT_EQ(&declared.getPointedType(), &typeOf<DeclaredFirst>());
    // The converters of the form have to arrive with its description, even though the form existed
    // before the class was registered.
    EXPECT_NE(Reflection::getConverter(declared, typeOf<void*>()), nullptr);
}

TEST(FormsOnDemand, AFailedRegistrationLeavesItsFormsDeclared)
{
    // The callback throws after it has already added a constructor, so there is something to undo.
    // The exception does not reach the test: it is recorded, with the registered name put in front
    // of its text.
    EXPECT_EQ(testsupport::registrationFailureOf([] {
                  const ObjectReflector<Broken> reflector("demand::Broken", [](ObjectBuilder<Broken>& r) {
                      r.constructor<>();
                      throw std::runtime_error("broken on purpose");
                  });
              }),
              "demand::Broken: broken on purpose");

    // As when the forms were made with the class: declared, undescribed.
    const Reflection::TypeMap& types = Reflection::getTypes();
    // The class and its four forms are searched in the map by identity, so the check does not
    // create what it looks for.
    for (const ExtendedTypeInfo& identity :
         {extendedTypeOf<Broken>(), extendedTypeOf<Broken*>(), extendedTypeOf<const Broken*>(),
          extendedTypeOf<Broken&>(), extendedTypeOf<const Broken&>()})
    {
        SCOPED_TRACE(identity.displayName());
        const auto found = types.find(identity);
        // They must still be listed: a failed registration takes back the description, not the
        // declaration. The next line dereferences the iterator, so absence has to end the test.
        ASSERT_NE(found, types.end());
        EXPECT_FALSE(found->second->isDefined());
    }
    // A converter left behind here would allow a cast to a class that has no description.
    EXPECT_EQ(Reflection::getConverter(typeOf<void*>(), typeOf<Broken*>()), nullptr);
}

TEST(FormsOnDemand, AValueHoldingAPointerNothingHasAskedForHasItsDescribedType)
{
    const ValueReflector<Converted> reflector("demand::Converted");

    Converted object;
    const Value pointer(&object);
    // Wrapping the pointer in a Value is the first mention of this form in the test, so the Value
    // itself has to bring about the description.
    ASSERT_TRUE(pointer.getType().isDefined());
    EXPECT_EQ(pointer.getType().getQualifiedName(), "demand::Converted *");
    const Converter* toVoid = Reflection::getConverter(pointer.getType(), typeOf<const void*>());
    ASSERT_NE(toVoid, nullptr);
    // The converted pointer must hold the same address, which shows that the converter found above
    // really works.
    EXPECT_EQ(extract<const void*>(toVoid->apply(pointer)), static_cast<const void*>(&object));
}

TEST(FormsOnDemand, AClassPointerAskedForConvertsToItsConstPointer)
{
    const ObjectReflector<ConstPassed> reflector("demand::ConstPassed",
                                                 [](ObjectBuilder<ConstPassed>& r) { r.constructor<>(); });

    ConverterList path;
    ASSERT_TRUE(Reflection::getConversionPath(typeOf<ConstPassed*>(), typeOf<const ConstPassed*>(), path));
    // One step means a direct conversion. A longer path would show that the pointer gets there
    // through some other type.
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path.front()->castType(), CAST_STATIC);
    ConstPassed object;
    // The same conversion carried out on a real object: adding const must not change the address.
    EXPECT_EQ(extract<const ConstPassed*>(Value(&object).convertTo(typeOf<const ConstPassed*>())), &object);
}

} // namespace forms_on_demand_test
