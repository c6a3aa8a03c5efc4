#ifndef KALIDOR_INSPECT_TEXTOUTPUT_H
#define KALIDOR_INSPECT_TEXTOUTPUT_H

#include "Commands.h"

#include <ostream>

namespace inspect {

/// Prints a report for people: a table of types, a type's description, or
/// a value (nothing for the empty result of a void method).
void printText(std::ostream& stream, const Report& report);

} // namespace inspect

#endif
