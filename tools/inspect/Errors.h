#ifndef KALIDOR_INSPECT_ERRORS_H
#define KALIDOR_INSPECT_ERRORS_H

#include <stdexcept>
#include <string>

namespace inspect {

/// A command line that cannot be carried out as written: exit status 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A failure found by the tool itself rather than by the library (a module
/// that does not load, a property that does not exist): exit status 1.
class ToolError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace inspect

#endif
