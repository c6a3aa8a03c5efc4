/*
 * Holds what is known of one reflected type: an identity, a defined flag and a TypeState with the
 * rest. Getters that depend on the description call check_defined first, while identity, aliases,
 * help and declaring file can be read from a type that is merely declared. The type owns its
 * members, reader-writer and comparator, which reset deletes; base, pointed and referenced types
 * are only pointed at. Secondary methods may still lack put-off property accessors, which
 * methodList has made on first request.
 */
#include <vlmKalidor/Type.h>

#include "registry/MethodNameIndex.h"
#include "registry/TypeState.h"

#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace vlmKalidor {

namespace {

template <typename Item> void deleteAll(const std::vector<const Item*>& items)
{
    for (const Item* item : items)
        delete item;
}

} // namespace

namespace detail {

// The local static is initialised once even if several threads arrive together, and callers share
// the one empty object.
const TypeDetails& TypeDetails::none()
{
    static const TypeDetails empty;
    return empty;
}

} // namespace detail

// A new type is only declared: its state is empty and definedFlag stays false until an edit sets
// it.
Type::Type(const ExtendedTypeInfo& identity)
    : identity(identity), definedFlag(false), state(new detail::TypeState())
{}

Type::~Type()
{
    // Must come before the state is deleted, as reset finds the owned objects through it.
    reset();
    delete state;
}

// Copies the description only. Properties, methods, constructors, reader-writer and comparator
// stay as this type had them; sharing them would make both types delete the same objects.
Type& Type::operator=(const Type& other)
{
    if (this == &other)
        return *this;
    identity = other.identity;
    state->name = other.state->name;
    state->namespaceName = other.state->namespaceName;
    state->baseTypes = other.state->baseTypes;
    state->constFlag = other.state->constFlag;
    state->abstractFlag = other.state->abstractFlag;
    state->pointedType = other.state->pointedType;
    state->referencedType = other.state->referencedType;
    definedFlag = other.definedFlag;
    // The details, but not the members, which each type owns.
    if (state->details || other.state->details)
    {
        // Reached also when only this type has details, so that its old labels, aliases and help
        // are replaced rather than kept.
        const detail::TypeDetails& theirs = other.state->readDetails();
        detail::TypeDetails& mine = state->editDetails();
        mine.enumLabels = theirs.enumLabels;
        mine.aliases = theirs.aliases;
        mine.briefHelp = theirs.briefHelp;
        mine.detailedHelp = theirs.detailedHelp;
        mine.declaringFile = theirs.declaringFile;
    }
    return *this;
}

bool Type::isDefined() const
{
    return definedFlag;
}

const std::string& Type::getName() const
{
    check_defined();
    return state->name;
}

const std::string& Type::getNamespace() const
{
    check_defined();
    return state->namespaceName;
}

// Built anew on each call. With constFlag set, namespace `a`, name `B` and a pointed type, the
// result is `const a::B *`; with an empty namespace the `::` is left out too.
std::string Type::getQualifiedName() const
{
    check_defined();
    std::string qualified;
    if (state->constFlag)
        qualified += "const ";
    if (!state->namespaceName.empty())
    {
        qualified += state->namespaceName;
        qualified += "::";
    }
    qualified += state->name;
    if (state->pointedType != nullptr)
        qualified += " *";
    else if (state->referencedType != nullptr)
        qualified += " &";
    return qualified;
}

int Type::getNumBaseTypes() const
{
    check_defined();
    return static_cast<int>(state->baseTypes.size());
}

const Type& Type::getBaseType(int i) const
{
    check_defined();
    if (i < 0 || static_cast<std::size_t>(i) >= state->baseTypes.size())
        throw std::out_of_range("Type::getBaseType: index out of range");
    return *state->baseTypes[static_cast<std::size_t>(i)];
}

const Type::TypeList& Type::getBaseTypeList() const
{
    check_defined();
    return state->baseTypes;
}

bool Type::isPointer() const
{
    check_defined();
    return state->pointedType != nullptr;
}

bool Type::isReference() const
{
    check_defined();
    return state->referencedType != nullptr;
}

bool Type::isConstPointer() const
{
    check_defined();
    // On a pointer type constFlag speaks of the pointee: definePointer sets it for a pointer to
    // const, not for a pointer that is itself const.
    return state->constFlag && state->pointedType != nullptr;
}

bool Type::isNonConstPointer() const
{
    check_defined();
    return !state->constFlag && state->pointedType != nullptr;
}

bool Type::isConstReference() const
{
    check_defined();
    return state->constFlag && state->referencedType != nullptr;
}

bool Type::isNonConstReference() const
{
    check_defined();
    return !state->constFlag && state->referencedType != nullptr;
}

// A type that is no pointer answers void instead of throwing, so isPointer is needed to tell it
// from a pointer to void.
const Type& Type::getPointedType() const
{
    check_defined();
    return state->pointedType != nullptr ? *state->pointedType : Reflection::type_void();
}

const Type& Type::getReferencedType() const
{
    check_defined();
    return state->referencedType != nullptr ? *state->referencedType : Reflection::type_void();
}

// Compares identities without check_defined, so it also works on a type that is only declared.
bool Type::isVoid() const
{
    return identity == extendedTypeOf<void>();
}

