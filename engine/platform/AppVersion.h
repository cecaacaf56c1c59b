#pragma once

#include <string_view>

#ifndef STACKWORKS_VERSION
#error "STACKWORKS_VERSION must be defined by the build (CMake sets it on the engine library)"
#endif

namespace engine {

// Version of this build, e.g. "0.1.0", as set by the build system.
constexpr std::string_view ApplicationVersion() { return STACKWORKS_VERSION; }

}  // namespace engine
