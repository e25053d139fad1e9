#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace lexivo::store {

// Length in bytes of the well-formed UTF-8 sequence starting at text[pos],
// or 0 when the bytes there are not one.
std::size_t utf8_sequence_length(std::string_view text, std::size_t pos);

// Code point of the well-formed sequence of `length` bytes at text[pos].
char32_t utf8_code_point(std::string_view text, std::size_t pos, std::size_t length);

void append_utf8(std::string& out, char32_t code_point);

bool is_valid_utf8(std::string_view text);

// Every byte that is not part of valid UTF-8 becomes U+FFFD.
std::string to_utf8_lossy(std::string_view bytes);

// Appends the same JSON text with every non-ASCII character written as a \u escape (a pair
// of them above U+FFFF); it parses to the same values. Bytes that are not UTF-8 become \ufffd.
void append_ascii_json(std::string& out, std::string_view json_text);
// The length of what append_ascii_json appends for `json_text`.
std::size_t ascii_json_size(std::string_view json_text);

}  // namespace lexivo::store
