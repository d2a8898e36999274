/*
 * Decodes UTF-8 one character at a time and turns text into a form a message can show. ScanUtf8
 * checks the lead byte, the bytes left, each continuation byte, overlong forms, surrogates and the
 * U+10FFFF limit, and gives length 0 for anything it rejects. PrintableText walks the text with
 * it, one character or rejected byte per step. Each step either escapes an invisible character,
 * copies a printable one, or escapes a single byte.
 */
#include "framework/core/Utf8.h"

#include <algorithm>
#include <iterator>

namespace fw {

// text[at] is read unchecked, so the caller must pass at < text.size().
Utf8Char ScanUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 0;
    std::uint32_t code = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms; leads
    // above 0xF4 would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {};
    }
    // Comparing the bytes left before reading continuations keeps byte(i) inside text, so a
    // sequence cut at the end is rejected.
    if (text.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // least is indexed by length: E0 80 80 decodes to 0, below 0x800, and is rejected as overlong.
    const bool overlong = code < least[length];
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return {};
    return {length, code};
}

namespace {

// Unicode 14.0's characters of the categories Cf (format), Zl (line separator) and Zp (paragraph
// separator), the version that Qt 6.4 draws text by. They change how text looks around them without
// showing themselves: a line or paragraph break, a change of direction, a character that hides.
constexpr std::uint32_t kInvisibleRanges[][2] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool Invisible(std::uint32_t code) {
    // upper_bound finds the first range starting above code, so only the range before it can hold
    // code. This needs the table sorted by start, without overlaps. For 0x200D the earlier range
    // is {0x200B, 0x200F}, which holds it.
    const auto* after = std::upper_bound(std::begin(kInvisibleRanges), std::end(kInvisibleRanges), code,
                                         [](std::uint32_t c, const auto& range) { return c < range[0]; });
    return after != std::begin(kInvisibleRanges) && code <= (*(after - 1))[1];
}

constexpr char kHexDigits[] = "0123456789abcdef";

} // namespace

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    std::size_t at = 0;
    // maxBytes is checked only at a character's start, so a multibyte character begun before the
    // limit is shown whole.
    while (at < text.size() && at < maxBytes) {
        const char c = text[at];
        const Utf8Char character = ScanUtf8(text, at);
        const bool control = character.code < 0x20 || (character.code >= 0x7F && character.code <= 0x9F);
        if (character.length > 0 && Invisible(character.code)) {
            // \u{2028}: at least four digits, as the character's name is written.
            std::string digits;
            // 0xAD gives "00ad" and 0x110BD gives "110bd".
            for (std::uint32_t code = character.code; code != 0 || digits.size() < 4; code >>= 4)
                digits.insert(digits.begin(), kHexDigits[code & 0xF]);
            shown += "\\u{" + digits + "}";
            at += character.length;
            continue;
        }
        if (character.length > 0 && !control) {
            if (c == '\\')
                shown += "\\\\";
            else
                shown.append(text.substr(at, character.length));
            at += character.length;
            continue;
        }
        // Reached for control characters and rejected bytes; each takes one byte, so broken UTF-8
        // shows byte by byte.
        switch (c) {
        case '\n':
            shown += "\\n";
            break;
        case '\r':
            shown += "\\r";
            break;
        case '\t':
            shown += "\\t";
            break;
        default: {
            const auto byte = static_cast<unsigned char>(c);
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0xF];
        }
        }
        ++at;
    }
    if (at < text.size())
        shown += "...";
    return shown;
}

} // namespace fw
