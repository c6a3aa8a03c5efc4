# Installs the library with its two platform layers as one self-contained
# package: CMake config files (vlmKalidor::vlmKalidor, and the component
# vlmKalidor::json where it was built) and a pkg-config file.
include(CMakePackageConfigHelpers)

set(VLMKALIDOR_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/vlmKalidor")

install(TARGETS vlmKalidor vlm Strandkit
    EXPORT vlmKalidorTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# Json.h belongs to the json component and goes with it.
install(DIRECTORY
        "${PROJECT_SOURCE_DIR}/include/vlmKalidor"
        "${PROJECT_SOURCE_DIR}/platform/Strandkit/include/Strandkit"
        "${PROJECT_SOURCE_DIR}/platform/vlm/include/vlm"
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h"
    PATTERN "Json.h" EXCLUDE)

if(TARGET vlmKalidor_json)
    install(TARGETS vlmKalidor_json
        EXPORT vlmKalidorJsonTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(FILES "${PROJECT_SOURCE_DIR}/include/vlmKalidor/Json.h"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/vlmKalidor")
    install(EXPORT vlmKalidorJsonTargets
        NAMESPACE vlmKalidor::
        DESTINATION ${VLMKALIDOR_CMAKE_DIR})
endif()

install(EXPORT vlmKalidorTargets
    NAMESPACE vlmKalidor::
    DESTINATION ${VLMKALIDOR_CMAKE_DIR})

configure_package_config_file(
    "${PROJECT_SOURCE_DIR}/cmake/vlmKalidorConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/vlmKalidorConfig.cmake"
    INSTALL_DESTINATION ${VLMKALIDOR_CMAKE_DIR})
write_basic_package_version_file(
    "${PROJECT_BINARY_DIR}/vlmKalidorConfigVersion.cmake"
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
        "${PROJECT_BINARY_DIR}/vlmKalidorConfig.cmake"
        "${PROJECT_BINARY_DIR}/vlmKalidorConfigVersion.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/vlmKalidorModule.cmake"
    DESTINATION ${VLMKALIDOR_CMAKE_DIR})

# The pkg-config file locates the prefix from its own place, so that it stays
# right when the prefix is chosen at install time (cmake --install --prefix).
set(VLMKALIDOR_PC_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${VLMKALIDOR_PC_DIR}")
    set(VLMKALIDOR_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH VLMKALIDOR_PC_UP "/${VLMKALIDOR_PC_DIR}" "/")
    string(REGEX REPLACE "/$" "" VLMKALIDOR_PC_UP "${VLMKALIDOR_PC_UP}")
    set(VLMKALIDOR_PC_PREFIX "\${pcfiledir}/${VLMKALIDOR_PC_UP}")
endif()
foreach(kind LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
        set(VLMKALIDOR_PC_${kind} "${CMAKE_INSTALL_${kind}}")
    else()
        set(VLMKALIDOR_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
    endif()
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/cmake/vlmKalidor.pc.in" "${PROJECT_BINARY_DIR}/vlmKalidor.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/vlmKalidor.pc" DESTINATION "${VLMKALIDOR_PC_DIR}")
