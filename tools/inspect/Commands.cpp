#include "Commands.h"

#include "Errors.h"
#include "OwnedInstance.h"
#include "TypeDescription.h"
#include "TypeNames.h"
#include "ValueDescription.h"

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <cstddef>
#include <string>
#include <vector>

using vlmKalidor::PropertyInfo;
using vlmKalidor::Reflection;
using vlmKalidor::Type;
using vlmKalidor::Value;
using vlmKalidor::ValueList;

namespace inspect {

namespace {

using Words = std::vector<std::string>;

/// Text arguments as the library takes them: std::string Values, which it
/// converts to what each member expects.
ValueList textValues(Words::const_iterator first, Words::const_iterator last)
{
    ValueList values;
    for (auto word = first; word != last; ++word)
        values.emplace_back(*word);
    return values;
}

/// The first property of that name, the type's own before its bases'.
const PropertyInfo& findProperty(const Type& type, const std::string& name)
{
    Type::PropertyList properties;
    type.getAllProperties(properties);
    for (const PropertyInfo* property : properties)
    {
        if (property->getName() == name)
            return *property;
    }
    throw ToolError("could not find a property of name `" + name + "' in type `" + typeName(type) + "'");
}

/// A position given as text, converted as the library converts.
int position(const std::string& text)
{
    return vlmKalidor::extract<int>(Value(text));
}

ToolError indexCountError(const PropertyInfo& property, const Type& type, std::size_t given)
{
    const std::size_t wanted = static_cast<std::size_t>(property.getNumIndices());
    return ToolError("property `" + property.getName() + "' of type `" + typeName(type) + "' takes " +
                     std::to_string(wanted) + (wanted == 1 ? " index, " : " indices, ") + std::to_string(given) +
                     " given");
}

/// `reading` lets the one index of an indexed property be left out, to
/// read every entry.
void checkIndexCount(const PropertyInfo& property, const Type& type, std::size_t given, bool reading)
{
    const std::string where = "property `" + property.getName() + "' of type `" + typeName(type) + "'";
    if (property.isIndexed())
    {
        const std::size_t wanted = static_cast<std::size_t>(property.getNumIndices());
        if (given != wanted && !(reading && wanted == 1 && given == 0))
            throw indexCountError(property, type, given);
    }
    else if (property.isArray())
    {
        if (given > 1)
            throw ToolError(where + " is an array: give one position at most");
    }
    else if (given != 0)
    {
        throw ToolError(where + " takes no index");
    }
}

/// Every entry of an indexed property whose index values the library lists,
/// as the keys of a map; for another one, the index is missing.
Json readEntries(const PropertyInfo& property, const Type& type, Value& instance)
{
    try
    {
        return describeEntries(property, instance);
    }
    catch (const vlmKalidor::IndexValuesNotDefinedException&)
    {
        throw indexCountError(property, type, 0);
    }
}

/// Reads the property of `instance` at the given indices (for an array
/// property: all items, or the item at one position; for an indexed
/// property without indices: every entry).
Json readProperty(const PropertyInfo& property, const Type& type, Value& instance, const Words& indices)
{
    if (property.isIndexed())
    {
        if (indices.empty())
            return readEntries(property, type, instance);
        ValueList values = textValues(indices.begin(), indices.end());
        return describeValue(property.getIndexedValue(instance, values));
    }
    if (property.isArray())
    {
        if (indices.empty())
            return describeArray(property, instance);
        return describeValue(property.getArrayItem(instance, position(indices.front())));
    }
    return describeValue(property.getValue(instance));
}

void writeProperty(const PropertyInfo& property, Value& instance, const Words& indices, const Value& value)
{
    if (property.isIndexed())
    {
        ValueList values = textValues(indices.begin(), indices.end());
        property.setIndexedValue(instance, values, value);
    }
    else if (property.isArray() && !indices.empty())
    {
        property.setArrayItem(instance, position(indices.front()), value);
    }
    else
    {
        property.setValue(instance, value);
    }
}

Report listCommand(const Words& operands)
{
    return {ReportKind::typeList, describeTypeList(operands.empty() ? std::string() : operands.front())};
}

Report showCommand(const Words& operands)
{
    return {ReportKind::typeDetail, describeType(Reflection::getType(operands[0]))};
}

Report newCommand(const Words& operands)
{
    const Type& type = Reflection::getType(operands[0]);
    ValueList arguments = textValues(operands.begin() + 1, operands.end());
    OwnedInstance instance(type.createInstance(arguments));
    return {ReportKind::value, describeValue(instance.value())};
}

Report callCommand(const Words& operands)
{
    const Type& type = Reflection::getType(operands[0]);
    const std::string& name = operands[1];
    ValueList arguments = textValues(operands.begin() + 2, operands.end());
    // A static method needs no instance, so it also works on abstract types.
    const vlmKalidor::MethodInfo* method = type.getCompatibleMethod(name, arguments, true);
    if (method != nullptr && method->isStaticMember())
        return {ReportKind::value, describeValue(method->invoke(arguments))};
    OwnedInstance instance(type.createInstance());
    // The result may point into the instance, so it is described first.
    const Value result = type.invokeMethod(name, instance.value(), arguments, true);
    return {ReportKind::value, describeValue(result)};
}

Report getCommand(const Words& operands)
{
    const Type& type = Reflection::getType(operands[0]);
    const PropertyInfo& property = findProperty(type, operands[1]);
    const Words indices(operands.begin() + 2, operands.end());
    checkIndexCount(property, type, indices.size(), true);
    OwnedInstance instance(type.createInstance());
    return {ReportKind::value, readProperty(property, type, instance.value(), indices)};
}

Report setCommand(const Words& operands)
{
    const Type& type = Reflection::getType(operands[0]);
    const PropertyInfo& property = findProperty(type, operands[1]);
    const Words indices(operands.begin() + 2, operands.end() - 1);
    checkIndexCount(property, type, indices.size(), false);
    if (property.isArray() && indices.empty())
        throw ToolError("property `" + property.getName() + "' of type `" + typeName(type) +
                        "' is an array: give the position of the item to set");
    OwnedInstance instance(type.createInstance());
    writeProperty(property, instance.value(), indices, Value(operands.back()));
    return {ReportKind::value, readProperty(property, type, instance.value(), indices)};
}

} // namespace

Report runCommand(const CommandLine& commandLine)
{
    const std::string& command = commandLine.command;
    const Words& operands = commandLine.operands;
    if (command == "list")
        return listCommand(operands);
    if (command == "show")
        return showCommand(operands);
    if (command == "new")
        return newCommand(operands);
    if (command == "call")
        return callCommand(operands);
    if (command == "get")
        return getCommand(operands);
    return setCommand(operands);
}

} // namespace inspect
