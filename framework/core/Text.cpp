#include "framework/core/Text.h"

#include "framework/core/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace fw {

namespace {

// Byte length of the character that starts at byte i. A byte that does not begin a well-formed UTF-8
// sequence counts as one character of its own, so that malformed text is still cut without loss.
std::size_t CharLength(const std::string& s, std::size_t i) {
    return std::max<std::size_t>(ScanUtf8(s, i).length, 1);
}

// Byte offset of the character with the 0-based index count, or s.size() when the text is shorter.
std::size_t ByteOffset(const std::string& s, std::int64_t count) {
    std::size_t i = 0;
    for (std::int64_t c = 0; c < count && i < s.size(); ++c)
        i += CharLength(s, i);
    return i;
}

// Byte offset of the first occurrence of find that starts on a character boundary at or after byte
// from (itself a boundary), or npos.
std::size_t FindFrom(const std::string& s, const std::string& find, std::size_t from) {
    for (std::size_t i = from; i + find.size() <= s.size(); i += CharLength(s, i))
        if (s.compare(i, find.size(), find) == 0)
            return i;
    return std::string::npos;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Magnitude digits of a finite, non-zero |value| rounded to 15 significant digits: the digits without
// trailing zeros and the decimal exponent of the first one.
void SignificantDigits(double magnitude, std::string& digits, int& exponent) {
    std::array<char, 64> buf{};
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, 14);
    const std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    const std::size_t e = text.find('e');
    digits.assign(1, text[0]);
    digits.append(text.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::size_t p = e + 1;
    const bool negativeExponent = text[p] == '-';
    ++p;
    exponent = 0;
    for (; p < text.size(); ++p)
        exponent = exponent * 10 + (text[p] - '0');
    if (negativeExponent)
        exponent = -exponent;
}

} // namespace

std::string EndOfLine() {
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

std::string Chr(std::uint32_t cp) {
    // Surrogates and values beyond U+10FFFF are no characters: they give the replacement character.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::int64_t InStr(const std::string& source, const std::string& find) {
    // The empty text occurs in every text, at its start: a caller's "InStr(s, x) > 0" then reads
    // "s contains x" for every x.
    const std::size_t at = FindFrom(source, find, 0);
    if (at == std::string::npos)
        return 0;
    std::int64_t position = 1;
    for (std::size_t i = 0; i < at; i += CharLength(source, i))
        ++position;
    return position;
}

std::string Left(const std::string& s, std::int64_t count) {
    if (count <= 0)
        return {};
    return s.substr(0, ByteOffset(s, count));
}

std::string Right(const std::string& s, std::int64_t count) {
    if (count <= 0)
        return {};
    const std::int64_t length = Len(s);
    if (count >= length)
        return s;
    return s.substr(ByteOffset(s, length - count));
}

std::int64_t Len(const std::string& s) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += CharLength(s, i))
        ++n;
    return n;
}

Array<std::string> Split(const std::string& s, const std::string& separator) {
    Array<std::string> values;
    if (separator.empty()) {
        values.Append(s);
        return values;
    }
    std::size_t start = 0;
    for (std::size_t at = FindFrom(s, separator, 0); at != std::string::npos;
         at = FindFrom(s, separator, start)) {
        values.Append(s.substr(start, at - start));
        start = at + separator.size();
    }
    values.Append(s.substr(start));
    return values;
}

std::string ReplaceLineEndings(const std::string& s, const std::string& lineEnding) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out += lineEnding;
        } else if (s[i] == '\n') {
            out += lineEnding;
        } else {
            out += s[i];
        }
    }
    return out;
}

namespace {

// The parts of a decimal number as written, without its sign.
struct DecimalText {
    std::string integerDigits, fractionDigits, exponentDigits;
    bool negativeExponent = false;
};

// The digits before and after the point, from byte i on; i ends after them.
void ReadMantissa(const std::string& s, std::size_t& i, char point, DecimalText& number) {
    while (i < s.size() && IsDigit(s[i]))
        number.integerDigits += s[i++];
    if (i < s.size() && s[i] == point) {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            number.fractionDigits += s[i++];
    }
}

// The exponent belongs to the number only when at least one digit follows the "e" and its sign.
void ReadExponent(const std::string& s, std::size_t i, DecimalText& number) {
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool minus = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            minus = s[j] == '-';
            ++j;
        }
        if (j < s.size() && IsDigit(s[j])) {
            number.negativeExponent = minus;
            while (j < s.size() && IsDigit(s[j]))
                number.exponentDigits += s[j++];
        }
    }
}

