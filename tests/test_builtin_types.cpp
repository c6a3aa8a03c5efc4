// The fundamental types the library registers while it loads. Nothing in
// this file registers or declares a type of its own, so the registry keeps
// exactly what the library's load left in it.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::messageOf;

namespace {

// Compares what the library registers at load time with a list written out here. The names below
// drive the expected registry contents, and a template helper checks the services and the pointer
// and reference types of one value type at a time. Other tests cover the converters, lookup by
// name, the special rules for void and the values createInstance makes. The expected totals hold
// only while nothing in the same process registers another type.
const char* const builtinValueNames[] = {"char",
                                         "wchar_t",
                                         "signed char",
                                         "unsigned char",
                                         "int",
                                         "unsigned int",
                                         "long int",
                                         "long long int",
                                         "unsigned long int",
                                         "unsigned long long int",
                                         "short int",
                                         "unsigned short int",
                                         "bool",
                                         "float",
                                         "double",
                                         "long double",
                                         "std::string",
                                         "std::wstring"};

/// The qualified names of every type the library registers.
std::multiset<std::string> expectedQualifiedNames()
{
    // void gets its two pointer types but no references, as C++ has none to void. A multiset keeps
    // duplicates, so a type registered twice under one name would show.
    std::multiset<std::string> names = {"void", "void *", "const void *"};
    // Each name gives five entries: "int" yields "int", "int *", "const int *", "int &" and "const
    // int &". With 18 names that is 90, and the three void entries make 93.
    for (const std::string name : builtinValueNames)
    {
        names.insert(name);
        names.insert(name + " *");
        names.insert("const " + name + " *");
        names.insert(name + " &");
        names.insert("const " + name + " &");
    }
    return names;
}

/// Checks what registering T with a streaming reader-writer RW left behind.
template <typename T, template <typename> class RW> void expectValueRegistration(const std::string& name)
{
    // A failed ASSERT below leaves only this function, so the caller goes on to the next type, and
    // the trace says which type failed.
    SCOPED_TRACE(name);
    const Type& type = Reflection::getType(name);
    // The name and the C++ type must lead to one Type object. Otherwise the checks below would
    // describe something else.
    ASSERT_EQ(&type, &typeOf<T>());
    EXPECT_TRUE(type.isDefined());
    EXPECT_FALSE(type.isAbstract());
    // dynamic_cast of a null pointer gives null, so this fails both for a missing reader-writer
    // and for one of the wrong class.
    EXPECT_NE(dynamic_cast<const RW<T>*>(type.getReaderWriter()), nullptr);
    EXPECT_NE(dynamic_cast<const PartialOrderComparator<T>*>(type.getComparator()), nullptr);
    const Type::ConstructorList& constructors = type.getConstructors(Type::PRIMARY_FUNCTIONS);
    ASSERT_EQ(constructors.size(), 1u);
    // The second pair of parentheses protects the comma in the template arguments from the macro.
    EXPECT_NE((dynamic_cast<const TypedConstructorInfo0<T, ValueInstanceCreator<T>>*>(constructors.front())),
              nullptr);
    EXPECT_TRUE(type.getConstructors(Type::SECONDARY_FUNCTIONS).empty());

    const Type& pointer = typeOf<T*>();
    EXPECT_TRUE(pointer.isNonConstPointer());
    EXPECT_EQ(&pointer.getPointedType(), &type);
    EXPECT_NE(dynamic_cast<const PtrReaderWriter<T*>*>(pointer.getReaderWriter()), nullptr);
    EXPECT_NE(dynamic_cast<const TotalOrderComparator<T*>*>(pointer.getComparator()), nullptr);
    ASSERT_EQ(pointer.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    // The pointer types use constructor classes nested in Reflector, one for T* and another for
    // const T*, so each is checked against its own.
    EXPECT_NE(dynamic_cast<const typename Reflector<T>::PtrConstructor*>(
                  pointer.getConstructors(Type::PRIMARY_FUNCTIONS).front()),
              nullptr);

    const Type& constPointer = typeOf<const T*>();
    EXPECT_TRUE(constPointer.isConstPointer());
    EXPECT_EQ(&constPointer.getPointedType(), &type);
    EXPECT_NE(dynamic_cast<const PtrReaderWriter<const T*>*>(constPointer.getReaderWriter()), nullptr);
    EXPECT_NE(dynamic_cast<const TotalOrderComparator<const T*>*>(constPointer.getComparator()), nullptr);
    ASSERT_EQ(constPointer.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    EXPECT_NE(dynamic_cast<const typename Reflector<T>::ConstPtrConstructor*>(
                  constPointer.getConstructors(Type::PRIMARY_FUNCTIONS).front()),
              nullptr);

    // A reference type only leads back to the type it refers to: it has no reader-writer, no
    // comparator and no constructor.
    for (const Type* reference : {&typeOf<T&>(), &typeOf<const T&>()})
    {
        EXPECT_TRUE(reference->isReference());
        EXPECT_EQ(&reference->getReferencedType(), &type);
        EXPECT_EQ(reference->getReaderWriter(), nullptr);
        EXPECT_EQ(reference->getComparator(), nullptr);
        EXPECT_TRUE(reference->getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    }
    // Kept out of the loop because it holds for const T& alone.
    EXPECT_TRUE(typeOf<const T&>().isConstReference());
}

} // namespace

// Checks the count first and then the exact set of names, so a missing type cannot be hidden by an
// unexpected one.
TEST(BuiltinTypes, RegistryHoldsExactlyTheBuiltinTypesAfterLoad)
{
    const Reflection::TypeMap& types = Reflection::getTypes();
    EXPECT_EQ(types.size(), 93u);

    std::multiset<std::string> names;
    for (const auto& entry : types)
    {
        // Stops at an entry that was declared but never defined, and displayName still identifies
        // it in the message.
        ASSERT_TRUE(entry.second->isDefined()) << entry.first.displayName();
        EXPECT_EQ(entry.second->getNumAliases(), 0) << entry.first.displayName();
        names.insert(entry.second->getQualifiedName());
    }
    EXPECT_EQ(names, expectedQualifiedNames());
}

// Tries every ordered pair of registered types, 93 times 93 or 8649 lookups, so a converter and
// its reverse count separately.
TEST(BuiltinTypes, RegistryHoldsExactlyTheBuiltinConvertersAfterLoad)
{
    const Reflection::TypeMap& types = Reflection::getTypes();
    int converters = 0;
    for (const auto& source : types)
    {
        for (const auto& dest : types)
        {
            const Converter* converter = Reflection::getConverter(*source.second, *dest.second);
            // Most pairs have no converter, and null is the normal answer for them.
            if (converter == nullptr)
                continue;
            ++converters;
            // Only reinterpreting converters are expected, so a static one, say between two number
            // types, would fail here.
            EXPECT_EQ(converter->castType(), CAST_REINTERPRET)
                << source.second->getQualifiedName() << " -> " << dest.second->getQualifiedName();
        }
    }
    EXPECT_EQ(converters, 108);
}

TEST(BuiltinTypes, EachValueTypeHasItsServicesAndDerivedTypes)
{
    // The second template argument names the expected reader-writer. Only wchar_t and std::wstring
    // use the wide one.
    expectValueRegistration<char, StdReaderWriter>("char");
    expectValueRegistration<wchar_t, StdWReaderWriter>("wchar_t");
    expectValueRegistration<signed char, StdReaderWriter>("signed char");
    expectValueRegistration<unsigned char, StdReaderWriter>("unsigned char");
    expectValueRegistration<int, StdReaderWriter>("int");
    expectValueRegistration<unsigned int, StdReaderWriter>("unsigned int");
    // The registered spelling is "long int", although the C++ type is written long.
    expectValueRegistration<long, StdReaderWriter>("long int");
    expectValueRegistration<long long, StdReaderWriter>("long long int");
    expectValueRegistration<unsigned long, StdReaderWriter>("unsigned long int");
    expectValueRegistration<unsigned long long, StdReaderWriter>("unsigned long long int");
    expectValueRegistration<short, StdReaderWriter>("short int");
    expectValueRegistration<unsigned short, StdReaderWriter>("unsigned short int");
    expectValueRegistration<bool, StdReaderWriter>("bool");
    expectValueRegistration<float, StdReaderWriter>("float");
    expectValueRegistration<double, StdReaderWriter>("double");
    expectValueRegistration<long double, StdReaderWriter>("long double");
    expectValueRegistration<std::string, StdReaderWriter>("std::string");
    expectValueRegistration<std::wstring, StdWReaderWriter>("std::wstring");
}

TEST(BuiltinTypes, NamesAreTheRegisteredOnesOnly)
{
    EXPECT_EQ(&Reflection::getType("long int"), &typeOf<long>());
    EXPECT_EQ(&Reflection::getType("unsigned short int"), &typeOf<unsigned short>());
    EXPECT_EQ(&Reflection::getType("std::string"), &typeOf<std::string>());
    EXPECT_EQ(typeOf<std::string>().getNamespace(), "std");
    EXPECT_EQ(typeOf<std::string>().getName(), "string");
    EXPECT_EQ(typeOf<std::wstring>().getName(), "wstring");
    EXPECT_EQ(typeOf<long long>().getName(), "long long int");
    EXPECT_EQ(typeOf<long long>().getNamespace(), "");

    // Names match exactly, with no C++ synonyms and no tidying of spaces: "int*" fails because the
    // registered name is "int *". "void &" fails because no such type is registered, and the empty
    // string is refused like any other unknown name.
    for (const std::string name : {"long", "short", "unsigned", "string", "wstring", "int*", "void &", ""})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(messageOf<TypeNotFoundException>([&] { Reflection::getType(name); }),
                  "type `" + name + "' not found");
    }
}

// int and long have the same size on some platforms, as do double and long double on some, yet C++
// treats them as different types. Sharing an entry would make one name lead to the other's
// services.
TEST(BuiltinTypes, TypesOfEqualSizeStayDistinct)
{
    EXPECT_NE(&Reflection::getType("int"), &Reflection::getType("long int"));
    EXPECT_NE(&typeOf<int>(), &typeOf<long>());
    EXPECT_NE(&Reflection::getType("double"), &Reflection::getType("long double"));
    EXPECT_NE(&typeOf<double>(), &typeOf<long double>());
    EXPECT_NE(&typeOf<char>(), &typeOf<signed char>());
}

// void can be looked up but has no values, so it has no comparator or constructors and creating an
// instance throws. Its pointers are ordinary atomic types with a constructor each.
TEST(BuiltinTypes, VoidIsAbstractAndItsPointersMakeNullUntypedPointers)
{
    const Type& voidType = Reflection::getType("void");
    EXPECT_EQ(&voidType, &Reflection::type_void());
    EXPECT_TRUE(voidType.isVoid());
    EXPECT_TRUE(voidType.isAbstract());
    EXPECT_FALSE(voidType.isAtomic());
    EXPECT_EQ(voidType.getComparator(), nullptr);
    EXPECT_TRUE(voidType.getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_EQ(messageOf<TypeIsAbstractException>([&] { voidType.createInstance(); }),
              "cannot create instances of abstract type `void'");

    const std::pair<const char*, const Type*> pointers[] = {{"void *", &typeOf<void*>()},
                                                            {"const void *", &typeOf<const void*>()}};
    for (const auto& pointer : pointers)
    {
        SCOPED_TRACE(pointer.first);
        const Type& type = Reflection::getType(pointer.first);
        // Checks that the text name and the static type agree before anything else is read from
        // the type.
        ASSERT_EQ(&type, pointer.second);
        EXPECT_EQ(&type.getPointedType(), &voidType);
        EXPECT_TRUE(type.isAtomic());
        EXPECT_NE(type.getComparator(), nullptr);
        ASSERT_EQ(type.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);

        const Value made = type.createInstance();
        EXPECT_EQ(&made.getType(), &type);
        // A pointer to void does not count as typed, because it says nothing about the object
        // behind it. Being null is a separate question, asked next.
        EXPECT_FALSE(made.isTypedPointer());
        EXPECT_TRUE(made.isNullPointer());
    }
    EXPECT_EQ(extract<void*>(typeOf<void*>().createInstance()), nullptr);
    EXPECT_EQ(extract<const void*>(typeOf<const void*>().createInstance()), nullptr);
}

// Creates each value type by name and compares the result with the zero, false or empty value C++
// gives it.
TEST(BuiltinTypes, CreateInstanceGivesTheValueInitialisedValue)
{
    // Each literal must have exactly the type under test, hence 0u, 0L and 0ULL. The short and
    // narrow character types have no literal suffix and need a cast.
    const std::pair<const char*, Value> cases[] = {
        {"char", Value(char())},
        {"wchar_t", Value(wchar_t())},
        {"signed char", Value(static_cast<signed char>(0))},
        {"unsigned char", Value(static_cast<unsigned char>(0))},
        {"int", Value(0)},
        {"unsigned int", Value(0u)},
        {"long int", Value(0L)},
        {"long long int", Value(0LL)},
        {"unsigned long int", Value(0UL)},
        {"unsigned long long int", Value(0ULL)},
        {"short int", Value(static_cast<short>(0))},
        {"unsigned short int", Value(static_cast<unsigned short>(0))},
        {"bool", Value(false)},
        {"float", Value(0.0f)},
        {"double", Value(0.0)},
        {"long double", Value(0.0L)},
        {"std::string", Value(std::string())},
        {"std::wstring", Value(std::wstring())},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        const Value made = Reflection::getType(c.first).createInstance();
        // The type is checked first, so that a zero of the wrong type cannot be accepted merely
        // because the values compare equal.
        ASSERT_EQ(&made.getType(), &c.second.getType());
        EXPECT_TRUE(made == c.second);
    }
    // These three read the result back as a plain C++ value, without going through Value's own
    // comparison.
    EXPECT_EQ(extract<unsigned short>(Reflection::getType("unsigned short int").createInstance()), 0);
    EXPECT_EQ(extract<std::wstring>(Reflection::getType("std::wstring").createInstance()), L"");
    EXPECT_EQ(extract<bool>(Reflection::getType("bool").createInstance()), false);
}

// Checks the names in both directions: the type gives the name, and looking that name up gives the
// same type object.
TEST(BuiltinTypes, DerivedTypesCarryTheQualifiedNamesOfTheirType)
{
    const std::pair<const Type*, const char*> cases[] = {
        {&typeOf<int>(), "int"},
        {&typeOf<int*>(), "int *"},
        {&typeOf<const int*>(), "const int *"},
        {&typeOf<int&>(), "int &"},
        {&typeOf<const int&>(), "const int &"},
        {&typeOf<std::string>(), "std::string"},
        {&typeOf<std::string*>(), "std::string *"},
        {&typeOf<const std::string*>(), "const std::string *"},
        {&typeOf<std::string&>(), "std::string &"},
        {&typeOf<const std::string&>(), "const std::string &"},
        {&typeOf<void>(), "void"},
        {&typeOf<void*>(), "void *"},
        {&typeOf<const void*>(), "const void *"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(c.first->getQualifiedName(), c.second);
        // getType has to find the derived types under these full names too, with a space before
        // the star or ampersand.
        EXPECT_EQ(&Reflection::getType(std::string(c.second)), c.first);
    }
    // Only the qualified name carries const and the ampersand. For "const std::string &" the
    // namespace is still "std" and the plain name "string".
    EXPECT_EQ(typeOf<const std::string&>().getNamespace(), "std");
    EXPECT_EQ(typeOf<const std::string&>().getName(), "string");
}
