# clang-tidy beside the compiler (HMK_TIDY, on in the sanitize preset that ./test builds): every
# source of the project's own targets is checked as it is compiled, with the checks that
# .clang-tidy names, any finding an error; a build after a small change checks only what it
# compiles again.
option(HMK_TIDY "Run clang-tidy on the project's own sources as they are compiled" OFF)
if(HMK_TIDY)
    find_program(HMK_CLANG_TIDY NAMES clang-tidy clang-tidy-14 REQUIRED)
endif()

# What some folders are not yet held to: every target whose CMakeLists.txt lies in one of these
# folders builds without -Wshadow and without clang-tidy, whatever target it is and whenever it
# was added.
#
# The editor (src/editor) and its tests (tests/editor) are being rewritten: once the rewrite has
# landed, empty this list (and take src/editor and tests/editor into HeaderFilterRegex in
# .clang-tidy) and fix what -Wshadow and clang-tidy find there, so that all of the project's
# code is held to them.
set(HMK_NOT_YET_CHECKED
    ${CMAKE_SOURCE_DIR}/src/editor
    ${CMAKE_SOURCE_DIR}/tests/editor
)

# hmk_targets_below(OUT FOLDER): every target defined in FOLDER and the folders added below it.
function(hmk_targets_below out folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS below)
        hmk_targets_below(sub_targets ${sub})
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

hmk_targets_below(hmk_all_targets ${CMAKE_SOURCE_DIR})
foreach(target IN LISTS hmk_all_targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
        continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    set(checked ON)
    foreach(exempt IN LISTS HMK_NOT_YET_CHECKED)
        cmake_path(IS_PREFIX exempt "${folder}" NORMALIZE below)
        if(below)
            set(checked OFF)
        endif()
    endforeach()
    if(NOT checked)
        target_compile_options(${target} PRIVATE -Wno-shadow)
    elseif(HMK_TIDY)
        set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY ${HMK_CLANG_TIDY})
    endif()
endforeach()
