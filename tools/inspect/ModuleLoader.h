#ifndef KALIDOR_INSPECT_MODULELOADER_H
#define KALIDOR_INSPECT_MODULELOADER_H

#include <string>

namespace inspect {

/// Loads a client module, whose reflectors register its types as it loads.
/// `file` is a path; a name without a slash is taken in the current
/// directory rather than searched for on the library path.
/// @throws ToolError naming the file and the loader's reason.
void loadModule(const std::string& file);

} // namespace inspect

#endif
