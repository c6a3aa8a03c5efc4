#ifndef VLMKALIDOR_SRC_REGISTRY_HIDDENSTATIC_H
#define VLMKALIDOR_SRC_REGISTRY_HIDDENSTATIC_H

// VLMKALIDOR_HIDDEN marks the declaration of a static that only the
// library's own code reads. The compiler takes a declaration without it for
// one of default visibility and reads it through the global offset table,
// one load more on every lookup that starts there.
#if defined(__GNUC__) && !defined(_WIN32)
#  define VLMKALIDOR_HIDDEN __attribute__((visibility("hidden")))
#else
#  define VLMKALIDOR_HIDDEN
#endif

#endif
