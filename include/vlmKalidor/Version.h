#ifndef VLMKALIDOR_VERSION_H
#define VLMKALIDOR_VERSION_H

#include <vlmKalidor/Export.h>

/// @file
/// The library's identity, as plain C functions so that C code can identify
/// the library as well.
#ifdef __cplusplus
extern "C" {
#endif

/// Forwards to the toolkit core library's version function.
/// @return The version text of the toolkit core library, unchanged.
VLMKALIDOR_API const char* vlmKalidorGetVersion(void);

/// The library's name; touches no registry and cannot fail.
/// @return "Velmora Kalidor Library": the same constant text on every call,
///         valid while the library is loaded; neither modify nor free it.
VLMKALIDOR_API const char* vlmKalidorGetLibraryName(void);

#ifdef __cplusplus
}
#endif

#endif
