#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// One character of UTF-8 text: its byte length and its code point. A byte that does not begin a
// well-formed sequence (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a
// value beyond U+10FFFF) gives length 0; callers take it as a character of one byte.
struct Utf8Char {
    std::size_t length = 0;
    std::uint32_t code = 0;
};
Utf8Char ScanUtf8(std::string_view text, std::size_t at);

// Text as a message shows it: printable characters as they stand and a backslash doubled; a line
// break, a return and a tab as \n, \r and \t; a character that shows nothing of its own but breaks the
// line, turns the text's direction or hides (Unicode's format characters and line and paragraph
// separators: U+2028, U+202E, U+200B) as \u{2028}, with at least four lower-case hex digits; every
// other byte (control characters, broken UTF-8) as \xhh. A message then never holds a control byte
// of its own, and no two texts look the same. Text beyond the first maxBytes bytes is left out and
// "..." shows that it was.
std::string PrintableText(std::string_view text, std::size_t maxBytes = std::string_view::npos);

} // namespace fw
