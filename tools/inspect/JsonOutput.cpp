#include "JsonOutput.h"

namespace inspect {

namespace {

// Text that is not valid UTF-8 (a registered name, a value read back) is
// replaced rather than refused, so that printing never fails.
std::string dumped(const Json& json)
{
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

} // namespace

void printJson(std::ostream& stream, const Report& report)
{
    stream << dumped(report.content) << '\n';
}

void printJsonError(std::ostream& stream, const std::string& message)
{
    stream << dumped(Json{{"error", message}}) << '\n';
}

void printJsonError(std::ostream& stream, const std::string& message, const std::string& hint,
                    const std::vector<std::string>& closestNames)
{
    Json error{{"error", message}};
    if (!hint.empty())
        error["hint"] = hint;
    if (!closestNames.empty())
        error["didYouMean"] = closestNames;
    stream << dumped(error) << '\n';
}

} // namespace inspect
