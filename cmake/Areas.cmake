# One static library per source folder ("area"), so that a half-finished area never breaks the others.
# An area without sources yet is an interface library, which keeps the dependency graph stable.

function(shapes_warnings target)
  # GCC 12 reports false "maybe uninitialized" warnings for std::variant and std::optional in
  # optimised sanitizer builds; the real cases are caught by the sanitizers themselves.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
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

# shapes_tests(<target> <folder> [DEPS targets...]): one GoogleTest executable per test folder.
function(shapes_tests target folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE SHAPES_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  shapes_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    # The list separators are escaped: unescaped, only the first variable would reach the tests.
    PROPERTIES ENVIRONMENT "SHAPES_RESOURCES=${PROJECT_BINARY_DIR}/Resources\\;SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy")
endfunction()
