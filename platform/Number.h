// Numbers in text a user typed or a file or a peer gave, read without
// throwing: the whole text is digits of the base (no sign, blank or prefix),
// and a value past the type's range is no number.
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform {

template <std::unsigned_integral T>
std::optional<T> ParseNumber(std::string_view text, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace platform
