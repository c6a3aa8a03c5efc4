#ifndef VLMKALIDOR_VERSION_H
#define VLMKALIDOR_VERSION_H

#include <vlmKalidor/Export.h>

extern "C" {

/// The version text of the toolkit core library, forwarded unchanged.
VLMKALIDOR_API const char* vlmKalidorGetVersion();

/// "Velmora Kalidor Library"; the same constant text on every call.
VLMKALIDOR_API const char* vlmKalidorGetLibraryName();
}

#endif
