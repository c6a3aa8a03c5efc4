/*
 * Turns the argument vector into a CommandLine and decides whether it makes sense before any
 * command runs. Parsing sorts words into options, one command and its operands, and rejects only
 * unknown options and missing option arguments. Checking then compares the result with a table of
 * commands and operand bounds. The two steps are separate so that a line holding just `--help`
 * parses without error, although the check would refuse it for having no command.
 */
#include "CommandLine.h"

#include "Errors.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace inspect {

namespace {

/// An option that takes an argument, as `--name ARG` or `--name=ARG`.
struct ArgumentOption
{
    const char* name;
    // Used both when the word is the last one and when the `=` form has nothing after the sign.
    const char* missing;
    // Pointer to the CommandLine list that collects the arguments, so one loop can serve every
    // such option.
    std::vector<std::string> CommandLine::*values;
    /// A module file cannot be empty; a constructor argument is text like
    /// any other.
    bool mayBeEmpty;
};

const ArgumentOption argumentOptions[] = {
    {"--load", "option `--load' needs a module file", &CommandLine::modules, false},
    {"--with", "option `--with' needs a constructor argument", &CommandLine::constructorArguments, true},
    {"--from", "option `--from' needs a JSON file", &CommandLine::documents, false},
};

/// Takes the option at `argv[i]` if it is one of the tool's; moves `i` past
/// an option argument.
bool takeOption(CommandLine& commandLine, int argc, const char* const* argv, int& i)
{
    const std::string word = argv[i];
    if (word == "--help" || word == "-h")
    {
        commandLine.help = true;
        return true;
    }
    if (word == "--json")
    {
        commandLine.json = true;
        return true;
    }
    for (const ArgumentOption& option : argumentOptions)
    {
        const std::string name = option.name;
        std::vector<std::string>& values = commandLine.*option.values;
        if (word == name)
        {
            // Only the end of the line counts as missing. In `--load --json` the second word is
            // taken as the module name.
            if (i + 1 >= argc)
                throw UsageError(option.missing);
            // Advancing the caller's index here keeps the argument from being read again as a
            // command or operand.
            values.push_back(argv[++i]);
            return true;
        }
        // For `--load=geo.so` the first seven characters are compared with `--load=`. A shorter
        // word simply compares unequal, so no length check is needed.
        if (word.compare(0, name.size() + 1, name + "=") == 0)
        {
            const std::string value = word.substr(name.size() + 1);
            // So `--with=` passes an empty constructor argument, while `--load=` is refused.
            if (value.empty() && !option.mayBeEmpty)
                throw UsageError(option.missing);
            values.push_back(value);
            return true;
        }
    }
    return false;
}

// Both bounds are inclusive and leave out the command word itself.
struct OperandCount
{
    const char* command;
    std::size_t least;
    std::size_t most;
    const char* synopsis;
};

// No operand count can exceed this, so the upper check never fails for such commands.
constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// The lower bounds are also what makes the commands' indexing valid: they read operands[0],
// operands[1] and, for `set`, the last operand without checking. Lowering one here would let them
// read past the end.
const OperandCount operandCounts[] = {
    {"list", 0, 1, "list [PATTERN]"},
    {"show", 1, 1, "show TYPE"},
    {"new", 1, unlimited, "new TYPE [ARG]..."},
    {"call", 2, unlimited, "call TYPE METHOD [ARG]..."},
    {"get", 2, unlimited, "get TYPE PROPERTY [INDEX]..."},
    {"set", 3, unlimited, "set TYPE PROPERTY [INDEX]... VALUE"},
};

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine commandLine;
    bool optionsEnded = false;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i];
        // Only the first `--` is swallowed; a later one is an ordinary word.
        if (!optionsEnded && word == "--")
        {
            optionsEnded = true;
            continue;
        }
        // This may move `i` past an option's argument. It runs after the command too, so `show T
        // --json` works.
        if (!optionsEnded && takeOption(commandLine, argc, argv, i))
            continue;
        if (commandLine.command.empty())
        {
            // Only words before the command are refused: `-1` there is an unknown option, but
            // after the command it becomes an operand. A lone `-` is let through as a command name
            // and fails later, in the check.
            if (!optionsEnded && word.size() > 1 && word[0] == '-')
                throw UsageError("unknown option `" + word + "'");
            commandLine.command = word;
        }
        else
        {
            commandLine.operands.push_back(word);
        }
    }
    return commandLine;
}

