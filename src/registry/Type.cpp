#include <vlmKalidor/Type.h>

#include "members/MethodNameIndex.h"

#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>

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

Type::Type(const ExtendedTypeInfo& identity)
    : identity(identity), constFlag(false), abstractFlag(false), pointedType(nullptr),
      referencedType(nullptr), definedFlag(false), readerWriter(nullptr), comparator(nullptr)
{}

Type::~Type()
{
    reset();
}

Type& Type::operator=(const Type& other)
{
    if (this == &other)
        return *this;
    identity = other.identity;
    name = other.name;
    namespaceName = other.namespaceName;
    baseTypes = other.baseTypes;
    constFlag = other.constFlag;
    abstractFlag = other.abstractFlag;
    pointedType = other.pointedType;
    referencedType = other.referencedType;
    enumLabels = other.enumLabels;
    definedFlag = other.definedFlag;
    aliases = other.aliases;
    briefHelp = other.briefHelp;
    detailedHelp = other.detailedHelp;
    declaringFile = other.declaringFile;
    return *this;
}

bool Type::isDefined() const
{
    return definedFlag;
}

const std::string& Type::getName() const
{
    check_defined();
    return name;
}

const std::string& Type::getNamespace() const
{
    check_defined();
    return namespaceName;
}

std::string Type::getQualifiedName() const
{
    check_defined();
    std::string qualified;
    if (constFlag)
        qualified += "const ";
    if (!namespaceName.empty())
    {
        qualified += namespaceName;
        qualified += "::";
    }
    qualified += name;
    if (pointedType != nullptr)
        qualified += " *";
    else if (referencedType != nullptr)
        qualified += " &";
    return qualified;
}

int Type::getNumBaseTypes() const
{
    check_defined();
    return static_cast<int>(baseTypes.size());
}

const Type& Type::getBaseType(int i) const
{
    check_defined();
    if (i < 0 || static_cast<std::size_t>(i) >= baseTypes.size())
        throw std::out_of_range("Type::getBaseType: index out of range");
    return *baseTypes[static_cast<std::size_t>(i)];
}

const Type::TypeList& Type::getBaseTypeList() const
{
    check_defined();
    return baseTypes;
}

bool Type::isPointer() const
{
    check_defined();
    return pointedType != nullptr;
}

bool Type::isReference() const
{
    check_defined();
    return referencedType != nullptr;
}

bool Type::isConstPointer() const
{
    check_defined();
    return constFlag && pointedType != nullptr;
}

bool Type::isNonConstPointer() const
{
    check_defined();
    return !constFlag && pointedType != nullptr;
}

bool Type::isConstReference() const
{
    check_defined();
    return constFlag && referencedType != nullptr;
}

bool Type::isNonConstReference() const
{
    check_defined();
    return !constFlag && referencedType != nullptr;
}

const Type& Type::getPointedType() const
{
    check_defined();
    return pointedType != nullptr ? *pointedType : Reflection::type_void();
}

const Type& Type::getReferencedType() const
{
    check_defined();
    return referencedType != nullptr ? *referencedType : Reflection::type_void();
}

bool Type::isVoid() const
{
    return identity == extendedTypeOf<void>();
}

bool Type::isAbstract() const
{
    check_defined();
    return abstractFlag;
}

bool Type::isAtomic() const
{
    check_defined();
    return readerWriter != nullptr;
}

bool Type::isEnum() const
{
    check_defined();
    return !enumLabels.empty();
}

const Type::EnumLabelMap& Type::getEnumLabels() const
{
    check_defined();
    return enumLabels;
}

const ReaderWriter* Type::getReaderWriter() const
{
    check_defined();
    return readerWriter;
}

const Comparator* Type::getComparator() const
{
    check_defined();
    return comparator;
}

int Type::getNumAliases() const
{
    return static_cast<int>(aliases.size());
}

const std::string& Type::getAlias(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= aliases.size())
        throw std::out_of_range("Type::getAlias: index out of range");
    return aliases[static_cast<std::size_t>(i)];
}

bool Type::matchesName(const std::string& text) const
{
    return getQualifiedName() == text || std::find(aliases.begin(), aliases.end(), text) != aliases.end();
}

bool Type::isSubclassOf(const Type& base) const
{
    check_defined();
    for (const Type* candidate : baseTypes)
    {
        if (candidate->identity == base.identity || candidate->isSubclassOf(base))
            return true;
    }
    return false;
}

const std::string& Type::getDeclaringFile() const
{
    return declaringFile;
}

ExtendedTypeInfo Type::getExtendedTypeInfo() const
{
    return identity;
}

const std::string& Type::getBriefHelp() const
{
    return briefHelp;
}

const std::string& Type::getDetailedHelp() const
{
    return detailedHelp;
}

void Type::reset()
{
    deleteAll(properties);
    deleteAll(primaryMethods);
    deleteAll(secondaryMethods);
    deleteAll(primaryConstructors);
    deleteAll(secondaryConstructors);
    properties.clear();
    primaryMethods.clear();
    secondaryMethods.clear();
    primaryConstructors.clear();
    secondaryConstructors.clear();
    delete readerWriter;
    readerWriter = nullptr;
    delete comparator;
    comparator = nullptr;
    detail::MethodNameIndex::release(methodNameIndex);
}

void Type::forget() noexcept
{
    reset();
    releaseAttributes();
    name.clear();
    namespaceName.clear();
    baseTypes.clear();
    constFlag = false;
    abstractFlag = false;
    pointedType = nullptr;
    referencedType = nullptr;
    enumLabels.clear();
    definedFlag = false;
    aliases.clear();
    briefHelp.clear();
    detailedHelp.clear();
    declaringFile.clear();
}

void Type::getInheritedProviders(ProviderList& providers) const
{
    check_defined();
    providers.assign(baseTypes.begin(), baseTypes.end());
}

void Type::throwNotDefined() const
{
    throw TypeNotDefinedException(identity);
}

const Type::ConstructorList& Type::constructorList(FunctionCategory category) const
{
    return category == PRIMARY_FUNCTIONS ? primaryConstructors : secondaryConstructors;
}

const Type::MethodList& Type::methodList(FunctionCategory category) const
{
    return category == PRIMARY_FUNCTIONS ? primaryMethods : secondaryMethods;
}

} // namespace vlmKalidor
