#pragma once
// Readable names of the types the save store converts values to, for its error messages.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Corvanith::Lite::Utils {

// The demangled C++ name of T.
template <class T>
std::string SaveValueName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

template <>
inline std::string SaveValueName<std::string>() {
    return "std::string";
}

}  // namespace Corvanith::Lite::Utils
