#include "Commands.h"

#include "Errors.h"
#include "OwnedInstance.h"
#include "Suggestions.h"
#include "TypeDescription.h"
#include "TypeNames.h"
#include "ValueDescription.h"
#include "ValueDocument.h"

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Json.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <cstddef>
#include <fstream>
#include <sstream>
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

/// A name that nothing registered, told with the closest registered names.
HintedError misspelt(const std::string& message, const std::string& wanted,
                     const std::vector<std::string>& names)
{
    std::vector<std::string> closest = closestNames(wanted, names);
    return HintedError(message, didYouMean(closest), closest);
}

/// The type of that qualified name or alias; for a name that nothing
/// registered, the library's message with the closest registered names.
const Type& findType(const std::string& name)
{
    try
    {
        return Reflection::getType(name);
    }
    catch (const vlmKalidor::TypeNotFoundException& error)
    {
        std::vector<std::string> names;
        for (const auto& entry : Reflection::getTypes())
        {
            const Type& type = *entry.second;
            if (!type.isDefined())
                continue;
            names.push_back(type.getQualifiedName());
            for (int i = 0; i < type.getNumAliases(); ++i)
                names.push_back(type.getAlias(i));
        }
        throw misspelt(error.getMessage(), name, names);
    }
}

/// Fails for a name that no method of the type or its bases has, with the
/// message that invoking it gives and the closest method names; before any
/// instance is made, so that a misspelling is told first.
void checkMethodName(const Type& type, const std::string& name)
{
    Type::MethodList methods;
    type.getAllMethods(methods, Type::PRIMARY_FUNCTIONS);
    std::vector<std::string> names;
    for (const vlmKalidor::MethodInfo* method : methods)
    {
        if (method->getName() == name)
            return;
        names.push_back(method->getName());
    }
    throw misspelt(vlmKalidor::MethodNotFoundException(name, type.getName()).getMessage(), name, names);
}

/// The first property of that name, the type's own before its bases'.
const PropertyInfo& findProperty(const Type& type, const std::string& name)
{
    Type::PropertyList properties;
    type.getAllProperties(properties);
    std::vector<std::string> names;
    for (const PropertyInfo* property : properties)
    {
        if (property->getName() == name)
            return *property;
        names.push_back(property->getName());
    }
    throw misspelt("could not find a property of name `" + name + "' in type `" + typeName(type) + "'", name,
                   names);
}

/// The instance that call, get and set work on: made by the best
/// constructor for the --with arguments, the default one without them.
Value createInstance(const Type& type, const Words& constructorArguments)
{
    ValueList arguments = textValues(constructorArguments.begin(), constructorArguments.end());
    try
    {
        return type.createInstance(arguments);
    }
    catch (const vlmKalidor::ConstructorNotFoundException& error)
    {
        if (!constructorArguments.empty())
            throw;
        throw HintedError(error.getMessage(),
                          "give the arguments of one of its constructors with --with ARG; `show " +
                              typeName(type) + "' lists them");
    }
}

/// A value as --json prints it (the json component's document) or as the
/// text output describes it.
Json shown(const Value& value, bool json)
{
    return json ? documentOf(value) : describeValue(value);
}

/// The text of a file that --from names.
std::string readFile(const std::string& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    if (stream)
        text << stream.rdbuf();
    if (!stream || stream.bad())
        throw ToolError("cannot read the JSON file `" + file + "'");
    return text.str();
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
                     std::to_string(wanted) + (wanted == 1 ? " index, " : " indices, ") +
                     std::to_string(given) + " given");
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
Json readEntries(const PropertyInfo& property, const Type& type, Value& instance, bool json)
{
    try
    {
        return json ? documentOfEntries(property, instance) : describeEntries(property, instance);
    }
    catch (const vlmKalidor::IndexValuesNotDefinedException&)
    {
        throw indexCountError(property, type, 0);
    }
}

