#ifndef KALIDOR_INSPECT_JSONOUTPUT_H
#define KALIDOR_INSPECT_JSONOUTPUT_H

#include "Commands.h"

#include <ostream>
#include <string>
#include <vector>

namespace inspect {

/// Prints a report's content as indented JSON.
void printJson(std::ostream& stream, const Report& report);

/// Prints {"error": message}.
void printJsonError(std::ostream& stream, const std::string& message);

/// Prints {"error": message, "hint": hint, "didYouMean": [names]}, leaving
/// out an empty hint and an empty list.
void printJsonError(std::ostream& stream, const std::string& message, const std::string& hint,
                    const std::vector<std::string>& closestNames);

} // namespace inspect

#endif
