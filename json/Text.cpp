/*
 * Turns an ordered JSON document into text. A single recursive function picks the form by each
 * value's kind and adds to one shared string, so nested values build no strings of their own. A
 * negative indent gives compact text, while zero or more puts each member and item on its own
 * line. Bytes of strings from 0x20 up are copied unchecked, so the result is UTF-8 only if the
 * document's strings are.
 */
#include "Documents.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace vlmKalidor {
namespace json {
namespace detail {

namespace {

template <typename Number> void appendNumber(std::string& text, Number number)
{
    // Room for the longest result: the lowest 64-bit integer takes 20 characters and a double's
    // shortest form at most 24, so the conversion cannot run out of space.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, written.ptr);
}

/// The shortest digits that read back to the same double; an integral
/// value keeps ".0", so that it still reads as a floating number.
void appendDouble(std::string& text, double number)
{
    // The search below must start at this number: after "[1.5," the earlier point would otherwise
    // keep 2.0 from getting its ".0".
    const std::size_t start = text.size();
    appendNumber(text, number);
    // 3.0 comes out as "3" and becomes "3.0"; 1e+05 already has an exponent and stays as it is.
    if (text.find_first_of(".e", start) == std::string::npos)
        text += ".0";
}

void appendString(std::string& text, const std::string& string)
{
    static const char hex[] = "0123456789abcdef";
    text += '"';
    for (const char c : string)
    {
        switch (c)
        {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\b':
            text += "\\b";
            break;
        case '\f':
            text += "\\f";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                text += "\\u00";
                text += hex[(c >> 4) & 0xF];
                text += hex[c & 0xF];
            }
            else
            {
                text += c;
            }
        }
    }
    text += '"';
}

void newLine(std::string& text, int indent, int level)
{
    text += '\n';
    // The indent must not be negative, as the cast would make it huge; callers check first. Indent
    // 4 at level 2 gives 8 spaces.
    text.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}

void append(std::string& text, const nlohmann::ordered_json& json, int indent, int level)
{
    switch (json.type())
    {
    case nlohmann::ordered_json::value_t::object:
    {
        if (json.empty())
        {
            text += "{}";
            return;
        }
        text += '{';
        bool first = true;
        for (auto member = json.begin(); member != json.end(); ++member)
        {
            if (!first)
                text += ',';
            first = false;
            if (indent >= 0)
                newLine(text, indent, level + 1);
            appendString(text, member.key());
            text += indent >= 0 ? ": " : ":";
            append(text, member.value(), indent, level + 1);
        }
        // The closing brace lines up with the line that opened the object, one level out from its
        // members.
        if (indent >= 0)
            newLine(text, indent, level);
        text += '}';
        return;
    }
    case nlohmann::ordered_json::value_t::array:
    {
        if (json.empty())
        {
            text += "[]";
            return;
        }
        text += '[';
        bool first = true;
        for (const nlohmann::ordered_json& item : json)
        {
            if (!first)
                text += ',';
            first = false;
            if (indent >= 0)
                newLine(text, indent, level + 1);
            append(text, item, indent, level + 1);
        }
        if (indent >= 0)
            newLine(text, indent, level);
        text += ']';
        return;
    }
    case nlohmann::ordered_json::value_t::string:
        appendString(text, json.get_ref<const std::string&>());
        return;
    case nlohmann::ordered_json::value_t::boolean:
        text += json.get<bool>() ? "true" : "false";
        return;
    case nlohmann::ordered_json::value_t::number_integer:
        appendNumber(text, json.get<std::int64_t>());
        return;
    // Kept apart from signed integers, as values above the signed 64-bit maximum would turn
    // negative there.
    case nlohmann::ordered_json::value_t::number_unsigned:
        appendNumber(text, json.get<std::uint64_t>());
        return;
    case nlohmann::ordered_json::value_t::number_float:
        appendDouble(text, json.get<double>());
        return;
    case nlohmann::ordered_json::value_t::null:
    case nlohmann::ordered_json::value_t::binary:
    case nlohmann::ordered_json::value_t::discarded:
        break;
    }
    text += "null";
}

} // namespace

std::string documentText(const nlohmann::ordered_json& document, int indent)
{
    std::string text;
    append(text, document, indent, 0);
    return text;
}

} // namespace detail
} // namespace json
} // namespace vlmKalidor