void checkOperands(const CommandLine& commandLine)
{
    if (commandLine.command.empty())
        throw UsageError("no command given");
    for (const OperandCount& count : operandCounts)
    {
        if (commandLine.command != count.command)
            continue;
        const std::size_t given = commandLine.operands.size();
        if (given < count.least)
            throw UsageError("missing operand: " + std::string(count.synopsis));
        if (given > count.most)
            throw UsageError("too many operands: " + std::string(count.synopsis));
        const std::string command = count.command;
        // An option that the command would ignore is an error, so the user learns that it had no
        // effect.
        if (!commandLine.constructorArguments.empty() && command != "call" && command != "get" &&
            command != "set")
            throw UsageError("option `--with' goes with call, get and set, not with " + command);
        if (!commandLine.documents.empty())
        {
            if (command != "new")
                throw UsageError("option `--from' goes with new, not with " + command);
            // Repeats are collected while parsing and refused only here, since the command reads a
            // single document.
            if (commandLine.documents.size() > 1)
                throw UsageError("option `--from' is given once");
            // The type is the one operand allowed: `new T 5 --from f.json` gives two and is
            // refused, as the file already supplies the content.
            if (given > 1)
                throw UsageError("too many operands: new TYPE --from FILE takes no constructor arguments");
        }
        // Leaving at the matching row means that reaching the end of the loop proves the command
        // unknown.
        return;
    }
    throw UsageError("unknown command `" + commandLine.command + "'");
}

std::string usageText()
{
    // Adjacent literals join into one string. The command lines here repeat the synopses in the
    // operand table and have to be changed together with them.
    return "Usage: kalidor-inspect [--json] [--load MODULE]... [--with ARG]... [--from FILE] COMMAND "
           "[OPERAND]...\n"
           "Loads client modules of the vlmKalidor reflection library and inspects\n"
           "and drives the types that they register.\n"
           "\n"
           "Commands:\n"
           "  list [PATTERN]               the registered types with their kind and\n"
           "                               namespace; PATTERN is a glob on the\n"
           "                               qualified name, such as 'geo::*'\n"
           "  show TYPE                    everything registered about one type\n"
           "  new TYPE [ARG]...            creates an instance through the best\n"
           "                               constructor for the arguments and prints it\n"
           "  new TYPE --from FILE         reads an instance from a JSON file and\n"
           "                               prints it\n"
           "  call TYPE METHOD [ARG]...    invokes a method on an instance (or a\n"
           "                               static method) and prints the result\n"
           "  get TYPE PROPERTY [INDEX]... reads a property of an instance; an array\n"
           "                               property takes a position, an indexed\n"
           "                               property its indices\n"
           "  set TYPE PROPERTY [INDEX]... VALUE\n"
           "                               writes a property of an instance, then\n"
           "                               prints it as read back\n"
           "The instance of call, get and set is made by the default constructor, or\n"
           "with --with by the best constructor for the --with arguments.\n"
           "\n"
           "Arguments, indices and values are text; the library converts them to the\n"
           "types the members take. An instance is printed as text when its type has\n"
           "a reader-writer, else as its readable properties.\n"
           "\n"
           "Options:\n"
           "  --load MODULE  loads a module file (repeatable); a name without a slash\n"
           "                 is a file in the current directory\n"
           "  --with ARG     an argument for the constructor of the instance that\n"
           "                 call, get and set work on (repeatable, in order)\n"
           "  --from FILE    the JSON file that new reads the instance from\n"
           "  --json         prints results, and errors, as JSON: values as the\n"
           "                 library's json component writes them\n"
           "  -h, --help     prints this help\n"
           "\n"
           "Exit status: 0 on success, 1 when the library or a module reports a\n"
           "failure (its message goes to standard error), 2 for a wrong command line.\n";
}

} // namespace inspect