// The number's magnitude, correctly rounded to binary64.
double NearestDouble(const DecimalText& parts) {
    std::string number = parts.integerDigits.empty() ? "0" : parts.integerDigits;
    if (!parts.fractionDigits.empty())
        number.append(".").append(parts.fractionDigits);
    if (!parts.exponentDigits.empty())
        number.append(parts.negativeExponent ? "e-" : "e").append(parts.exponentDigits);

    double value = 0.0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the binary64 range: the correctly rounded result is infinite for a large number and
        // zero for a tiny one. The decimal exponent of the first significant digit tells which.
        const std::size_t firstNonZero = parts.integerDigits.find_first_not_of('0');
        long long magnitude = 0;
        if (firstNonZero != std::string::npos) {
            magnitude = static_cast<long long>(parts.integerDigits.size() - firstNonZero);
        } else {
            const std::size_t f = parts.fractionDigits.find_first_not_of('0');
            magnitude = -static_cast<long long>(f == std::string::npos ? 0 : f);
        }
        long long exponent = 0;
        for (char c : parts.exponentDigits)
            exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        magnitude += parts.negativeExponent ? -exponent : exponent;
        value = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    return value;
}

} // namespace

double CDbl(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // A decimal comma is taken for the point only in a text without a point, so "1,234.5" stops at
    // the comma (grouping is not read) while "1,5" is one and a half.
    const char point = s.find('.') == std::string::npos ? ',' : '.';

    DecimalText number;
    ReadMantissa(s, i, point, number);
    if (number.integerDigits.empty() && number.fractionDigits.empty())
        return 0.0;
    ReadExponent(s, i, number);
    const double value = NearestDouble(number);
    return negative ? -value : value;
}

std::string Str(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // Zero shows without a sign: -0.0 comes out of ordinary arithmetic (the negated sum of products of
    // a zero matrix's eigenvalues) and "-0" in a report would suggest a negative number.
    if (value == 0.0)
        return "0";

    std::string digits;
    int exponent = 0;
    SignificantDigits(std::fabs(value), digits, exponent);

    std::string out = value < 0 ? "-" : "";
    // The notation is chosen on the rounded number, so 999999999999999.9 shows as "1e+15".
    if (exponent < -4 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1)
            out.append(".").append(digits, 1);
        out += exponent < 0 ? "e-" : "e+";
        const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        out.append(e.size() < 2 ? "0" : "").append(e);
    } else if (exponent < 0) {
        out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    } else {
        const auto integerCount = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerCount) {
            out += digits + std::string(integerCount - digits.size(), '0');
        } else {
            out.append(digits, 0, integerCount).append(".").append(digits, integerCount);
        }
    }
    return out;
}

namespace {

// A number mask: "-" shows the sign of a negative number; before the point each "0" is an integer
// digit always shown; after it each "0" or "#" is a decimal, "#" dropped when it is a trailing zero.
struct NumberMask {
    bool showMinus = false;
    std::size_t minIntegerDigits = 0;
    std::string decimals;
};

NumberMask ReadMask(const std::string& mask) {
    NumberMask read;
    bool afterPoint = false;
    for (char c : mask) {
        if (c == '-')
            read.showMinus = true;
        else if (c == '.' && !afterPoint)
            afterPoint = true;
        else if (c == '0' && !afterPoint)
            ++read.minIntegerDigits;
        else if ((c == '0' || c == '#') && afterPoint)
            read.decimals += c;
    }
    return read;
}

// The digits of a finite magnitude rounded to d decimals, without the point: the exact decimal
// expansion of the binary value (every binary64 needs at most 1074 decimals), rounded half away from
// zero. 2.675 is stored as 2.67499999... and gives "267" for two decimals, while the exact tie 0.125
// gives "013".
std::string RoundedDigits(double magnitude, std::size_t d) {
    std::array<char, 1500> buf{};
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, 1074);
    const std::string_view exact(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    const std::size_t pointAt = exact.find('.');
    std::string digits(exact.substr(0, pointAt));
    const std::string_view fraction = exact.substr(pointAt + 1);
    digits.append(fraction.substr(0, d));
    if (fraction.size() < d) // decimals beyond the exact expansion are zeros
        digits.append(d - fraction.size(), '0');
    if (d < fraction.size() && fraction[d] >= '5') {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9')
            digits[--k] = '0';
        if (k == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[k - 1];
    }
    return digits;
}

} // namespace

std::string Format(double value, const std::string& mask) {
    if (!std::isfinite(value))
        return Str(value);

    const NumberMask read = ReadMask(mask);
    const std::string& decimals = read.decimals;
    const std::size_t d = decimals.size();
    const std::string digits = RoundedDigits(std::fabs(value), d);

    std::string integerPart = digits.substr(0, digits.size() - d);
    std::string fractionPart = digits.substr(digits.size() - d);
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;

    const std::size_t firstSignificant = integerPart.find_first_not_of('0');
    integerPart =
        firstSignificant == std::string::npos ? std::string() : integerPart.substr(firstSignificant);
    if (integerPart.size() < read.minIntegerDigits)
        integerPart.insert(0, read.minIntegerDigits - integerPart.size(), '0');
    while (!fractionPart.empty() && fractionPart.back() == '0' && decimals[fractionPart.size() - 1] == '#')
        fractionPart.pop_back();

    std::string out = read.showMinus && value < 0 && !isZero ? "-" : "";
    out += integerPart;
    if (!fractionPart.empty())
        out.append(".").append(fractionPart);
    return out;
}

std::string CStr(std::int64_t value) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), r.ptr);
}

} // namespace fw
