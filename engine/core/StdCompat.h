#pragma once
// The one place the engine bridges a standard library that lacks parts of C++20: the browser
// build's libc++ has coroutines only under <experimental/coroutine>, no std::bit_cast and no
// std::from_chars for floating point. Code includes this and uses the std:: names (and
// engine::FromChars for numbers of any kind); on a complete library it adds nothing.

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace engine {

// std::from_chars for integers and doubles. Where the library has no floating-point form, the
// text is copied and read by strtod, which rounds correctly too; the callers hand it a number
// they have already checked against the JSON grammar, so strtod's extra forms (spaces, hex,
// "inf") never arise.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
    if constexpr (std::is_floating_point_v<T>) {
        const std::string copy(first, last);
        char* end = nullptr;
        errno = 0;
        const T read = static_cast<T>(std::strtod(copy.c_str(), &end));
        const std::ptrdiff_t used = end - copy.c_str();
        if (used == 0) return {first, std::errc::invalid_argument};
        if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
        value = read;
        return {first + used, std::errc()};
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
