# vlmkalidor_add_module(<name> [STATIC|SHARED|MODULE] <source>...)
#
# Adds a library whose code registers types with vlmKalidor (MODULE, loaded
# with dlopen, when no kind is given), built the way such a library must be:
#   - linked to vlmKalidor::vlmKalidor, publicly, so that whatever links the
#     library can use the types it registers;
#   - hidden visibility, so that the module's template instances and helpers
#     do not clash with another module's;
#   - a SHARED or MODULE library is linked with -z nodelete: the registry
#     keeps descriptors whose code lives in the module, so dlclose must not
#     unmap it while the registry lives;
#   - a STATIC library is position independent, so that it can be linked into
#     a shared library too. Its registration must be a function that the
#     program calls (VLMKALIDOR_REGISTRATION): the linker drops an object file
#     of a static library that nothing refers to, and the reflectors in it
#     with it.
function(vlmkalidor_add_module name)
    set(sources ${ARGN})
    set(kind MODULE)
    if(sources)
        list(GET sources 0 first)
        if(first MATCHES "^(STATIC|SHARED|MODULE)$")
            set(kind ${first})
            list(REMOVE_AT sources 0)
        endif()
    endif()
    if(NOT sources)
        message(FATAL_ERROR "vlmkalidor_add_module(${name}): no source files given")
    endif()

    add_library(${name} ${kind} ${sources})
    target_link_libraries(${name} PUBLIC vlmKalidor::vlmKalidor)
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    if(kind STREQUAL "STATIC")
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    elseif(NOT APPLE AND NOT WIN32)
        target_link_options(${name} PRIVATE "LINKER:-z,nodelete")
    endif()
endfunction()
