# Options for vlmKalidor's own targets.

# Strict warnings, PRIVATE so that nothing leaks to projects that consume the
# library; -Werror stays opt-in.
function(vlmkalidor_target_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VLMKALIDOR_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                               $<$<BOOL:${VLMKALIDOR_WERROR}>:-Werror>)
    endif()
endfunction()

# A shared library must resolve all of its symbols when it is linked, not
# when a client happens to load it. Sanitizer runtimes are resolved from the
# executable instead, so sanitizer builds leave this out.
function(vlmkalidor_no_undefined_symbols target)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT VLMKALIDOR_INSTRUMENTED)
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()
