// kalidor-inspect: loads client modules of vlmKalidor and lists, describes,
// creates and drives the types that they register, through the library's
// public interface alone. See usageText() for the command line.

#include "CommandLine.h"
#include "Commands.h"
#include "Errors.h"
#include "JsonOutput.h"
#include "ModuleLoader.h"
#include "TextOutput.h"

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Reflection.h>

#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int failureStatus = 1;
constexpr int usageStatus = 2;

void reportError(const std::string& message, bool json)
{
    if (json)
        inspect::printJsonError(std::cerr, message);
    else
        std::cerr << "kalidor-inspect: " << message << '\n';
}

void reportError(const inspect::HintedError& error, bool json)
{
    if (json)
    {
        inspect::printJsonError(std::cerr, error.what(), error.hint(), error.closestNames());
        return;
    }
    std::cerr << "kalidor-inspect: " << error.what() << '\n';
    if (!error.hint().empty())
        std::cerr << error.hint() << '\n';
}

int run(const inspect::CommandLine& commandLine)
{
    const bool json = commandLine.json;
    try
    {
        for (const std::string& module : commandLine.modules)
            inspect::loadModule(module);
        const inspect::Report report = inspect::runCommand(commandLine);
        if (json)
            inspect::printJson(std::cout, report);
        else
            inspect::printText(std::cout, report);
        std::cout.flush();
        return std::cout ? 0 : failureStatus;
    }
    catch (const vlmKalidor::Exception& error)
    {
        reportError(error.getMessage(), json);
    }
    catch (const inspect::HintedError& error)
    {
        reportError(error, json);
    }
    catch (const std::exception& error)
    {
        // The library's range failures, ToolError, and whatever the
        // registered code throws.
        reportError(error.what(), json);
    }
    catch (...)
    {
        reportError("unknown exception", json);
    }
    return failureStatus;
}

} // namespace

int main(int argc, char** argv)
{
    inspect::CommandLine commandLine;
    try
    {
        commandLine = inspect::parseCommandLine(argc, argv);
        if (commandLine.help)
        {
            std::cout << inspect::usageText();
            return 0;
        }
        inspect::checkOperands(commandLine);
    }
    catch (const inspect::UsageError& error)
    {
        reportError(error.what(), commandLine.json);
        if (!commandLine.json)
            std::cerr << "Try 'kalidor-inspect --help'.\n";
        return usageStatus;
    }

    const int status = run(commandLine);
    // Every Value is gone by now; releasing the registry while the modules
    // are still mapped lets leak checkers see a clean exit.
    vlmKalidor::Reflection::uninitialize();
    return status;
}
