# Strict warnings for vlmKalidor's own targets only. They are PRIVATE so that
# nothing leaks to projects that consume the library; -Werror stays opt-in.
function(vlmkalidor_target_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VLMKALIDOR_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                               $<$<BOOL:${VLMKALIDOR_WERROR}>:-Werror>)
    endif()
endfunction()
