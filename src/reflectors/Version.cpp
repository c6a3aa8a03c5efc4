#include <vlmKalidor/Version.h>

#include <vlm/Version.h>

namespace {

// In the library's constant data, so every call hands out the same pointer.
constexpr char libraryName[] = "Velmora Kalidor Library";

} // namespace

extern "C" {

const char* vlmKalidorGetVersion()
{
    return vlmGetVersion();
}

const char* vlmKalidorGetLibraryName()
{
    return libraryName;
}
}
