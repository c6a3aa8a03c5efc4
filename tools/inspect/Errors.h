#ifndef KALIDOR_INSPECT_ERRORS_H
#define KALIDOR_INSPECT_ERRORS_H

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

/// A failure told with a hint on a line of its own: the registered names
/// closest to a misspelt one, or what to give instead. The message is the
/// library's own where the library reports the failure. Exit status 1.
class HintedError : public std::runtime_error
{
public:
    HintedError(const std::string& message, std::string hint, std::vector<std::string> closestNames = {})
        : std::runtime_error(message), hintText(std::move(hint)), names(std::move(closestNames))
    {}

    /// Empty for no hint.
    const std::string& hint() const { return hintText; }
    /// The closest registered names, if the hint is about a misspelling.
    const std::vector<std::string>& closestNames() const { return names; }

private:
    std::string hintText;
    std::vector<std::string> names;
};

} // namespace inspect

#endif