bool Type::isAbstract() const
{
    check_defined();
    return state->abstractFlag;
}

bool Type::isAtomic() const
{
    check_defined();
    return state->readerWriter != nullptr;
}

// An enumeration counts as one only once a label has been added.
bool Type::isEnum() const
{
    check_defined();
    return !state->readDetails().enumLabels.empty();
}

const Type::EnumLabelMap& Type::getEnumLabels() const
{
    check_defined();
    return state->readDetails().enumLabels;
}

const ReaderWriter* Type::getReaderWriter() const
{
    check_defined();
    return state->readerWriter;
}

const Comparator* Type::getComparator() const
{
    check_defined();
    return state->comparator;
}

// No check_defined here: TypeNameIndex reads the aliases of undefined types as well.
int Type::getNumAliases() const
{
    return static_cast<int>(state->readDetails().aliases.size());
}

const std::string& Type::getAlias(int i) const
{
    const std::vector<std::string>& aliases = state->readDetails().aliases;
    if (i < 0 || static_cast<std::size_t>(i) >= aliases.size())
        throw std::out_of_range("Type::getAlias: index out of range");
    return aliases[static_cast<std::size_t>(i)];
}

// getQualifiedName runs first and checks that the type is defined, so an alias cannot match on an
// undefined type.
bool Type::matchesName(const std::string& text) const
{
    const std::vector<std::string>& aliases = state->readDetails().aliases;
    return getQualifiedName() == text || std::find(aliases.begin(), aliases.end(), text) != aliases.end();
}

// Searches depth first and leaves out the type itself. If C has base B and B has base A, C asked
// about A finds B different, then asks B, which finds A. The recursion ends because addBaseType
// refuses cycles.
bool Type::isSubclassOf(const Type& base) const
{
    check_defined();
    for (const Type* candidate : state->baseTypes)
    {
        if (candidate->identity == base.identity || candidate->isSubclassOf(base))
            return true;
    }
    return false;
}

const std::string& Type::getDeclaringFile() const
{
    return state->readDetails().declaringFile;
}

ExtendedTypeInfo Type::getExtendedTypeInfo() const
{
    return identity;
}

const std::string& Type::getBriefHelp() const
{
    return state->readDetails().briefHelp;
}

const std::string& Type::getDetailedHelp() const
{
    return state->readDetails().detailedHelp;
}

// Deletes what the type owns but leaves names, base types, flags and aliases, which forget clears.
// The lists are emptied and the pointers nulled, so a second call, such as the destructor's after
// forget, deletes nothing twice.
void Type::reset()
{
    detail::TypeDetails* details = state->details.get();
    deleteAll(state->properties);
    deleteAll(state->primaryMethods);
    deleteAll(state->secondaryMethods);
    deleteAll(state->primaryConstructors);
    if (details != nullptr)
        deleteAll(details->secondaryConstructors);
    state->properties.clear();
    state->primaryMethods.clear();
    state->secondaryMethods.clear();
    state->accessorsPutOff.store(false, std::memory_order_relaxed);
    // A count left over would shift the slots of properties added later: with 1 pair left and no
    // secondary methods, the next getter would get slot 2 instead of 0.
    state->putOffAccessorPairs = 0;
    state->primaryConstructors.clear();
    if (details != nullptr)
        details->secondaryConstructors.clear();
    delete state->readerWriter;
    state->readerWriter = nullptr;
    delete state->comparator;
    state->comparator = nullptr;
    detail::MethodNameIndex::release(state->methodNameIndex);
}

// Puts the type back to declared. The object and its identity stay, so pointers to it from the
// type map or other types' base lists remain valid.
void Type::forget() noexcept
{
    reset();
    releaseAttributes();
    state->name.clear();
    state->namespaceName.clear();
    state->baseTypes.clear();
    state->constFlag = false;
    state->abstractFlag = false;
    state->pointedType = nullptr;
    state->referencedType = nullptr;
    definedFlag = false;
    // Comes after reset, which still reads the secondary constructors from the details.
    state->details.reset();
}

void Type::getInheritedProviders(ProviderList& providers) const
{
    check_defined();
    // Direct bases only, replacing whatever the caller's list held.
    providers.assign(state->baseTypes.begin(), state->baseTypes.end());
}

void Type::throwNotDefined() const
{
    // Reports the identity, since an undefined type may have no name.
    throw TypeNotDefinedException(identity);
}

const Type::ConstructorList& Type::constructorList(FunctionCategory category) const
{
    return category == PRIMARY_FUNCTIONS ? state->primaryConstructors
                                         : state->readDetails().secondaryConstructors;
}

const Type::MethodList& Type::methodList(FunctionCategory category) const
{
    if (category == PRIMARY_FUNCTIONS)
        return state->primaryMethods;
    // Pairs with the release store that ends makeAccessorMethods: a thread that reads false here
    // also sees the completed list and needs no lock. Primary methods return earlier, as accessors
    // go only into the secondary list.
    if (state->accessorsPutOff.load(std::memory_order_acquire))
        detail::TypeEditor::makeAccessorMethods(*this);
    return state->secondaryMethods;
}

} // namespace vlmKalidor
