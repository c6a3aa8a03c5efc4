#ifndef VLMKALIDOR_VERSION_H
#define VLMKALIDOR_VERSION_H

#include <vlmKalidor/Export.h>

// Plain C declarations, so that C code can identify the library as well.
#ifdef __cplusplus
extern "C" {
#endif

/// The version text of the toolkit core library, forwarded unchanged.
VLMKALIDOR_API const char* vlmKalidorGetVersion(void);

/// "Velmora Kalidor Library"; the same constant text on every call.
VLMKALIDOR_API const char* vlmKalidorGetLibraryName(void);

#ifdef __cplusplus
}
#endif

#endif
