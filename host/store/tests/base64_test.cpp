/*
 * Checks the lenient decoder and the strict encoder against fixed pairs, then against each other.
 * Decoding and refusal are table-driven: each row becomes its own named test, and the refusals
 * also fix the exact message. The round trip at the end covers byte values the tables leave out.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/base64.hpp"
#include "store/error.hpp"

namespace lexivo::store {
namespace {

struct DecodeCase {
    // Used as the test's suffix, so it must be unique within the table and made of letters, digits
    // and underscores.
    const char* name;
    std::string text;
    std::string bytes;
};

class Base64Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decode, GivesTheBytes) {
    EXPECT_EQ(decode_base64_lenient(GetParam().text), GetParam().bytes);
}

// "=" counts as six zero bits and drops the byte of its own position. In "QQ=A" the first byte is
// "A", the second is dropped and the third is zero, giving two bytes; the explicit length keeps
// that zero in the expected string.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Decode,
    ::testing::Values(
        DecodeCase{"canonical", "QUJD", "ABC"},
        DecodeCase{"lone_last_character_gives_one_byte", "QUJDR", "ABCD"},
        DecodeCase{"padding_is_optional", "QQ", "A"},
        DecodeCase{"padding_accepted", "QQ==", "A"},
        DecodeCase{"line_breaks_ignored", "QU\r\nJD\nRA\n==\n", "ABCD"},
        DecodeCase{"unicode_spaces_ignored", "\tQU\u00a0JD\u2028R\u3000A=\u2003=\u0085", "ABCD"},
        DecodeCase{"equals_only_suppresses_its_own_byte", "QQ=A", std::string("A\0", 2)},
        DecodeCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
};

class Base64Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Base64Refusal, NamesTheCharacter) {
    try {
        // The decoder's result is not needed: reaching the next line already means the text was
        // accepted.
        decode_base64_lenient(GetParam().text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const StoreError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The "minus" row has a line break before the bad character: the break is skipped and the message
// names the minus.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Refusal,
    ::testing::Values(
        RefusalCase{"minus", "QUJD\nQ-==", "Invalid base64 char: -"},
        RefusalCase{"underscore", "_QUJD", "Invalid base64 char: _"},
        RefusalCase{"punctuation", "QUJD!", "Invalid base64 char: !"},
        // Outside ASCII the character shown is the one whose code is the first UTF-8 byte.
        RefusalCase{"e_acute_shown_by_first_byte", "QQ\u00e9=", "Invalid base64 char: \u00c3"},
        RefusalCase{"euro_sign_shown_by_first_byte", "\u20acQQ", "Invalid base64 char: \u00e2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Base64Encode, PadsShortLastGroup) {
    // The last pair gives "//4=", which covers the "/" of the standard alphabet.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"A", "QQ=="}, {"AB", "QUI="}, {"ABC", "QUJD"}, {"ABCD", "QUJDRA=="}, {"\xff\xfe", "//4="}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(encode_base64(bytes), text) << text;
}

TEST(Base64Encode, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    // The samples have 256 down to 252 bytes, leaving 1, 0, 2, 1 and 0 bytes in the last group.
    for (std::size_t length = 0; length <= 4; ++length) {  // the three padding shapes
        const std::string sample = bytes.substr(0, bytes.size() - length);
        EXPECT_EQ(decode_base64_lenient(encode_base64(sample)), sample);
    }
}

}  // namespace
}  // namespace lexivo::store
