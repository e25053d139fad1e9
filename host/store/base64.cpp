/*
 * Converts between bytes and base64 text, strictly when writing and leniently when reading.
 * Decoding first strips white space into a copy, then takes that copy four digits at a time, so
 * line breaks may fall anywhere in the input without shifting the groups. Encoding works on three
 * bytes at a time and relies on text prefilled with '='.
 */
#include "base64.hpp"

#include <algorithm>
#include <array>

#include "error.hpp"
#include "utf8.hpp"

namespace lexivo::store {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int not_a_digit = -1;

// Digit value of every byte; '=' reads as 0.
constexpr std::array<int, 256> digit_table = [] {
    std::array<int, 256> table{};
    table.fill(not_a_digit);
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    table['='] = 0;
    return table;
}();

// Unicode White_Space: the document may send wrapped or indented text.
bool is_unicode_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Works on whole UTF-8 sequences, because a space such as U+00A0 takes two bytes that must be
// dropped together.
std::string without_white_space(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {  // the common case, kept cheap for files of several megabytes
            if (!is_unicode_white_space(byte)) kept += static_cast<char>(byte);
            ++pos;
            continue;
        }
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
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const int value = digit_table[static_cast<unsigned char>(c)];
    if (value != not_a_digit) return static_cast<unsigned>(value);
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
        // Digits missing from a short last group stay 0, so "TQ" and "TQ==" both give "M". A '='
        // does not end the text either: "TQ==TQ==" gives "MM".
        std::array<unsigned, 4> v{};
        for (std::size_t i = 0; i < group.size(); ++i) v[i] = digit_value(group[i]);
        // Four 6-bit digits are regrouped into three bytes. "TWFu" has the values 19, 22, 5, 46:
        // 19*4 + 22/16 = 77 'M', then 6*16 + 5/4 = 97 'a', then 1*64 + 46 = 110 'n'.
        bytes += static_cast<char>(v[0] * 4 + v[1] / 16);
        if (group.size() >= 3 && group[2] != '=') bytes += static_cast<char>((v[1] % 16) * 16 + v[2] / 4);
        if (group.size() == 4 && group[3] != '=') bytes += static_cast<char>((v[2] % 4) * 64 + v[3]);
    }
    return bytes;
}

std::string encode_base64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    std::size_t out = 0;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
        unsigned triple = static_cast<unsigned char>(bytes[start]) << 16;
        if (count > 1) triple |= static_cast<unsigned char>(bytes[start + 1]) << 8;
        if (count > 2) triple |= static_cast<unsigned char>(bytes[start + 2]);
        // A group of count bytes needs count + 1 digits. For the single byte 'M' (0x4D) the triple
        // is 0x4D0000, whose top two digits are 19 'T' and 16 'Q', giving "TQ==".
        for (std::size_t i = 0; i <= count; ++i) text[out + i] = alphabet[(triple >> (18 - 6 * i)) & 0x3F];
        out += 4;  // positions past count + 1 keep their '='
    }
    return text;
}

}  // namespace lexivo::store
