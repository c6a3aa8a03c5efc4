# AddressSanitizer and UndefinedBehaviorSanitizer for every target of this
# build, the GoogleTest helpers and the platform layers included, so that
# objects crossing library boundaries are instrumented on both sides. Any
# report aborts the process instead of letting the run continue.
if(NOT VLMKALIDOR_SANITIZE)
    return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "VLMKALIDOR_SANITIZE needs GCC or Clang, not ${CMAKE_CXX_COMPILER_ID}")
endif()

set(VLMKALIDOR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
add_compile_options(${VLMKALIDOR_SANITIZER_FLAGS} -fno-omit-frame-pointer)
add_link_options(${VLMKALIDOR_SANITIZER_FLAGS})
