/*
 * Decodes, validates and encodes UTF-8, and rewrites JSON text as pure ASCII. utf8_sequence_length
 * alone decides what is well formed, and the loops here advance by its result. Where it returns 0,
 * validation stops, while the lossy conversion and the JSON walk put U+FFFD for one byte and go
 * on. Writing the ASCII form and measuring it share one walk, so the two agree.
 */
#include "utf8.hpp"

namespace lexivo::store {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// `pos` must be below text.size(), since the lead byte is read unchecked. The lead byte sets the
// length and the smallest code point that needs that many bytes.
std::size_t utf8_sequence_length(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) { length = 2; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; minimum = 0x10000; }
    else return 0;
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!is_continuation(static_cast<unsigned char>(text[pos + i]))) return 0;
    const char32_t code_point = utf8_code_point(text, pos, length);
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    // Three forms have the right bit pattern but are still invalid: C0 80 decodes to 0, below the
    // minimum 0x80; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (code_point < minimum || surrogate || code_point > 0x10FFFF) return 0;
    return length;
}

char32_t utf8_code_point(std::string_view text, std::size_t pos, std::size_t length) {
    // Indexed by `length`, which must be 1 to 4. For E2 82 AC the lead leaves 2, then 0x82, then
    // 0x20AC.
    static constexpr unsigned char lead_mask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code_point = static_cast<unsigned char>(text[pos]) & lead_mask[length];
    for (std::size_t i = 1; i < length; ++i)
        code_point = (code_point << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return code_point;
}

// The code point isn't checked: a surrogate would come out as three bytes that
// utf8_sequence_length rejects.
void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8_sequence_length(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::string to_utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = utf8_sequence_length(bytes, pos);
        if (length == 0) {
            append_utf8(out, U'\uFFFD');
            // Skipping just one byte keeps a valid character that follows a broken lead. A cut-off
            // E2 82 therefore becomes two U+FFFD.
            ++pos;
        } else {
            out.append(bytes.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

namespace {

// `json_text` as append_ascii_json writes it: `run(data, length)` for each run of ASCII,
// most of a record, and `escape(unit)` for each UTF-16 unit written as a \u escape.
template <typename Run, typename Escape>
void walk_ascii_json(std::string_view json_text, Run run, Escape escape) {
    for (std::size_t pos = 0; pos < json_text.size();) {
        std::size_t run_end = pos;
        while (run_end < json_text.size() && static_cast<unsigned char>(json_text[run_end]) < 0x80) ++run_end;
        // The run is empty when two non-ASCII characters are adjacent, so `run` must accept length
        // 0.
        run(json_text.data() + pos, run_end - pos);
        pos = run_end;
        if (pos == json_text.size()) break;
        const std::size_t length = utf8_sequence_length(json_text, pos);
        const char32_t code_point = length ? utf8_code_point(json_text, pos, length) : U'\uFFFD';
        pos += length ? length : 1;
        if (code_point < 0x10000) {
            escape(static_cast<unsigned>(code_point));
        } else {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            const auto above = static_cast<unsigned>(code_point - 0x10000);
            escape(0xD800 + (above >> 10));
            escape(0xDC00 + (above & 0x3FF));
        }
    }
}

constexpr std::size_t kEscapeLength = 6;  // \uXXXX

}  // namespace

void append_ascii_json(std::string& out, std::string_view json_text) {
    static constexpr char kHex[] = "0123456789abcdef";
    walk_ascii_json(
        json_text, [&out](const char* data, std::size_t length) { out.append(data, length); },
        [&out](unsigned unit) {
            const char escape[kEscapeLength] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15],
                                                kHex[(unit >> 4) & 15], kHex[unit & 15]};
            out.append(escape, sizeof escape);
        });
}

// A quoted euro sign, 5 bytes of UTF-8, counts as 1 + 6 + 1 = 8.
std::size_t ascii_json_size(std::string_view json_text) {
    std::size_t size = 0;
    walk_ascii_json(
        json_text, [&size](const char*, std::size_t length) { size += length; },
        [&size](unsigned) { size += kEscapeLength; });
    return size;
}

}  // namespace lexivo::store
