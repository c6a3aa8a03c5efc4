#ifndef KALIDOR_INSPECT_JSONOUTPUT_H
#define KALIDOR_INSPECT_JSONOUTPUT_H

#include "Commands.h"

#include <ostream>
#include <string>

namespace inspect {

/// Prints a report's content as indented JSON.
void printJson(std::ostream& stream, const Report& report);

/// Prints {"error": message}.
void printJsonError(std::ostream& stream, const std::string& message);

} // namespace inspect

#endif
