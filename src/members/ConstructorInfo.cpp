#include <vlmKalidor/ConstructorInfo.h>

#include <utility>

namespace vlmKalidor {

ConstructorInfo::ConstructorInfo(const Type& declaringType, const ParameterList& parameters,
                                 std::string briefHelp, std::string detailedHelp)
    : ConstructorInfo(declaringType, parameters, false, std::move(briefHelp), std::move(detailedHelp))
{}

ConstructorInfo::ConstructorInfo(const Type& declaringType, const ParameterList& parameters, bool isExplicit,
                                 std::string briefHelp, std::string detailedHelp)
    : fields(declaringType, parameters, std::move(briefHelp), std::move(detailedHelp)),
      explicitFlag(isExplicit)
{}

// The copy holds the same parameter objects; the shared ownership deletes
// them when the last descriptor holding them goes.
ConstructorInfo::ConstructorInfo(const ConstructorInfo& other) = default;

ConstructorInfo::~ConstructorInfo() = default;

const std::string& ConstructorInfo::getBriefHelp() const
{
    return fields.help.brief();
}

const std::string& ConstructorInfo::getDetailedHelp() const
{
    return fields.help.detailed();
}

Value ConstructorInfo::instantiateWithoutArguments() const
{
    ValueList noArguments;
    return instantiate(noArguments);
}

const Type& ConstructorInfo::getDeclaringType() const
{
    return *fields.declaringType;
}

bool ConstructorInfo::isExplicit() const
{
    return explicitFlag;
}

// A constructor inherits the attributes of the constructors with the same
// parameters in the direct base types.
void ConstructorInfo::getInheritedProviders(ProviderList& providers) const
{
    const int numBaseTypes = fields.declaringType->getNumBaseTypes();
    for (int i = 0; i < numBaseTypes; ++i)
    {
        if (const ConstructorInfo* inherited =
                fields.declaringType->getBaseType(i).getConstructor(fields.parameters))
            providers.push_back(inherited);
    }
}

} // namespace vlmKalidor
