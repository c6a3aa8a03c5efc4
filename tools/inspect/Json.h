#ifndef KALIDOR_INSPECT_JSON_H
#define KALIDOR_INSPECT_JSON_H

#include <nlohmann/json.hpp>

namespace inspect {

/// The tool's description of what it reports: built once, then printed as
/// text or as JSON. Keys keep the order in which they were added.
using Json = nlohmann::ordered_json;

} // namespace inspect

#endif
