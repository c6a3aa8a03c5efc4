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

} // namespace inspect
