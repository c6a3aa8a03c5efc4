/*
 * Gives tests writable references into a live type, and plain calls into private functions of the
 * registry and of Type. Field access starts at `edit`, which drops const, and ends in the type's
 * state, its details or the Type itself; a write takes effect at once and runs no registry code.
 * The references point into storage the type holds, so they must not outlive it. Because `details`
 * creates what it returns, even reading an alias or a help text through here can change the type.
 */
#ifndef VLMKALIDOR_TESTS_TYPEACCESS_H
#define VLMKALIDOR_TESTS_TYPEACCESS_H

// Reaches the private parts of the registry and of Type from tests, through
// the test interface of the registry's editor, which both befriend:
//
//   using Access = vlmKalidor::detail::TypeEditor::TestAccess;
//   Access::aliases(type).push_back("other name");
//
// It registers nothing by itself.

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include "registry/TypeState.h"

#include <memory>
#include <string>
#include <vector>

namespace vlmKalidor {

// Completes a nested struct that TypeEditor must already declare, so TypeEditor.h has to be
// included before this point.
struct detail::TypeEditor::TestAccess
{
    TestAccess() = delete;

    // The registry's private operations.
    static Type* registerType(const ExtendedTypeInfo& identity) { return Reflection::registerType(identity); }
    static Type* getOrRegisterType(const ExtendedTypeInfo& identity, bool replaceIfDefined)
    {
        return Reflection::getOrRegisterType(identity, replaceIfDefined);
    }
    static void registerConverter(const Type& source, const Type& dest, const Converter* converter)
    {
        Reflection::registerConverter(source, dest, converter);
    }

    /// A type outside the registry, for tests that assign or reset freely.
    static std::unique_ptr<Type> makeStandalone(const ExtendedTypeInfo& identity)
    {
        // Written with new because std::make_unique would call the constructor from its own scope,
        // without the access this struct has.
        return std::unique_ptr<Type>(new Type(identity));
    }

    // Writing through the result is defined only if the Type object itself was not created const,
    // as with those `makeStandalone` allocates.
    static Type& edit(const Type& type) { return const_cast<Type&>(type); }

    // The fields of a type, writable; asking for a detail makes the details.
    static detail::TypeDetails& details(const Type& type) { return edit(type).state->editDetails(); }
    static std::string& name(const Type& type) { return edit(type).state->name; }
    static std::string& namespaceName(const Type& type) { return edit(type).state->namespaceName; }
    static Type::TypeList& baseTypes(const Type& type) { return edit(type).state->baseTypes; }
    static bool& constFlag(const Type& type) { return edit(type).state->constFlag; }
    static bool& abstractFlag(const Type& type) { return edit(type).state->abstractFlag; }
    // A reference to the pointer: assigning picks another pointed type, while the type pointed to
    // stays const.
    static const Type*& pointedType(const Type& type) { return edit(type).state->pointedType; }
    static const Type*& referencedType(const Type& type) { return edit(type).state->referencedType; }
    static Type::ConstructorList& constructors(const Type& type, Type::FunctionCategory category)
    {
        // Secondary constructors live in the details and primary ones in the state, so only a
        // secondary request creates details. Both branches are lvalues, so the caller gets the
        // list itself and not a copy.
        return category == Type::PRIMARY_FUNCTIONS ? edit(type).state->primaryConstructors
                                                   : details(type).secondaryConstructors;
    }
    static Type::MethodList& methods(const Type& type, Type::FunctionCategory category)
    {
        return category == Type::PRIMARY_FUNCTIONS ? edit(type).state->primaryMethods
                                                   : edit(type).state->secondaryMethods;
    }
    static Type::PropertyList& properties(const Type& type) { return edit(type).state->properties; }
    static Type::EnumLabelMap& enumLabels(const Type& type) { return details(type).enumLabels; }
    static bool& definedFlag(const Type& type) { return edit(type).definedFlag; }
    // Assigning replaces the pointer only; the previous object is not deleted by it.
    static const ReaderWriter*& readerWriter(const Type& type) { return edit(type).state->readerWriter; }
    static const Comparator*& comparator(const Type& type) { return edit(type).state->comparator; }
    static std::vector<std::string>& aliases(const Type& type) { return details(type).aliases; }
    static std::string& briefHelp(const Type& type) { return details(type).briefHelp; }
    static std::string& detailedHelp(const Type& type) { return details(type).detailedHelp; }
    static std::string& declaringFile(const Type& type) { return details(type).declaringFile; }

    // Private helpers of Type.
    static const Type::ConstructorList& constructorList(const Type& type, Type::FunctionCategory category)
    {
        return type.constructorList(category);
    }
    static const Type::MethodList& methodList(const Type& type, Type::FunctionCategory category)
    {
        return type.methodList(category);
    }
    static void getInheritedProviders(const Type& type, CustomAttributeProvider::ProviderList& providers)
    {
        type.getInheritedProviders(providers);
    }
    // Returns nothing, so a test tells the outcome by whether the call throws.
    static void check_defined(const Type& type) { type.check_defined(); }
};

} // namespace vlmKalidor

#endif
