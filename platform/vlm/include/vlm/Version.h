#ifndef VLM_VERSION_H
#define VLM_VERSION_H

// The toolkit core library's version query. This stand-in carries only that
// one function.
#if defined(_WIN32)
#  if defined(VLM_BUILDING)
#    define VLM_API __declspec(dllexport)
#  else
#    define VLM_API __declspec(dllimport)
#  endif
#else
#  define VLM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// The toolkit's version as constant, zero-terminated text, for example
/// "0.1.0". The pointer is the same on every call and must not be freed.
VLM_API const char* vlmGetVersion(void);

#ifdef __cplusplus
}
#endif

#endif
