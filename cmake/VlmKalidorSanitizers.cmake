# Sanitizer builds. Every target of the build is instrumented, the GoogleTest
# helpers and the platform layers included, so that objects crossing library
# boundaries are instrumented on both sides. Any report aborts the process
# instead of letting the run continue.
#
#   VLMKALIDOR_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer
#   VLMKALIDOR_TSAN      ThreadSanitizer
#   VLMKALIDOR_FUZZ      the libFuzzer targets of tests/fuzz (clang only),
#                        with AddressSanitizer and UndefinedBehaviorSanitizer
#
# VLMKALIDOR_INSTRUMENTED tells the rest of the build that one of them is on.
if(NOT VLMKALIDOR_SANITIZE AND NOT VLMKALIDOR_TSAN AND NOT VLMKALIDOR_FUZZ)
    set(VLMKALIDOR_INSTRUMENTED OFF)
    return()
endif()
set(VLMKALIDOR_INSTRUMENTED ON)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "the sanitizer builds need GCC or Clang, not ${CMAKE_CXX_COMPILER_ID}")
endif()
if(VLMKALIDOR_TSAN AND (VLMKALIDOR_SANITIZE OR VLMKALIDOR_FUZZ))
    message(FATAL_ERROR "VLMKALIDOR_TSAN cannot be combined with VLMKALIDOR_SANITIZE or VLMKALIDOR_FUZZ")
endif()
if(VLMKALIDOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VLMKALIDOR_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
endif()

if(VLMKALIDOR_TSAN)
    set(VLMKALIDOR_SANITIZER_FLAGS -fsanitize=thread)
else()
    set(VLMKALIDOR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
# Fuzzing needs coverage feedback from the library too; the fuzz targets
# themselves link with -fsanitize=fuzzer, which brings the driver.
if(VLMKALIDOR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
add_compile_options(${VLMKALIDOR_SANITIZER_FLAGS} -fno-omit-frame-pointer)
add_link_options(${VLMKALIDOR_SANITIZER_FLAGS})
