# The unit tests of engine, framework, analytics and game, built for WebAssembly and run under node.
# The app and tools tests are not built here: they drive the desktop program and host tools.
#
# Each layer's tests are one program, registered with ctest as one test: a node start per gtest case
# would cost more than the cases. Tests that need what node cannot give (another process, a lock
# between open files, a FIFO, a captured stdout) are listed by name in tests/web-exclusions.txt,
# with the reason, and left out through --gtest_filter.

# googletest from Debian's source package, compiled with this toolchain (the host's compiled
# libraries are for another machine). No pthreads: the browser build has no threads.
set(GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "googletest's source folder")
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The tests are built for being checked, not for speed: -O1 compiles them about a sixth faster than
# the libraries' -O2 (on two cores) and the suite still runs in well under a minute.
set(STACKWORKS_WEB_TEST_OPT "-O1" CACHE STRING "Optimisation of the web test programs (compile and link)")
# Half of a test file's compile is parsing googletest, nlohmann-json and fmt (header-only here);
# one precompiled header per program parses them once. Off to check each file's own includes.
option(STACKWORKS_WEB_TEST_PCH "Precompile the headers every web test program includes" ON)

# The exclusion list: one gtest pattern a line; `#` starts a comment.
set(STACKWORKS_WEB_EXCLUSIONS_FILE "${PROJECT_SOURCE_DIR}/tests/web-exclusions.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STACKWORKS_WEB_EXCLUSIONS_FILE})
file(STRINGS ${STACKWORKS_WEB_EXCLUSIONS_FILE} exclusion_lines)
set(STACKWORKS_WEB_EXCLUSIONS "")
foreach(line IN LISTS exclusion_lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line)
    list(APPEND STACKWORKS_WEB_EXCLUSIONS "${line}")
  endif()
endforeach()
list(LENGTH STACKWORKS_WEB_EXCLUSIONS exclusion_count)
message(STATUS "Web unit tests: ${exclusion_count} exclusion patterns from tests/web-exclusions.txt")
string(REPLACE ";" ":" web_test_filter "${STACKWORKS_WEB_EXCLUSIONS}")
if(web_test_filter)
  set(web_test_filter "--gtest_filter=-${web_test_filter}")
endif()

# emscripten 3.1.6's JS under Node 20 needs --no-experimental-fetch; the command is spelt out here
# so the tests run the same whatever emulator a configure without the preset has set.
find_program(STACKWORKS_NODE node REQUIRED)

set(web_tests_dir "${PROJECT_SOURCE_DIR}/tests")
function(stackworks_web_layer_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${web_tests_dir}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main stackworks_warnings)
  target_include_directories(${name} PRIVATE ${web_tests_dir})
  target_compile_definitions(${name} PRIVATE STACKWORKS_TEST_FIXTURES="${web_tests_dir}/fixtures")
  target_compile_options(${name} PRIVATE ${STACKWORKS_WEB_TEST_OPT})
  if(STACKWORKS_WEB_TEST_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <fmt/format.h>
      <filesystem> <functional> <map> <memory> <optional> <string> <vector>)
  endif()
  # The real file system (fixtures by their source path, folders in /tmp; mended by the pre-js),
  # a heap that grows, a stack above the default 5 MB, and the runtime's exit so node's status
  # is gtest's.
  target_link_options(${name} PRIVATE ${STACKWORKS_WEB_TEST_OPT} -sENVIRONMENT=node -sNODERAWFS=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=8MB -sEXIT_RUNTIME=1
    --pre-js ${web_tests_dir}/web/NodeFileSystem.js)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${web_tests_dir}/web/NodeFileSystem.js)
  add_test(NAME ${name} COMMAND ${STACKWORKS_NODE} --no-experimental-fetch $<TARGET_FILE:${name}> ${web_test_filter})
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS web-unit)
endfunction()

stackworks_web_layer_tests(engine_tests engine stackworks_engine)
stackworks_web_layer_tests(framework_tests framework stackworks_framework)
stackworks_web_layer_tests(analytics_tests analytics stackworks_analytics)
stackworks_web_layer_tests(game_tests game stackworks_game)

add_custom_target(stackworks_web_tests DEPENDS engine_tests framework_tests analytics_tests game_tests)
