/*
 * Finds members and strings in JSON text by position, without building a document tree. The
 * helpers each take an index and return the one just past what they skipped, and the public
 * functions chain them along the top-level object. Structure is skipped rather than validated, so
 * the text is expected to be well-formed JSON; nested values are passed over whole.
 */
#include "json_scan.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace lexivo::store {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_space(std::string_view text, std::size_t at) {
    while (at < text.size() && is_space(text[at])) ++at;
    return at;
}

// `at` is on the opening quote; returns the index just past the closing one.
std::size_t end_of_string(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') ++at;
        else if (text[at] == '"') return at + 1;
    }
    throw std::invalid_argument("unterminated JSON string");
}

// `at` is on the first character of a value; returns the index just past it.
std::size_t end_of_value(std::string_view text, std::size_t at) {
    if (text[at] == '"') return end_of_string(text, at);
    // Numbers, true, false and null have no closing mark and run up to a space, a comma or a
    // closing bracket.
    if (text[at] != '{' && text[at] != '[') {
        while (at < text.size() && !is_space(text[at]) && text[at] != ',' && text[at] != '}' && text[at] != ']') ++at;
        return at;
    }
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Strings are jumped whole, so a bracket inside one, as in {"a":"}"}, does not change the
        // depth.
        if (c == '"') { at = end_of_string(text, at); continue; }
        if (c == '{' || c == '[') ++depth;
        else if ((c == '}' || c == ']') && --depth == 0) return at + 1;
        ++at;
    }
    throw std::invalid_argument("unterminated JSON value");
}

std::string decode_key(std::string_view literal) {
    const std::string_view inner = literal.substr(1, literal.size() - 2);
    if (inner.find('\\') == std::string_view::npos) return std::string(inner);
    // Only keys with escapes pay for a real parse, which needs the literal with its quotes.
    return nlohmann::json::parse(literal).get<std::string>();
}

}  // namespace

std::vector<JsonMember> json_object_members(std::string_view text) {
    std::size_t at = skip_space(text, 0);
    if (at >= text.size() || text[at] != '{') throw std::invalid_argument("not a JSON object");
    std::vector<JsonMember> members;
    at = skip_space(text, at + 1);
    while (at < text.size() && text[at] != '}') {
        const std::size_t key_end = end_of_string(text, at);
        std::string key = decode_key(text.substr(at, key_end - at));
        // The inner skip lands on the colon, the + 1 steps over it and the outer skip reaches the
        // value.
        at = skip_space(text, skip_space(text, key_end) + 1);  // past the colon
        const std::size_t value_end = end_of_value(text, at);
        // The value is kept as raw text, quotes and escapes included; repeated keys each get an
        // entry, in text order.
        members.push_back({std::move(key), text.substr(at, value_end - at)});
        at = skip_space(text, value_end);
        if (at < text.size() && text[at] == ',') at = skip_space(text, at + 1);
    }
    return members;
}

std::optional<std::pair<std::size_t, std::size_t>> json_member_value_span(std::string_view text, std::string_view name_literal) {
    std::size_t at = skip_space(text, 0);
    if (at >= text.size() || text[at] != '{') throw std::invalid_argument("not a JSON object");
    std::optional<std::pair<std::size_t, std::size_t>> found;
    bool seen = false;
    at = skip_space(text, at + 1);
    while (at < text.size() && text[at] != '}') {
        const std::size_t name_end = end_of_string(text, at);
        // Compared as written, so `name_literal` must include its quotes, and a name spelled with
        // other escapes does not match.
        const bool named = text.substr(at, name_end - at) == name_literal;
        at = skip_space(text, skip_space(text, name_end) + 1);  // past the colon
        const std::size_t value_end = end_of_value(text, at);
        if (named) {
            // A name that occurs twice has no single span, so the answer is the same as for a
            // missing one.
            if (seen) return std::nullopt;
            seen = true;
            // In {"a": 12} the name literal "a" gives the span 6 to 8, the end being exclusive.
            found = std::pair{at, value_end};
        }
        at = skip_space(text, value_end);
        if (at < text.size() && text[at] == ',') at = skip_space(text, at + 1);
    }
    return found;
}

void for_each_json_string(std::string_view text, const std::function<void(std::string_view)>& visit) {
    // Outside strings JSON has no quotes, so the next quote found after one string opens another.
    // Keys are visited as well as values, at every depth.
    for (std::size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"', at)) {
        const std::size_t end = end_of_string(text, at);
        // Drops both quotes and leaves escapes undecoded: for "ab" at 0 the end is 4 and the
        // length 2.
        visit(text.substr(at + 1, end - at - 2));
        at = end;
    }
}

std::string json_quote(std::string_view key) {
    // With the replace handler, invalid UTF-8 becomes U+FFFD instead of making dump throw; other
    // non-ASCII text is left unescaped.
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lexivo::store
