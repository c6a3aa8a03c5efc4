#include "ModuleLoader.h"

#include "Errors.h"

#include <dlfcn.h>

namespace inspect {

void loadModule(const std::string& file)
{
    const std::string path = file.find('/') == std::string::npos ? "./" + file : file;
    // RTLD_NOW: a module with an unresolved symbol fails here, with the
    // loader's reason, rather than in the middle of a command. RTLD_LOCAL:
    // modules do not resolve each other's symbols by accident; a module that
    // needs another links against it.
    //
    // The handle is never closed. The registry keeps what the module's
    // reflectors registered (descriptors, reader-writers, converters) for as
    // long as the process runs, and their code lives in the module; closing
    // it would leave the registry pointing into unmapped memory.
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr)
    {
        const char* reason = dlerror();
        throw ToolError("cannot load module `" + file + "': " + (reason != nullptr ? reason : "unknown reason"));
    }
}

} // namespace inspect
