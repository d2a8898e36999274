#pragma once

#include "framework/core/Array.h"

#include <cstdint>
#include <string>

// Text and number functions. Texts are UTF-8; positions and lengths count characters, not bytes.
namespace fw {

std::string EndOfLine();                  // the platform's line ending: "\n" ("\r\n" on Windows)
std::string Chr(std::uint32_t codePoint); // the one-character text of a code point
// 1-based; 0 when absent. The empty text is found at position 1 of every text.
std::int64_t InStr(const std::string& source, const std::string& find);
std::string Left(const std::string& s, std::int64_t count);
std::string Right(const std::string& s, std::int64_t count);
std::int64_t Len(const std::string& s);
// k separators give k + 1 values; an empty separator gives the whole text as the one value.
Array<std::string> Split(const std::string& s, const std::string& separator);
std::string ReplaceLineEndings(const std::string& s, const std::string& lineEnding); // "\r\n", "\r", "\n"

double CDbl(const std::string& s); // never fails, never depends on the locale
std::string Str(double value);     // at most 15 significant digits
// Masks of "-", "0", "#" and one ".": rounds the exact binary value half away from zero to the mask's
// decimals; the minus shows only with "-" in the mask and never on a zero.
std::string Format(double value, const std::string& mask);
std::string CStr(std::int64_t value);

} // namespace fw
