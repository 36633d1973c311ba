# The layer check in the build: scripts/check-layers reads every include and the library's
# links, and an include that runs upward fails the build before the library is compiled. It
# runs again whenever a source, a header or a CMake file under src/ changes, or is added.
file(GLOB_RECURSE hmk_layered_files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.h
    ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/src/CMakeLists.txt
)
set(hmk_layers_checked ${CMAKE_BINARY_DIR}/layers.checked)
add_custom_command(
    OUTPUT ${hmk_layers_checked}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/src
    COMMAND ${CMAKE_COMMAND} -E touch ${hmk_layers_checked}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/check-layers ${hmk_layered_files}
    COMMENT "Checking that no include runs upward between the layers"
    VERBATIM
)
add_custom_target(hmk_layer_check DEPENDS ${hmk_layers_checked})
add_dependencies(hmk_lib hmk_layer_check)
