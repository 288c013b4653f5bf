#pragma once
// The browser build's compatibility shims, all in one place. That toolchain (emscripten 3.1.6: clang 14
// with libc++ 13) predates a few C++20 pieces the game uses; this header, read before every source file
// of the web build, fills them in, so the sources stay the desktop's. The desktop never reads it.
// Warnings this compiler gives where the desktop's does not, about code that is right as it stands: the
// coroutine machinery found under std::experimental, typeid of a dereferenced pointer, and constants
// that only one platform's branch uses.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#pragma clang diagnostic ignored "-Wpotentially-evaluated-expression"
#pragma clang diagnostic ignored "-Wunused-const-variable"

#ifdef __cplusplus
#include <algorithm>  // some sources reach std::min/max/find_if through headers that no longer bring it
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <functional>
#include <string>
#include <system_error>
#include <type_traits>

_LIBCPP_BEGIN_NAMESPACE_STD

// <coroutine>: the same machinery, still under std::experimental.
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace ranges {
template <class Range, class Predicate>
constexpr bool all_of(Range&& range, Predicate predicate) {
    for (auto&& element : range)
        if (!std::invoke(predicate, element)) return false;
    return true;
}
}  // namespace ranges

namespace web_compat {
// The shortest text that reads back as the same value, as the standard's to_chars gives.
template <class Real>
to_chars_result ShortestToChars(char* first, char* last, Real value) {
    char text[40];
    int length = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Real>(strtod(text, nullptr)) == value || value != value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}

// from_chars' rules over strtod: no leading space or '+', no hexadecimal, the value kept when out of range.
template <class Real>
from_chars_result RealFromChars(const char* first, const char* last, Real& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' ||
                            *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(static_cast<size_t>(digits - first) + 1);  // "0x1p3" reads as the 0 before the x
    errno = 0;
    char* end = nullptr;
    const double parsed = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE || (isinf(static_cast<Real>(parsed)) && !isinf(parsed)))
        return {stop, errc::result_out_of_range};
    value = static_cast<Real>(parsed);
    return {stop, errc{}};
}
}  // namespace web_compat

inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_compat::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::RealFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::RealFromChars(first, last, value);
}
// The general format is the only one the game asks for.
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    return web_compat::RealFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
    return web_compat::RealFromChars(first, last, value);
}

_LIBCPP_END_NAMESPACE_STD

// The C library's allocator here hands freed memory back by itself.
inline int malloc_trim(size_t) {
    return 0;
}
#endif
