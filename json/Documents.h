#ifndef VLMKALIDOR_JSON_DOCUMENTS_H
#define VLMKALIDOR_JSON_DOCUMENTS_H

#include "Path.h"

#include <vlmKalidor/Json.h>

namespace vlmKalidor {
namespace json {
namespace detail {

/// The writer and the reader for both document types (nlohmann::json and
/// nlohmann::ordered_json). They raise Refusal and the library's own
/// exceptions, leaving `path` at the place of the failure.
template <typename J> J writeDocument(const Value& value, const Options& options, Path& path);
template <typename J>
Value readDocument(const J& document, const Type& type, const Options& options, Path& path);
template <typename J>
void readDocumentInto(const J& document, Value& instance, const Options& options, Path& path);

/// The text of a document that writing made (its strings are UTF-8), with
/// the shortest digits that read back to each floating number; `indent`
/// spaces per level, or -1 for one line.
std::string documentText(const nlohmann::ordered_json& document, int indent);

/// "the document root" for the empty pointer, else the pointer.
std::string placeOf(const std::string& pointer);
/// The refusal of nesting deeper than the options allow.
[[noreturn]] void refuseDepth(const Options& options);

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
