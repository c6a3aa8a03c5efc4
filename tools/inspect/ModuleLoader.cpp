#include "ModuleLoader.h"

#include "Errors.h"

#include <vlmKalidor/Reflection.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstddef>
#include <vector>

namespace inspect {

namespace {

/// Refuses anything but a regular file (after symbolic links): the loader
/// would block for ever reading a FIFO, or read a device. A path that does
/// not exist is left to the loader, whose reason names what is missing.
void checkRegularFile(const std::string& file, const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw ToolError("cannot load module `" + file + "': not a regular file");
}

/// The registrations that failed while the module loaded, one per line.
std::string failuresSince(std::size_t before)
{
    const std::vector<vlmKalidor::Reflection::RegistrationFailure> failures =
        vlmKalidor::Reflection::getRegistrationFailures();
    std::string lines;
    for (std::size_t i = before; i < failures.size(); ++i)
        lines += "\n  `" + failures[i].name + "': " + failures[i].message;
    return lines;
}

} // namespace

void loadModule(const std::string& file)
{
    const std::string path = file.find('/') == std::string::npos ? "./" + file : file;
    checkRegularFile(file, path);
    const std::size_t failuresBefore = vlmKalidor::Reflection::getRegistrationFailures().size();
    // RTLD_NOW: a module with an unresolved symbol fails here, with the
    // loader's reason, rather than in the middle of a command. RTLD_LOCAL:
    // modules do not resolve each other's symbols by accident; a module that
    // needs another links against it.
    //
    // The handle is never closed. The registry keeps what the module's
    // reflectors registered (descriptors, reader-writers, converters) for as
    // long as the process runs, and their code lives in the module.
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr)
    {
        const char* reason = dlerror();
        throw ToolError("cannot load module `" + file +
                        "': " + (reason != nullptr ? reason : "unknown reason"));
    }
    // The registry holds none of what a failed registration described, but
    // a module that did not register all of its types is not worth
    // inspecting: say which and why.
    const std::string failures = failuresSince(failuresBefore);
    if (!failures.empty())
        throw ToolError("module `" + file + "' failed to register types:" + failures);
}

} // namespace inspect
