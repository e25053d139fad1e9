/*
 * Checks that JSON text rewritten as ASCII has exactly the expected escapes and still parses to
 * the same values, and that broken bytes are replaced one by one.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "store/utf8.hpp"

namespace {

// appended after text already there, which stays as it is
std::string ascii_json(std::string_view text) {
    std::string out = "<";
    lexivo::store::append_ascii_json(out, text);
    EXPECT_EQ(out.front(), '<');
    return out.substr(1);
}

}  // namespace

TEST(AsciiJson, EscapesEveryNonAsciiCharacterAndParsesToTheSameValues) {
    struct Case {
        std::string text, ascii;
    };
    const Case cases[] = {
        {R"({"nom":"Société Générale"})", R"({"nom":"Soci\u00e9t\u00e9 G\u00e9n\u00e9rale"})"},
        {R"(["€ 1 000", "n°"])", R"(["\u20ac 1 000", "n\u00b0"])"},
        {"[\"\xF0\x9F\x98\x80\"]", R"(["\ud83d\ude00"])"},   // above U+FFFF: a surrogate pair
        {"[\"a\xE2\x80\xA8" "b\"]", R"(["a\u2028b"])"},       // line separator
        {R"({"deja":"\u00e9 \" \\ / \n"})", R"({"deja":"\u00e9 \" \\ / \n"})"},  // escapes already there stay
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string ascii = ascii_json(c.text);
        EXPECT_EQ(ascii, c.ascii) << c.text;
        // Empty text is not a JSON document, and parsing it would throw.
        if (!c.text.empty()) EXPECT_EQ(nlohmann::json::parse(ascii), nlohmann::json::parse(c.text)) << c.text;
    }
}

TEST(AsciiJson, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
    // \xFF can't start a sequence. \xC3 announces two bytes but a quote follows, so only \xC3 is
    // replaced and the string still closes.
    EXPECT_EQ(ascii_json("[\"a\xFF" "b\xC3\"]"), R"(["a\ufffdb\ufffd"])");
}
