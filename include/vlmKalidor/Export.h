#ifndef VLMKALIDOR_EXPORT_H
#define VLMKALIDOR_EXPORT_H

// VLMKALIDOR_API marks what the shared library exports; everything else stays
// hidden. Class templates that client modules instantiate are marked too, so
// that their run-time type information is one object across all modules.
#if defined(_WIN32)
#  if defined(VLMKALIDOR_BUILDING)
#    define VLMKALIDOR_API __declspec(dllexport)
#  else
#    define VLMKALIDOR_API __declspec(dllimport)
#  endif
#  define VLMKALIDOR_TEMPLATE_API
#else
#  define VLMKALIDOR_API __attribute__((visibility("default")))
#  define VLMKALIDOR_TEMPLATE_API __attribute__((visibility("default")))
#endif

// VLMKALIDOR_COLD marks a rarely taken path of a header template: kept out
// of line and predicted not taken, so that the fast path calling it stays
// small enough to be inlined.
#if defined(_MSC_VER)
#  define VLMKALIDOR_COLD __declspec(noinline)
#else
#  define VLMKALIDOR_COLD __attribute__((noinline, cold))
#endif

// VLMKALIDOR_NOINLINE keeps the general path of a header template out of
// line without marking it rare, so that the fast path beside it needs no
// registers saved for it.
#if defined(_MSC_VER)
#  define VLMKALIDOR_NOINLINE __declspec(noinline)
#else
#  define VLMKALIDOR_NOINLINE __attribute__((noinline))
#endif

// VLMKALIDOR_LIKELY(condition) tells the compiler which way a test of a fast
// path usually goes, so that the usual way is laid out straight on.
#if defined(__GNUC__)
#  define VLMKALIDOR_LIKELY(condition) __builtin_expect(!!(condition), 1)
#else
#  define VLMKALIDOR_LIKELY(condition) (condition)
#endif

// VLMKALIDOR_INLINE keeps a short step of a call's fast path inline in every
// unit. A unit that registers many members instantiates so much inline code
// that the compiler's budget for inlining runs out, and the steps of a call
// would otherwise become calls of their own.
#if defined(_MSC_VER)
#  define VLMKALIDOR_INLINE __forceinline
#else
#  define VLMKALIDOR_INLINE inline __attribute__((always_inline))
#endif

#endif
