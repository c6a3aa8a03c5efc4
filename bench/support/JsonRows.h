#ifndef KALIDOR_BENCH_JSONROWS_H
#define KALIDOR_BENCH_JSONROWS_H

// The JSON rows, built where the json component (and so nlohmann-json) is.

#include <nlohmann/json.hpp>

namespace bench {

/// Registers the two JSON rows of a column.
void addDirectJsonRows();
void addKalidorJsonRows();
void addRttrJsonRows();

/// The sample scene's document, as the hand-written serialiser writes it.
const nlohmann::json& sampleSceneDocument();

/// Whether a written document is the sample scene's.
bool isSampleSceneDocument(const nlohmann::json& document);

} // namespace bench

#endif
