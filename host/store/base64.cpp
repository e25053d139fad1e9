#include "base64.hpp"

#include <algorithm>
#include <array>

#include "error.hpp"
#include "utf8.hpp"

namespace lexivo::store {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Unicode White_Space: the document may send wrapped or indented text.
bool is_unicode_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string without_white_space(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8_sequence_length(text, pos);
        if (length == 0) {  // not UTF-8: kept, to be refused below
            kept += text[pos++];
            continue;
        }
        if (!is_unicode_white_space(utf8_code_point(text, pos, length)))
            kept.append(text.substr(pos, length));
        pos += length;
    }
    return kept;
}

unsigned digit_value(char c) {
    if (c == '=') return 0;
    const auto found = alphabet.find(c);
    if (found != std::string_view::npos) return static_cast<unsigned>(found);
    // Outside ASCII the offending character is named by its first byte's code.
    std::string shown;
    append_utf8(shown, static_cast<unsigned char>(c));
    throw StoreError("Invalid base64 char: " + shown);
}

}  // namespace

std::string decode_base64_lenient(std::string_view text) {
    const std::string digits = without_white_space(text);
    std::string bytes;
    bytes.reserve(digits.size() / 4 * 3 + 3);
    for (std::size_t start = 0; start < digits.size(); start += 4) {
        const std::string_view group = std::string_view(digits).substr(start, 4);
        std::array<unsigned, 4> v{};
        for (std::size_t i = 0; i < group.size(); ++i) v[i] = digit_value(group[i]);
        bytes += static_cast<char>(v[0] * 4 + v[1] / 16);
        if (group.size() >= 3 && group[2] != '=') bytes += static_cast<char>((v[1] % 16) * 16 + v[2] / 4);
        if (group.size() == 4 && group[3] != '=') bytes += static_cast<char>((v[2] % 4) * 64 + v[3]);
    }
    return bytes;
}

std::string encode_base64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
        unsigned triple = 0;
        for (std::size_t i = 0; i < 3; ++i)
            triple = (triple << 8) | (i < count ? static_cast<unsigned char>(bytes[start + i]) : 0U);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? alphabet[(triple >> (18 - 6 * i)) & 0x3F] : '=';
    }
    return text;
}

}  // namespace lexivo::store
