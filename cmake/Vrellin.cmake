# Each folder of src/ is one library made of every source file below it, so adding a file needs no edit here.
# Components register themselves with the loader from their own source files, which nothing else need refer to, so
# programs link the libraries whole (`vrellin_link`).
set_property(GLOBAL PROPERTY VRELLIN_LIBRARIES "")

# The standard and library headers that most sources include, parsed once for each target instead of once for each
# source: they make up most of a cold build. Only headers from outside the project go here, so an edit of our own
# headers rebuilds no more than before.
set(VRELLIN_COMMON_HEADERS
    <algorithm> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <utility> <vector> <fmt/format.h> <glm/vec2.hpp> <nlohmann/json.hpp>)

function(vrellin_precompile target)
    target_precompile_headers(${target} PRIVATE ${VRELLIN_COMMON_HEADERS} ${ARGN})
endfunction()

function(vrellin_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        vrellin_precompile(${name})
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

# One test program for each folder of tests/ that mirrors a library, run by ctest.
function(vrellin_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
    if(sources)
        add_executable(test_${name} ${sources})
        vrellin_link(test_${name} ${name})
        target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
        target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        vrellin_precompile(test_${name} <gtest/gtest.h> <gmock/gmock.h>)
        add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "VRELLIN_DATA=${CMAKE_BINARY_DIR}/data;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
    endif()
endfunction()
