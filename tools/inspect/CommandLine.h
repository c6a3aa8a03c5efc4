#ifndef KALIDOR_INSPECT_COMMANDLINE_H
#define KALIDOR_INSPECT_COMMANDLINE_H

#include <string>
#include <vector>

namespace inspect {

/// What the command line asks for.
struct CommandLine
{
    bool help = false;
    bool json = false;
    /// Module files in the order given.
    std::vector<std::string> modules;
    /// --with arguments in the order given: call, get and set then work on
    /// an instance made by the best constructor for them.
    std::vector<std::string> constructorArguments;
    /// --from files: new then reads the instance from the JSON file given.
    std::vector<std::string> documents;
    std::string command;
    std::vector<std::string> operands;
};

/// Reads `kalidor-inspect [OPTION]... COMMAND [OPERAND]...`. After the
/// command only the tool's own options are taken as options, so that
/// operands such as -1 pass through; `--` makes every later word an operand.
/// @throws UsageError for an unknown option or a missing option argument.
CommandLine parseCommandLine(int argc, const char* const* argv);

/// Checks the operand count of the command, and that --with goes with a
/// command that works on an instance.
/// @throws UsageError for an unknown command, a wrong number of operands or
///         --with on another command.
void checkOperands(const CommandLine& commandLine);

/// The text of --help.
std::string usageText();

} // namespace inspect

#endif
