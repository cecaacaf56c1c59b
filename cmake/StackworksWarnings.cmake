# The warning flags of our own targets, shared by the main build and the fuzz build (fuzz/).
# Every library, program and test of ours links `stackworks_warnings`. Third-party headers come in
# through imported targets, whose include folders CMake passes as system folders, and sources
# compiled from packages (the ImGui back ends in app/) do not link it, so a newer compiler's new
# warning in someone else's code never breaks the build.
option(STACKWORKS_WARNINGS_AS_ERRORS "Turn warnings in our own code into errors" ON)

add_library(stackworks_warnings INTERFACE)
target_compile_options(stackworks_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(STACKWORKS_WARNINGS_AS_ERRORS)
  target_compile_options(stackworks_warnings INTERFACE -Werror)
endif()
# GCC 12 reports -Wrestrict inside libstdc++'s own string code for `"literal" + std::move(s)`
# once it is inlined at -O2 (GCC bug 105651, fixed in GCC 13): nothing in our code to change.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(stackworks_warnings INTERFACE -Wno-restrict)
endif()
