# Each folder of src/ is one library made of every source file below it, so adding a file needs no edit here.
# Components register themselves with the loader from their own source files, which nothing else need refer to, so
# programs link the libraries whole (`vrellin_link`).
set_property(GLOBAL PROPERTY VRELLIN_LIBRARIES "")

# The standard and library headers that most sources include, parsed once instead of once for each source: they make
# up most of a cold build. Only headers from outside the project go here, so an edit of our own headers rebuilds no
# more than before. All libraries build with the same flags and share the engine's precompiled header.
set(VRELLIN_COMMON_HEADERS
    <algorithm> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <utility> <vector> <fmt/format.h> <glm/vec2.hpp> <nlohmann/json.hpp>)

function(vrellin_precompile_library name)
    get_property(maker GLOBAL PROPERTY VRELLIN_PCH_MAKER)
    if(maker)
        target_precompile_headers(${name} REUSE_FROM ${maker})
    else()
        target_precompile_headers(${name} PRIVATE ${VRELLIN_COMMON_HEADERS})
        set_property(GLOBAL PROPERTY VRELLIN_PCH_MAKER ${name})
    endif()
endfunction()

# Compiles `target` as the game's libraries compile, with the fuzzer's coverage and the sanitizer tree's optimisation
# where the build asks for them, and with their precompiled header. The driver and the fuzz programs stand on the game's
# code and compile the same way.
function(vrellin_compile_like_libraries target)
    target_compile_options(${target} PRIVATE ${VRELLIN_FUZZ_COVERAGE} ${VRELLIN_LIBRARY_OPTIONS})
    vrellin_precompile_library(${target})
endfunction()

# The test programs share one with the test framework in it, made by a target of its own: taking it from one of the
# test programs would hold every other one back until that one is linked.
function(vrellin_precompile_test target)
    if(NOT TARGET test_headers)
        file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_headers.cpp CONTENT "")
        add_library(test_headers OBJECT ${CMAKE_BINARY_DIR}/test_headers.cpp)
        target_link_libraries(test_headers PRIVATE engine GTest::gtest GTest::gmock)
        target_include_directories(test_headers PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_precompile_headers(test_headers PRIVATE ${VRELLIN_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM test_headers)
endfunction()

# Writes the files that compile the given sources `size` at a time, named `stem_N.cpp` in the current binary folder,
# and sets `out` to them. The sources are named by their path below a folder on the include path, not by the
# checkout's, so that the compiler cache knows a shared file again in another checkout.
function(vrellin_batches out stem size)
    set(sources ${ARGN})
    set(files "")
    list(LENGTH sources count)
    set(first 0)
    while(first LESS count)
        list(SUBLIST sources ${first} ${size} batch)
        list(JOIN batch "\"\n#include \"" text)
        math(EXPR part "${first} / ${size}")
        set(file ${CMAKE_CURRENT_BINARY_DIR}/${stem}_${part}.cpp)
        file(CONFIGURE OUTPUT ${file} CONTENT "#include \"${text}\"\n" @ONLY)
        list(APPEND files ${file})
        math(EXPR first "${first} + ${size}")
    endwhile()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# A library compiles VRELLIN_BATCH of its sources in one file: most of a source's compile goes into the same headers
# and template instantiations as its neighbours', which a shared file does once. Two sources of one library then
# cannot both define a helper of the same name in an unnamed namespace. A batch of one compiles each source alone,
# which keeps a one-file edit quick where that matters more than a cold build.
function(vrellin_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "(^|/)main\\.cpp$")
    if(sources AND VRELLIN_BATCH GREATER 1)
        vrellin_batches(sources ${name} ${VRELLIN_BATCH} ${sources})
    else()
        list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/src/)
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        vrellin_compile_like_libraries(${name})
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
        set_property(GLOBAL APPEND PROPERTY VRELLIN_LIBRARIES ${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    endif()
endfunction()

# Links `target` with `library` and every library below it, each whole.
function(vrellin_link target library)
    get_property(libraries GLOBAL PROPERTY VRELLIN_LIBRARIES)
    target_link_libraries(${target} PRIVATE ${library})
    set(whole "")
    foreach(each ${libraries})
        list(APPEND whole $<TARGET_FILE:${each}>)
        target_link_libraries(${target} PRIVATE ${each})
        if(each STREQUAL library)
            break()
        endif()
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
endfunction()

# Test sources that cannot share a unity file with the others, since each defines a helper that another source of its
# folder defines too (`Tables` in the scenes' tests, `Controller` in the state's, `Profile` in the core's).
set(VRELLIN_TESTS_ALONE
    tests/scenes/EncyclopediaTest.cpp tests/scenes/InventoryVisualTest.cpp tests/scenes/SelectionTest.cpp
    tests/state/SceneChangeTest.cpp tests/core/Utils/Storage/LocalFileStorageTest.cpp)

# One test program for each folder of tests/ that mirrors a library, run by ctest. Its sources are compiled a few at a
# time in one file, as the libraries' are (`vrellin_batches`). So two test sources of one folder cannot both define a
# helper of the same name in an unnamed namespace; list one of them above, or give the helpers names of their own.
function(vrellin_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
    if(NOT sources)
        return()
    endif()
    list(TRANSFORM VRELLIN_TESTS_ALONE REPLACE "^tests/" "" OUTPUT_VARIABLE alone)
    set(compiled "")
    set(shared "")
    foreach(source ${sources})
        if(source IN_LIST alone)
            list(APPEND compiled ${PROJECT_SOURCE_DIR}/tests/${source})
        else()
            list(APPEND shared ${source})
        endif()
    endforeach()
    vrellin_batches(batches test_${name} 6 ${shared})
    list(APPEND compiled ${batches})

    add_executable(test_${name} ${compiled})
    vrellin_link(test_${name} ${name})
    target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    vrellin_precompile_test(test_${name})
    add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "VRELLIN_DATA=${CMAKE_BINARY_DIR}/data;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()
