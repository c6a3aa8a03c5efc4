#ifndef KALIDOR_INSPECT_MODULELOADER_H
#define KALIDOR_INSPECT_MODULELOADER_H

#include <string>

namespace inspect {

/// Loads a client module, whose reflectors register its types as it loads.
/// `file` is a path; a name without a slash is taken in the current
/// directory rather than searched for on the library path.
/// Only regular files are loaded.
/// @throws ToolError naming the file and the loader's reason, for anything
/// but a regular file, and for a module some of whose registrations failed
/// (naming each type and its reason).
void loadModule(const std::string& file);

} // namespace inspect

#endif
