#pragma once
#include <string>
#include <string_view>

namespace lexivo::store {

// Lenient decoder for what the document sends: white space ignored, padding
// optional, '=' read as a zero digit that only suppresses its own byte.
// Throws StoreError "Invalid base64 char: <c>" on any other character.
std::string decode_base64_lenient(std::string_view text);

// Standard alphabet, '=' padded.
std::string encode_base64(std::string_view bytes);

}  // namespace lexivo::store
