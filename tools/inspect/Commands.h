#ifndef KALIDOR_INSPECT_COMMANDS_H
#define KALIDOR_INSPECT_COMMANDS_H

#include "CommandLine.h"
#include "Json.h"

namespace inspect {

/// What a command reports, and so how it is printed as text.
enum class ReportKind
{
    typeList,
    typeDetail,
    value
};

struct Report
{
    ReportKind kind;
    Json content;
};

/// Carries out the command of a checked command line. Instances made for the
/// command are released before this returns.
/// @throws what the library throws, std::exception for failures of the
///         registered code, HintedError for a type, method or property that
///         does not exist (with the closest names) and for a missing default
///         constructor, ToolError for other failures the tool finds.
Report runCommand(const CommandLine& commandLine);

} // namespace inspect

#endif
