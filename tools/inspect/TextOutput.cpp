/*
 * Lays out a report's JSON as text on a stream, in one of three forms chosen by the report's kind:
 * an aligned list of types, the description of one type, or a value. Descriptions are read with []
 * on const JSON, where the library leaves a missing key undefined, so those keys must be present,
 * with null or an empty string or list for nothing to show. Values are told apart by which keys
 * they contain, and their printers call each other recursively, passing the indent down.
 */
#include "TextOutput.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace inspect {

namespace {

// The count is unsigned, so a caller that subtracts widths must make sure the result cannot drop
// below zero.
std::string spaces(std::size_t count)
{
    return std::string(count, ' ');
}

// The words must be JSON strings; get throws for another type. An empty list gives an empty text,
// which printField then leaves out.
std::string joined(const Json& words, const std::string& separator)
{
    std::string text;
    for (const Json& word : words)
    {
        if (!text.empty())
            text += separator;
        text += word.get<std::string>();
    }
    return text;
}

// Types.

void printTypeList(std::ostream& stream, const Json& types)
{
    // The longest kind, "enumeration" unless a longer one shows, and two spaces.
    std::size_t kindWidth = 13;
    // A first pass measures the columns, so that the second can pad each name and kind without its
    // subtraction going below zero.
    std::size_t nameWidth = 0;
    for (const Json& type : types)
    {
        nameWidth = std::max(nameWidth, type["name"].get<std::string>().size());
        kindWidth = std::max(kindWidth, type["kind"].get<std::string>().size() + 2);
    }
    for (const Json& type : types)
    {
        const std::string name = type["name"];
        const std::string kind = type["kind"];
        const std::string space = type["namespace"];
        stream << name;
        // Without a namespace the kind ends the line, so no padding follows it.
        if (space.empty())
            stream << spaces(nameWidth - name.size() + 2) << kind << '\n';
        else
            stream << spaces(nameWidth - name.size() + 2) << kind << spaces(kindWidth - kind.size()) << space
                   << '\n';
    }
}

/// "double radius = 1, int count"
std::string parameterList(const Json& parameters)
{
    // No parameters give an empty text, which leaves the caller's brackets empty. A null default
    // means that there is none, whereas an empty string would still print " = ".
    std::string text;
    for (const Json& parameter : parameters)
    {
        if (!text.empty())
            text += ", ";
        text += parameter["type"].get<std::string>() + ' ' + parameter["name"].get<std::string>();
        if (!parameter["default"].is_null())
            text += " = " + parameter["default"].get<std::string>();
    }
    return text;
}

/// Help texts and attributes of a member, under it.
void printMemberNotes(std::ostream& stream, const Json& member)
{
    // Notes are indented by six spaces, deeper than the two of the member's own line, and empty
    // ones take no line.
    for (const char* help : {"brief", "detailed"})
    {
        if (!member[help].get<std::string>().empty())
            stream << "      " << member[help].get<std::string>() << '\n';
    }
    if (!member["attributes"].empty())
        stream << "      attributes: " << joined(member["attributes"], ", ") << '\n';
}

/// "from geo::Shape" for a member of a base type, else empty.
std::string inherited(const Json& member, const std::string& typeName)
{
    // Both sides must be spelt the same way, since the names are compared as plain text.
    const std::string declaringType = member["declaringType"];
    return declaringType == typeName ? std::string() : "from " + declaringType;
}

/// "from geo::Rectangle; overrides geo::Shape": where a method is declared
/// and what it overrides; empty for a method of the type that overrides
/// nothing.
std::string methodOrigin(const Json& method, const std::string& typeName)
{
    std::string origin = inherited(method, typeName);
    // The "; " is needed just when a "from" part comes first. Wrapping "overrides " in std::string
    // gives + a string operand; two literals could not be added.
    if (!method["overrides"].empty())
        origin +=
            (origin.empty() ? "" : "; ") + std::string("overrides ") + joined(method["overrides"], ", ");
    return origin;
}

// Prints the title and one line per constructor, or nothing at all for an empty list. The full
// type name stands as the constructor's name, as in "explicit geo::Circle(double radius = 1)".
void printConstructors(std::ostream& stream, const char* title, const Json& constructors,
                       const std::string& typeName)
{
    if (constructors.empty())
        return;
    stream << title << ":\n";
    for (const Json& constructor : constructors)
    {
        stream << "  " << (constructor["explicit"].get<bool>() ? "explicit " : "") << typeName << '('
               << parameterList(constructor["parameters"]) << ")\n";
        printMemberNotes(stream, constructor);
    }
}

/// "virtual double area() const = 0", as the class would declare it.
std::string signature(const Json& method)
{
    // The state is text: anything but "plain" gets the leading "virtual", and "pure virtual" also
    // gets the closing " = 0".
    const std::string state = method["virtual"];
    std::string text;
    if (method["static"].get<bool>())
        text += "static ";
    if (state != "plain")
        text += "virtual ";
    text += method["returnType"].get<std::string>() + ' ' + method["name"].get<std::string>() + '(' +
            parameterList(method["parameters"]) + ')';
    if (method["const"].get<bool>())
        text += " const";
    if (state == "pure virtual")
        text += " = 0";
    return text;
}

// Each line is the signature with its origin in brackets, such as "  double area() const
// (overrides geo::Shape)". The brackets are dropped when the origin is empty.
void printMethods(std::ostream& stream, const char* title, const Json& methods, const std::string& typeName)
{
    if (methods.empty())
        return;
    stream << title << ":\n";
    for (const Json& method : methods)
    {
        const std::string origin = methodOrigin(method, typeName);
        stream << "  " << signature(method) << (origin.empty() ? "" : "  (" + origin + ')') << '\n';
        printMemberNotes(stream, method);
    }
}

/// "shape[int index]: const geo::Shape *  (indexed; get, remove)"
void printProperties(std::ostream& stream, const Json& properties, const std::string& typeName)
{
    if (properties.empty())
        return;
    stream << "properties:\n";
    for (const Json& property : properties)
    {
        // The kind shapes the name as well as the notes: an indexed property shows its index
        // parameters, an array empty brackets, and other kinds the bare name. "indices" is read
        // for indexed properties alone.
        const std::string kind = property["kind"];
        std::string name = property["name"];
        if (kind == "indexed")
            name += '[' + parameterList(property["indices"]) + ']';
        else if (kind == "array")
            name += "[]";
        std::string notes = kind;
        std::string roles;
        // Just the keys of the accessors are shown, in the order in which they were added.
        for (const auto& accessor : property["accessors"].items())
            roles += (roles.empty() ? "" : ", ") + accessor.key();
        if (!roles.empty())
            notes += "; " + roles;
        const std::string origin = inherited(property, typeName);
        if (!origin.empty())
            notes += "; " + origin;
        stream << "  " << name << ": " << property["type"].get<std::string>() << "  (" << notes << ")\n";
        if (!property["default"].is_null())
            stream << "      default: " << property["default"].get<std::string>() << '\n';
        printMemberNotes(stream, property);
    }
}

// Texts line up in one column: the label, its colon and the padding take 13 characters, so "kind"
// is followed by 8 spaces and "declared in" by 1. A label must be shorter than 12 characters to
// keep a space; beyond 12 the unsigned subtraction would wrap to a huge count.
void printField(std::ostream& stream, const char* label, const std::string& text)
{
    if (!text.empty())
        stream << "  " << label << ':' << spaces(12 - std::string(label).size()) << text << '\n';
}

// The name serves three ends here: it heads the text, names the constructors, and is compared with
// each member's declaring type to decide whether "from ..." is shown.
void printTypeDetail(std::ostream& stream, const Json& type)
{
    const std::string name = type["name"];
    stream << name << '\n';
    printField(stream, "kind", type["kind"]);
    printField(stream, "namespace", type["namespace"]);
    printField(stream, "aliases", joined(type["aliases"], ", "));
    printField(stream, "bases", joined(type["bases"], ", "));
    // A null here becomes an empty text, for which printField prints no line.
    printField(stream, "points to",
               type["pointedType"].is_null() ? "" : type["pointedType"].get<std::string>());
    printField(stream, "refers to",
               type["referencedType"].is_null() ? "" : type["referencedType"].get<std::string>());
    printField(stream, "declared in", type["declaringFile"]);
    printField(stream, "help", type["brief"]);
    printField(stream, "details", type["detailed"]);
    printField(stream, "attributes", joined(type["attributes"], ", "));
    if (!type["enumLabels"].empty())
    {
        stream << "labels:\n";
        for (const Json& label : type["enumLabels"])
            stream << "  " << label["value"].get<int>() << ' ' << label["label"].get<std::string>() << '\n';
    }
    printConstructors(stream, "constructors", type["constructors"], name);
    printConstructors(stream, "secondary constructors", type["secondaryConstructors"], name);
    printMethods(stream, "methods", type["methods"], name);
    printMethods(stream, "secondary methods", type["secondaryMethods"], name);
    printProperties(stream, type["properties"], name);
}

// Values.

bool hasProperties(const Json& value)
{
    // Tells whether a value needs lines below its own. The printers use it to choose between one
    // line and an indented block.
    return value.is_object() && value.contains("properties");
}

/// A value that fits on one line: its text, "null", a container's items
/// "[a, b]" or entries "{key: value}", "(none)" for an empty Value, or the
/// type of an object described no deeper.
std::string inlineText(const Json& value)
{
    // JSON null stands for an empty Value, while an object with a "null" key prints as "null";
    // that key's own value is not looked at.
    if (value.is_null())
        return "(none)";
    if (value.contains("text"))
        return value["text"];
    if (value.contains("null"))
        return "null";
    // Items are rendered by the same function, so containers nest, as in "[[1, 2], [3]]". An
    // object among them appears as its type alone, without its properties.
    if (value.contains("items"))
    {
        std::string text;
        for (const Json& item : value["items"])
            text += (text.empty() ? "" : ", ") + inlineText(item);
        return '[' + text + ']';
    }
    if (value.contains("entries"))
    {
        std::string text;
        for (const Json& entry : value["entries"])
            text += (text.empty() ? "" : ", ") + inlineText(entry["key"]) + ": " + inlineText(entry["value"]);
        return '{' + text + '}';
    }
    return value["type"];
}

// Declared ahead because it and printLabelled call each other: an object's property may itself be
// an object. The recursion ends at values without "properties".
void printObjectProperties(std::ostream& stream, const Json& object, std::size_t indent);

/// `label = value`, an object's properties indented below its type.
void printLabelled(std::ostream& stream, const std::string& label, const Json& value, std::size_t indent)
{
    stream << spaces(indent) << label << " = " << inlineText(value) << '\n';
    if (hasProperties(value))
        printObjectProperties(stream, value, indent + 2);
}

// Prints items on one line if none has properties, as "radii = [1, 2]". Otherwise "shapes:" is
// followed by "shapes[0] = geo::Circle" two columns deeper, with that object's properties two
// deeper again.
void printItems(std::ostream& stream, const std::string& label, const Json& items, std::size_t indent)
{
    // none_of is also true for no items, so an empty container prints as "[]".
    const bool allInline = std::none_of(items.begin(), items.end(), hasProperties);
    if (allInline)
    {
        std::string text;
        for (const Json& item : items)
            text += (text.empty() ? "" : ", ") + inlineText(item);
        stream << spaces(indent) << label << (label.empty() ? "" : " = ") << '[' << text << "]\n";
        return;
    }
    // An empty label, as printValue passes, gets no heading line, and the items start at the given
    // indent as "[0] = ...".
    if (!label.empty())
        stream << spaces(indent) << label << ":\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        printLabelled(stream, label + '[' + std::to_string(i) + ']', items[i],
                      indent + (label.empty() ? 0 : 2));
}

