# clang-tidy beside the compiler (HMK_TIDY, on in the sanitize preset that ./test builds): every
# source of the project's own targets is checked as it is compiled (what moc generates is not
# the project's own: scripts/clang-tidy-own-sources passes it over), with the checks that
# .clang-tidy names, any finding an error; a build after a small change checks only what it
# compiles again. The tests' own sources are checked with HMK_TIDY_TESTS: they are half of what
# the tree compiles, and checking them beside every compile took about two minutes of a fresh
# ./test (docs/performance.md).
option(HMK_TIDY "Run clang-tidy on the project's own sources as they are compiled" OFF)
option(HMK_TIDY_TESTS "With HMK_TIDY, check the tests' sources too" OFF)
if(HMK_TIDY)
    find_program(HMK_CLANG_TIDY NAMES clang-tidy clang-tidy-14 REQUIRED)
endif()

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
if(HMK_TESTS)
    hmk_targets_below(hmk_test_targets ${CMAKE_SOURCE_DIR}/tests)
endif()
foreach(target IN LISTS hmk_all_targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
        continue()
    endif()
    if(HMK_TIDY AND (HMK_TIDY_TESTS OR NOT target IN_LIST hmk_test_targets))
        set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY
            "${CMAKE_SOURCE_DIR}/scripts/clang-tidy-own-sources;${HMK_CLANG_TIDY}")
    endif()
endforeach()
