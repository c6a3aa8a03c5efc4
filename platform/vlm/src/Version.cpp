#include <vlm/Version.h>

// The build passes the version in, so that it follows the project's version.
extern "C" const char* vlmGetVersion()
{
    return VLM_VERSION_TEXT;
}
