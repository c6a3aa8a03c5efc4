/*
 * Turns reflected values into JSON documents or text and back, through templates declared
 * elsewhere that do the actual walking. Each conversion runs inside `guarded`, which gives it a
 * fresh path and turns a failure into a JsonException carrying the place that path had reached.
 * The text functions add a stage on top of the document functions: writing makes an ordered
 * document and then formats it, while reading parses the whole text first and then hands the
 * document to the matching overload.
 */
#include "Documents.h"

#include <vlmKalidor/Json.h>

#include <new>
#include <stdexcept>

namespace vlmKalidor {
namespace json {

const char* const typeKey = "@type";

namespace {

// The pointer "/a/0" with the reason "bad" gives "/a/0: bad"; at the root the reason stands alone.
std::string messageOf(const std::string& pointer, const std::string& reason)
{
    return pointer.empty() ? reason : pointer + ": " + reason;
}

/// Runs one public call; whatever it raises becomes a JsonException naming
/// the place the path was at. Allocation failures pass as they are.
template <typename Call> auto guarded(Call&& call) -> decltype(call(std::declval<detail::Path&>()))
{
    // Declared outside the try block so that the handlers can still read where the call stopped.
    detail::Path path;
    try
    {
        // Also serves calls that return void, such as those of `fromJsonInto`.
        return call(path);
    }
    catch (const JsonException&)
    {
        // Caught ahead of its base class Exception, since wrapping it again would replace the
        // pointer it already carries.
        throw;
    }
    catch (const detail::Refusal& refusal)
    {
        throw JsonException(path.pointer(), refusal.reason);
    }
    catch (const Exception& exception)
    {
        throw JsonException(path.pointer(), exception.getMessage());
    }
    catch (const std::bad_alloc&)
    {
        throw;
    }
    catch (const std::exception& exception)
    {
        throw JsonException(path.pointer(), exception.what());
    }
}

/// The text of a parse error without the library's "[json.exception...] " tag.
std::string parseReason(const nlohmann::json::exception& error)
{
    const std::string text = error.what();
    const std::size_t tagEnd = text.find("] ");
    // Skips both characters of "] ", so "[tag] text" becomes "text".
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

/// Parses text into a document whose keys keep their order, refusing
/// nesting deeper than the options allow before it is built.
nlohmann::ordered_json parse(const std::string& text, const Options& options)
{
    const auto limit = [&options](int depth, nlohmann::ordered_json::parse_event_t event,
                                  nlohmann::ordered_json&) {
        // The parser reports the root container at depth 0, so a `maxDepth` of 2 accepts [[1]] and
        // refuses the third bracket of [[[1]]]. Scalars are not checked.
        if ((event == nlohmann::ordered_json::parse_event_t::object_start ||
             event == nlohmann::ordered_json::parse_event_t::array_start) &&
            static_cast<std::size_t>(depth) >= options.maxDepth)
            detail::refuseDepth(options);
        // Returning false would make the parser discard the element.
        return true;
    };
    try
    {
        return nlohmann::ordered_json::parse(text, limit);
    }
    catch (const nlohmann::json::exception& error)
    {
        // Syntax errors have no place in a document, hence the empty pointer; `guarded` passes
        // this exception on unchanged.
        throw JsonException("", parseReason(error));
    }
}

} // namespace

namespace detail {

std::string placeOf(const std::string& pointer)
{
    return pointer.empty() ? "the document root" : pointer;
}

void refuseDepth(const Options& options)
{
    throw Refusal{"the document is nested deeper than " + std::to_string(options.maxDepth) + " levels"};
}

} // namespace detail

JsonException::JsonException(const std::string& pointer, const std::string& reason)
    : Exception(messageOf(pointer, reason)), pointer(pointer), reason(reason)
{}

nlohmann::json toJson(const Value& value, const Options& options)
{
    return guarded(
        [&](detail::Path& path) { return detail::writeDocument<nlohmann::json>(value, options, path); });
}

nlohmann::ordered_json toOrderedJson(const Value& value, const Options& options)
{
    return guarded([&](detail::Path& path) {
        return detail::writeDocument<nlohmann::ordered_json>(value, options, path);
    });
}

std::string toJsonText(const Value& value, const Options& options)
{
    // A negative indent is raised to 0 when pretty, because -1 would select the one-line form.
    const int indent = options.pretty ? (options.indent < 0 ? 0 : options.indent) : -1;
    return detail::documentText(toOrderedJson(value, options), indent);
}

Value fromJson(const nlohmann::json& document, const Type& type, const Options& options)
{
    return guarded([&](detail::Path& path) { return detail::readDocument(document, type, options, path); });
}

Value fromJson(const nlohmann::ordered_json& document, const Type& type, const Options& options)
{
    return guarded([&](detail::Path& path) { return detail::readDocument(document, type, options, path); });
}

Value fromJsonText(const std::string& text, const Type& type, const Options& options)
{
    const nlohmann::ordered_json document = guarded([&](detail::Path&) { return parse(text, options); });
    return fromJson(document, type, options);
}

void fromJsonInto(const nlohmann::json& document, Value& instance, const Options& options)
{
    guarded([&](detail::Path& path) { detail::readDocumentInto(document, instance, options, path); });
}

void fromJsonInto(const nlohmann::ordered_json& document, Value& instance, const Options& options)
{
    guarded([&](detail::Path& path) { detail::readDocumentInto(document, instance, options, path); });
}

void fromJsonTextInto(const std::string& text, Value& instance, const Options& options)
{
    // Parsing completes before `instance` is passed on, so malformed or too deeply nested text
    // leaves it untouched.
    const nlohmann::ordered_json document = guarded([&](detail::Path&) { return parse(text, options); });
    fromJsonInto(document, instance, options);
}

} // namespace json
} // namespace vlmKalidor