/// Reads the property of `instance` at the given indices (for an array
/// property: all items, or the item at one position; for an indexed
/// property without indices: every entry).
Json readProperty(const PropertyInfo& property, const Type& type, Value& instance, const Words& indices,
                  bool json)
{
    if (property.isIndexed())
    {
        if (indices.empty())
            return readEntries(property, type, instance, json);
        ValueList values = textValues(indices.begin(), indices.end());
        return shown(property.getIndexedValue(instance, values), json);
    }
    if (property.isArray())
    {
        if (indices.empty())
            return json ? documentOfArray(property, instance) : describeArray(property, instance);
        return shown(property.getArrayItem(instance, position(indices.front())), json);
    }
    return shown(property.getValue(instance), json);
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
    return {ReportKind::typeDetail, describeType(findType(operands[0]))};
}

/// With --from, the instance read from the file through the json component;
/// else the one made by the best constructor for the operands.
Report newCommand(const Words& operands, const Words& documents, bool json)
{
    const Type& type = findType(operands[0]);
    if (!documents.empty())
    {
        OwnedInstance instance(vlmKalidor::json::fromJsonText(readFile(documents.front()), type));
        return {ReportKind::value, shown(instance.value(), json)};
    }
    ValueList arguments = textValues(operands.begin() + 1, operands.end());
    OwnedInstance instance(type.createInstance(arguments));
    return {ReportKind::value, shown(instance.value(), json)};
}

Report callCommand(const Words& operands, const Words& constructorArguments, bool json)
{
    const Type& type = findType(operands[0]);
    const std::string& name = operands[1];
    checkMethodName(type, name);
    ValueList arguments = textValues(operands.begin() + 2, operands.end());
    // A static method needs no instance, so it also works on abstract types.
    const vlmKalidor::MethodInfo* method = type.getCompatibleMethod(name, arguments, true);
    if (method != nullptr && method->isStaticMember())
    {
        if (!constructorArguments.empty())
            throw ToolError("method `" + name + "' of type `" + typeName(type) +
                            "' is static and takes no instance: leave out --with");
        return {ReportKind::value, shown(method->invoke(arguments), json)};
    }
    OwnedInstance instance(createInstance(type, constructorArguments));
    // The result may point into the instance, so it is described first.
    const Value result = type.invokeMethod(name, instance.value(), arguments, true);
    return {ReportKind::value, shown(result, json)};
}

Report getCommand(const Words& operands, const Words& constructorArguments, bool json)
{
    const Type& type = findType(operands[0]);
    const PropertyInfo& property = findProperty(type, operands[1]);
    const Words indices(operands.begin() + 2, operands.end());
    checkIndexCount(property, type, indices.size(), true);
    OwnedInstance instance(createInstance(type, constructorArguments));
    return {ReportKind::value, readProperty(property, type, instance.value(), indices, json)};
}

Report setCommand(const Words& operands, const Words& constructorArguments, bool json)
{
    const Type& type = findType(operands[0]);
    const PropertyInfo& property = findProperty(type, operands[1]);
    const Words indices(operands.begin() + 2, operands.end() - 1);
    checkIndexCount(property, type, indices.size(), false);
    if (property.isArray() && indices.empty())
        throw ToolError("property `" + property.getName() + "' of type `" + typeName(type) +
                        "' is an array: give the position of the item to set");
    OwnedInstance instance(createInstance(type, constructorArguments));
    writeProperty(property, instance.value(), indices, Value(operands.back()));
    return {ReportKind::value, readProperty(property, type, instance.value(), indices, json)};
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
    const bool json = commandLine.json;
    if (command == "new")
        return newCommand(operands, commandLine.documents, json);
    const Words& constructorArguments = commandLine.constructorArguments;
    if (command == "call")
        return callCommand(operands, constructorArguments, json);
    if (command == "get")
        return getCommand(operands, constructorArguments, json);
    return setCommand(operands, constructorArguments, json);
}

} // namespace inspect