// Each property holds an "error", "items" or a "value", tested in that order. An error is printed
// in place of the value and the remaining properties still follow, so "value" must be present when
// the other two are absent.
void printObjectProperties(std::ostream& stream, const Json& object, std::size_t indent)
{
    for (const Json& property : object["properties"])
    {
        const std::string name = property["name"];
        if (property.contains("error"))
            stream << spaces(indent) << name << " = (error: " << property["error"].get<std::string>()
                   << ")\n";
        else if (property.contains("items"))
            printItems(stream, name, property["items"], indent);
        else
            printLabelled(stream, name, property["value"], indent);
    }
}

// Prints a value at the outermost level, where a null produces no output, unlike the "(none)"
// shown for one nested in another value. Containers are spread out here: each entry of a map gets
// a line "key = value", with room below it for an object's properties.
void printValue(std::ostream& stream, const Json& value)
{
    if (value.is_null())
        return;
    if (value.contains("items"))
    {
        printItems(stream, "", value["items"], 0);
        return;
    }
    if (value.contains("entries"))
    {
        for (const Json& entry : value["entries"])
            printLabelled(stream, inlineText(entry["key"]), entry["value"], 0);
        return;
    }
    // What remains is a simple value or an object, whose properties go below its type, indented by
    // two.
    stream << inlineText(value) << '\n';
    if (hasProperties(value))
        printObjectProperties(stream, value, 2);
}

} // namespace

// The report's kind must match its content, because each printer reads the keys of its own layout
// without checking for them first. The switch names each kind and has no default, so a compiler
// that warns about unhandled enumerators can point here when a kind is added.
void printText(std::ostream& stream, const Report& report)
{
    switch (report.kind)
    {
    case ReportKind::typeList:
        printTypeList(stream, report.content);
        break;
    case ReportKind::typeDetail:
        printTypeDetail(stream, report.content);
        break;
    case ReportKind::value:
        printValue(stream, report.content);
        break;
    }
}

} // namespace inspect
