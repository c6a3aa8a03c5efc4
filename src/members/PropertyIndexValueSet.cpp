#include <vlmKalidor/PropertyInfo.h>

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>

#include <map>
#include <stdexcept>
#include <string>

namespace vlmKalidor {

namespace {

/// The IndexTypeAttribute in force for index `whichIndex`: the last one
/// added for it, subclasses included; null if there is none.
const IndexTypeAttribute* indexTypeAttributeFor(const PropertyInfo& property, int whichIndex)
{
    std::map<int, const IndexTypeAttribute*> byIndex;
    for (const CustomAttribute* attribute : property.getCustomAttributes())
    {
        if (const auto* indexType = dynamic_cast<const IndexTypeAttribute*>(attribute))
            byIndex[indexType->getWhichIndex()] = indexType;
    }
    const auto found = byIndex.find(whichIndex);
    return found != byIndex.end() ? found->second : nullptr;
}

} // namespace

// An index has a finite set of values when its type, or the type an
// IndexTypeAttribute names for it, is an enumeration; the values are the
// enumerators in ascending order.
void PropertyInfo::getIndexValueSet(int whichIndex, const Value& instance, ValueList& values) const
{
    if (const auto* customIndex = getAttribute<CustomIndexAttribute>(false))
    {
        customIndex->getHandler()->getIndexValueSet(whichIndex, instance, values);
        return;
    }

    const IndexTypeAttribute* indexTypeAttribute = indexTypeAttributeFor(*this, whichIndex);

    const ParameterList& parameters = getIndexParameters();
    if (whichIndex < 0 || whichIndex >= static_cast<int>(parameters.size()))
        throw std::out_of_range("no index parameter at position " + std::to_string(whichIndex) +
                                " of property " + name);
    const ParameterInfo& parameter = *parameters[static_cast<std::size_t>(whichIndex)];

    const Type::EnumLabelMap* labels = &parameter.getType().getEnumLabels();
    if (labels->empty() && indexTypeAttribute != nullptr)
        labels = &indexTypeAttribute->getIndexType().getEnumLabels();
    if (labels->empty())
        throw IndexValuesNotDefinedException(name, parameter.getName());

    const Type& valueType =
        indexTypeAttribute != nullptr ? indexTypeAttribute->getIndexType() : parameter.getType();
    for (const auto& label : *labels)
        values.push_back(Value(label.first).convertTo(valueType));
}

} // namespace vlmKalidor
