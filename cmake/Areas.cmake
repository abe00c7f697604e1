# One static library per source folder ("area"), so that a half-finished area never breaks the others.
# An area without sources yet is an interface library, which keeps the dependency graph stable.

function(shapes_warnings target)
  # GCC 12 misreports "maybe uninitialized" inside std::variant (the options' values) when the
  # sanitizers instrument optimised code; there the sanitizers catch the real cases, elsewhere GCC does.
  set(maybe_uninitialized_misfires $<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:${SHAPES_SANITIZE}>,$<NOT:$<CONFIG:Debug>>>)
  # GCC 12 takes the insert of `"text" + std::string`, inlined into optimised code, for an overlapping
  # copy (-Wrestrict). Debug builds keep the warning, and AddressSanitizer checks the copies themselves.
  set(restrict_misfires $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    $<$<BOOL:${SHAPES_WERROR}>:-Werror>
    $<${maybe_uninitialized_misfires}:-Wno-maybe-uninitialized>
    $<${restrict_misfires}:-Wno-restrict>)
endfunction()

# shapes_area(<target> <folder> [DEPS targets...])
function(shapes_area target folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${A_DEPS})
    shapes_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_DEPS})
  endif()
endfunction()

# Headers that nearly every test file includes and nobody here edits: GoogleTest, the standard library,
# GLM and the JSON reader. No project header goes in, so touching one rebuilds only its includers.
set(SHAPES_TEST_PCH_HEADERS
  <gtest/gtest.h>
  <algorithm> <any> <chrono> <cmath> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <set> <sstream> <string> <string_view> <unordered_map> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# GCC 12 loses track, inside a precompiled header, of which code came from system headers, and then
# reports its known false alarms about std::string copies inlined into optimised code
# (-Wstringop-overflow, -Warray-bounds). Optimised GCC 12 builds compile the tests without it.
set(SHAPES_TEST_PCH_IN_USE ${SHAPES_PCH})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(SHAPES_TEST_PCH_IN_USE OFF)
endif()

# The test executables reuse one precompiled header, built once per build folder by a target of its own
# that needs nothing of the project, so that test files start compiling without waiting for the engine.
function(shapes_test_precompiled_headers target)
  if(NOT TARGET shapes_test_pch)
    set(source ${PROJECT_BINARY_DIR}/shapes_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Owns the precompiled header of the test executables.\n")
    add_library(shapes_test_pch OBJECT ${source})
    shapes_test_compile_settings(shapes_test_pch)
    target_link_libraries(shapes_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(shapes_test_pch PRIVATE ${SHAPES_TEST_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM shapes_test_pch)
endfunction()

# What a precompiled header and the files that use it must agree on, beyond the shared warnings.
function(shapes_test_compile_settings target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE SHAPES_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json glm::glm)
  shapes_warnings(${target})
  # Clang stamps its precompiled headers with the time they were made, which would make every rebuilt
  # header a cache miss for ccache.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<BOOL:${SHAPES_TEST_PCH_IN_USE}>,$<CXX_COMPILER_ID:Clang>>:SHELL:-Xclang -fno-pch-timestamp>)
endfunction()

# shapes_tests(<target> <folder> [DEPS targets...]): one GoogleTest executable per test folder.
function(shapes_tests target folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  shapes_test_compile_settings(${target})
  if(SHAPES_TEST_PCH_IN_USE)
    shapes_test_precompiled_headers(${target})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  set_property(GLOBAL APPEND PROPERTY SHAPES_TEST_TARGETS ${target})
endfunction()

# shapes_tests_environment(): the environment of every test of the shapes_tests() executables. Set by a
# CTest include file read after the discovered tests, because the discovery's PROPERTIES keep only the
# first variable of an ENVIRONMENT list, however its separators are escaped.
function(shapes_tests_environment)
  get_property(targets GLOBAL PROPERTY SHAPES_TEST_TARGETS)
  set(environment
    "SHAPES_RESOURCES=${PROJECT_BINARY_DIR}/Resources;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  set(script "# Generated by shapes_tests_environment() in cmake/Areas.cmake.\n")
  foreach(target ${targets})
    string(APPEND script "if(${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
      "endif()\n")
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/test-environment.cmake "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/test-environment.cmake)
endfunction()
