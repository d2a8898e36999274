#include "framework/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using fw::Array;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each case's name makes the test name, so a failure names the rule that broke.
struct StrCase {
    const char* name;
    double value;
    const char* expected;
};

class StrTest : public ::testing::TestWithParam<StrCase> {};

TEST_P(StrTest, Renders) {
    EXPECT_EQ(fw::Str(GetParam().value), GetParam().expected);
}

const StrCase kStrCases[] = {
    {"Zero", 0.0, "0"},
    // -0.0 is what the negated sum of a zero matrix's eigenvalue products gives: it reads "0".
    {"NegativeZeroShowsAsZero", -0.0, "0"},
    {"One", 1.0, "1"},
    {"NegativeInteger", -42.0, "-42"},
    {"Fraction", 1234.5, "1234.5"},
    {"NegativeFraction", -0.1, "-0.1"},
    {"SumShowsShortDecimal", 0.1 + 0.2, "0.3"},
    {"NearlyThreeRoundsToThree", 2.9999999999999996, "3"},
    {"OneThirdHasFifteenDigits", 1.0 / 3.0, "0.333333333333333"},
    {"TwoThirdsRoundsLastDigit", 2.0 / 3.0, "0.666666666666667"},
    {"FifteenIntegerDigitsPlain", 123456789012345.0, "123456789012345"},
    {"LargestPlainBelowBoundary", 999999999999999.4, "999999999999999"},
    {"RoundsUpToOneE15IsExponent", 999999999999999.9, "1e+15"},
    {"OneE15IsExponent", 1e15, "1e+15"},
    {"OneE14IsPlain", 1e14, "100000000000000"},
    {"OneE20", 1e20, "1e+20"},
    {"SmallestPlain", 1e-4, "0.0001"},
    {"JustBelowOneEMinus4RoundsUpToPlain", std::nextafter(1e-4, 0.0), "0.0001"},
    {"BelowOneEMinus4IsExponent", 9.99999999999999e-5, "9.99999999999999e-05"},
    {"SmallPlainKeepsDigits", 0.00012345, "0.00012345"},
    {"TwoPointFiveEMinus7", 2.5e-7, "2.5e-07"},
    {"NegativeExponentForm", -2.5e-7, "-2.5e-07"},
    {"ThreeDigitExponent", 1e-300, "1e-300"},
    {"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232e+308"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
    {"NaN", kNaN, "NaN"},
    {"NegativeNaN", -kNaN, "NaN"},
    {"Infinity", kInf, "INF"},
    {"NegativeInfinity", -kInf, "-INF"},
};

INSTANTIATE_TEST_SUITE_P(Table, StrTest, ::testing::ValuesIn(kStrCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    double value;
    const char* mask;
    const char* expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, Renders) {
    EXPECT_EQ(fw::Format(GetParam().value, GetParam().mask), GetParam().expected);
}

const FormatCase kFormatCases[] = {
    // Direction cosines.
    {"CosineHalf", 0.5, "-0.#####", "0.5"},
    {"CosineOneHasNoPoint", 1.0, "-0.#####", "1"},
    {"CosineNegativeRounded", -0.123456, "-0.#####", "-0.12346"},
    {"TinyNegativeRoundsToUnsignedZero", -0.000001, "-0.#####", "0"},
    {"NegativeZeroIsZero", -0.0, "-0.#####", "0"},
    {"CosineJustBelowOneCarries", 0.999999, "-0.#####", "1"},
    {"CosineNegativeOne", -1.0, "-0.#####", "-1"},
    // Trend and plunge in degrees.
    {"AnglePaddedToThreeDigits", 5.123, "-000.##", "005.12"},
    {"AngleWhole", 270.0, "-000.##", "270"},
    {"AngleCarriesIntoNewDigit", 359.999, "-000.##", "360"},
    {"AngleCarriesThroughPadding", 99.999, "-000.##", "100"},
    {"NegativeAnglePadded", -3.14159, "-000.##", "-003.14"},
    {"ZeroAngle", 0.0, "-000.##", "000"},
    // Integer digits beyond the mask's zeros are all shown.
    {"WideInteger", 1234.0, "-0.##", "1234"},
    {"HugeInteger", 1e20, "-0.##", "100000000000000000000"},
    // Half away from zero, decided on the exact binary value.
    {"ExactTieRoundsAwayFromZero", 0.125, "-0.##", "0.13"},
    {"NegativeExactTieRoundsAwayFromZero", -0.125, "-0.##", "-0.13"},
    {"HalfRoundsUp", 0.5, "-0", "1"},
    {"TwoAndAHalfRoundsUpNotToEven", 2.5, "-0", "3"},
    {"NegativeHalfRoundsDown", -0.5, "-0", "-1"},
    {"BinaryBelowTieRoundsDown", 2.675, "-0.##",
     "2.67"}, // stored as 2.67499999999999982236431605997495353221893310546875
    {"BinaryBelowTieDropsZeros", 1.005, "-0.##",
     "1"}, // stored as 1.00499999999999989341858963598497211933135986328125
    {"BinaryBelowTieRoundsDownToo", 0.15, "-0.#",
     "0.1"}, // stored as 0.1499999999999999944488848768742172978818416595458984375
    {"BinaryAboveTieRoundsUp", 0.45, "-0.#",
     "0.5"}, // stored as 0.450000000000000011102230246251565404236316680908203125
    {"SmallBinaryAboveTie", 0.000005, "-0.#####", "0.00001"}, // stored as 5.00000000000000040902e-06
    // "0" decimals stay, "#" decimals drop when trailing zeros.
    {"ZeroDecimalsAlwaysShown", 1.5, "-0.00", "1.50"},
    {"MixedDecimals", 2.0, "-0.0#", "2.0"},
    {"NoPointInMask", 7.6, "-0", "8"},
    // Without a "-" in the mask no sign is shown; without an integer "0" a zero integer part is blank.
    {"NoMinusInMask", -2.5, "0.##", "2.5"},
    {"NoIntegerZero", 0.5, "#.##", ".5"},
    {"NaN", kNaN, "-0.#####", "NaN"},
    {"Infinity", kInf, "-000.##", "INF"},
    {"NegativeInfinity", -kInf, "-000.##", "-INF"},
};

INSTANTIATE_TEST_SUITE_P(Table, FormatTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The mask "-0." followed by n decimal places of kind c.
std::string Decimals(std::size_t n, char c) {
    return std::string("-0.").append(n, c);
}

// Rounding is decided on every decimal of the binary value, down to the 1074th of the smallest subnormal.
TEST(Format, WorksOnTheWholeExactExpansion) {
    const std::string exactTenth = "0.1000000000000000055511151231257827021181583404541015625";
    EXPECT_EQ(fw::Format(0.1, Decimals(60, '#')), exactTenth);
    // Decimals beyond the exact expansion are zeros.
    EXPECT_EQ(fw::Format(0.1, Decimals(1100, '0')),
              exactTenth + std::string(1100 + 2 - exactTenth.size(), '0'));

    // 2^-1074 has 1074 decimals, the last ones "...625".
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::string all = fw::Format(tiny, Decimals(1074, '#'));
    ASSERT_EQ(all.size(), 2u + 1074u);
    EXPECT_EQ(all.substr(2 + 323, 10), "4940656458");
    EXPECT_EQ(all.substr(all.size() - 3), "625");
    // Cut one decimal earlier, the last "5" is an exact tie and rounds away from zero.
    const std::string cut = fw::Format(-tiny, Decimals(1073, '#'));
    EXPECT_EQ(cut, std::string("-").append(all, 0, all.size() - 2).append("3"));
}

struct CDblCase {
    const char* name;
    const char* text;
    double expected;
};

class CDblTest : public ::testing::TestWithParam<CDblCase> {};

TEST_P(CDblTest, Reads) {
    const double got = fw::CDbl(GetParam().text);
    // Bit-exact: the conversion must give the correctly rounded binary64.
    EXPECT_EQ(got, GetParam().expected) << "text: \"" << GetParam().text << "\"";
    EXPECT_EQ(std::signbit(got), std::signbit(GetParam().expected));
}

const CDblCase kCDblCases[] = {
    {"Empty", "", 0.0},
    {"BlanksOnly", "   ", 0.0},
    {"Integer", "12", 12.0},
    {"SurroundingWhiteSpace", " \t\r\n 12.5 \n", 12.5},
    {"Negative", "-3", -3.0},
    {"PlusSign", "+4.25", 4.25},
    {"NegativeZeroKeepsSign", "-0", -0.0},
    {"ShortestRoundTrip", "0.1", 0.1},
    {"LongDigitsRoundCorrectly", "0.1000000000000000055511151231257827", 0.1},
    {"NearlyThree", "2.9999999999999996", 2.9999999999999996},
    {"LeadingPoint", ".5", 0.5},
    {"NegativeLeadingPoint", "-.5", -0.5},
    {"TrailingPoint", "5.", 5.0},
    {"Exponent", "1e3", 1000.0},
    {"NegativeExponentUpperCase", "1E-2", 0.01},
    {"ExponentWithPlus", "2.5e+2x", 250.0},
    {"TrailingLetters", "12abc", 12.0},
    {"BareE", "1e", 1.0},
    {"ESignWithoutDigits", "1e+", 1.0},
    {"SecondPointEndsNumber", "1.5e3.2", 1500.0},
    {"SignOnly", "-", 0.0},
    {"PointOnly", ".", 0.0},
    {"BlankAfterSign", "- 5", 0.0},
    {"DoubleSign", "--1", 0.0},
    {"Letters", "abc", 0.0},
    {"BlankEndsNumber", "1 000", 1.0},
    {"HexIsNotRead", "0x1A", 0.0},
    {"DecimalComma", "1,5", 1.5},
    {"DecimalCommaWithExponent", "-1,5e2", -150.0},
    {"SecondCommaEndsNumber", "1,2,3", 1.2},
    // With a point in the text the comma is no decimal comma and no grouping: it ends the number.
    {"GroupingCommaEndsNumber", "1,234.5", 1.0},
    {"InfinityTextIsNoNumber", "inf", 0.0},
    {"NegativeInfinityTextIsNoNumber", "-Infinity", 0.0},
    {"NaNTextIsNoNumber", "nan", 0.0},
    {"OverflowIsInfinite", "1e400", kInf},
    {"NegativeOverflowIsInfinite", "-1e400", -kInf},
    {"ManyDigitsOverflow", "123456789e99999999999999999999", kInf},
    {"UnderflowIsZero", "1e-400", 0.0},
    {"NegativeUnderflowIsNegativeZero", "-0.0001e-400", -0.0},
    {"ZeroWithHugeExponent", "0e99999999999999999999", 0.0},
    {"Subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
};

INSTANTIATE_TEST_SUITE_P(Table, CDblTest, ::testing::ValuesIn(kCDblCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CDbl, ReadsBackEveryStrRendering) {
    for (double v : {1.0 / 3.0, -2.5e-7, 123456.789, 1e20, 6.02214076e23, -0.0001, 99.5})
        EXPECT_EQ(fw::Str(fw::CDbl(fw::Str(v))), fw::Str(v)) << v;
}

TEST(CStr, RendersPlainDecimal) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {1, "1"},
        {-17, "-17"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(fw::CStr(value), expected);
}

TEST(EndOfLine, IsThePlatformLineEnding) {
#ifdef _WIN32
    EXPECT_EQ(fw::EndOfLine(), "\r\n");
#else
    EXPECT_EQ(fw::EndOfLine(), "\n");
#endif
}

TEST(ReplaceLineEndings, ReplacesEachKindOnce) {
    struct Case {
        std::string text, lineEnding, expected;
    };
    const std::vector<Case> cases = {
        {"a\r\nb\rc\nd", "\n", "a\nb\nc\nd"},
        {"a\nb", "\r\n", "a\r\nb"},
        {"\r\n\r\n", "|", "||"}, // a CR LF pair is one line ending
        {"a\n\rb", "|", "a||b"}, // LF CR is two
        {"\r\r\n\n", "|", "|||"},
        {"end\r", "\n", "end\n"},
        {"no line end", "\n", "no line end"},
        {"", "\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::ReplaceLineEndings(c.text, c.lineEnding), c.expected) << c.text;
}

TEST(Chr, EncodesCodePointsAsUtf8) {
    EXPECT_EQ(fw::Chr(9), "\t");
    EXPECT_EQ(fw::Chr(65), "A");
    EXPECT_EQ(fw::Chr(0xE9), "\xC3\xA9");             // é
    EXPECT_EQ(fw::Chr(0x20AC), "\xE2\x82\xAC");       // €
    EXPECT_EQ(fw::Chr(0x1D11E), "\xF0\x9D\x84\x9E");  // 𝄞
    EXPECT_EQ(fw::Chr(0x10FFFF), "\xF4\x8F\xBF\xBF"); // the last code point
    EXPECT_EQ(fw::Chr(0), std::string(1, '\0'));
    // Each edge between the forms of one, two, three and four bytes.
    EXPECT_EQ(fw::Chr(0x7F) + fw::Chr(0x80), "\x7F\xC2\x80");
    EXPECT_EQ(fw::Chr(0x7FF) + fw::Chr(0x800), "\xDF\xBF\xE0\xA0\x80");
    EXPECT_EQ(fw::Chr(0xFFFF) + fw::Chr(0x10000), "\xEF\xBF\xBF\xF0\x90\x80\x80");
    // A surrogate or a number beyond U+10FFFF is no character: the replacement character stands in.
    EXPECT_EQ(fw::Chr(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(fw::Chr(0x110000), "\xEF\xBF\xBD");
    for (std::uint32_t cp : {9u, 65u, 0xE9u, 0x20ACu, 0x1D11Eu})
        EXPECT_EQ(fw::Len(fw::Chr(cp)), 1) << cp;
}

// "aé€𝄞," has five characters in 1 + 2 + 3 + 4 + 1 bytes.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E,";

TEST(Len, CountsCharactersNotBytes) {
    EXPECT_EQ(fw::Len(""), 0);
    EXPECT_EQ(fw::Len("abc"), 3);
    EXPECT_EQ(fw::Len(kMixed), 5);
    // A malformed byte is a character of its own, as is a lead byte cut off at the end.
    EXPECT_EQ(fw::Len("\xFF"
                      "a"),
              2);
    EXPECT_EQ(fw::Len("a\xE2\x82"), 3);
    // Forms that look like sequences but are no characters count byte by byte: the first and last
    // surrogates, overlong "/", U+FFFF and U+0000, a number beyond U+10FFFF. The same reading escapes
    // them in messages.
    EXPECT_EQ(fw::Len("\xED\xA0\x80"), 3);
    EXPECT_EQ(fw::Len("\xED\xBF\xBF"), 3);
    EXPECT_EQ(fw::Len("\xE0\x80\xAF"), 3);
    EXPECT_EQ(fw::Len("\xF0\x8F\xBF\xBF"), 4);
    EXPECT_EQ(fw::Len("\xF0\x80\x80\x80"), 4);
    EXPECT_EQ(fw::Len("\xF4\x90\x80\x80"), 4);
    EXPECT_EQ(fw::Left("\xED\xA0\x80x", 1), "\xED");
}

TEST(InStr, GivesCharacterPositions) {
    struct Case {
        std::string source, find;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {"abc", "b", 2},
        {"abc", "a", 1},
        {"abc", "c", 3},
        {"abc", "d", 0},
        {"abcabc", "ca", 3}, // the first occurrence
        {"abc", "abcd", 0},
        {kMixed, ",", 5}, // byte 11, character 5
        {kMixed, "\xE2\x82\xAC", 3},
        {"1\t2\r\n3", "\r\n", 4},
        {"", "a", 0},
        // The empty text occurs in every text, so "InStr(s, x) > 0" always means "s contains x".
        {"abc", "", 1},
        {"", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::InStr(c.source, c.find), c.expected) << "\"" << c.source << "\" / \"" << c.find << "\"";
}

TEST(LeftRight, CountCharactersAndClampCounts) {
    EXPECT_EQ(fw::Left(kMixed, 2), "a\xC3\xA9");
    EXPECT_EQ(fw::Left(kMixed, 4), "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");
    EXPECT_EQ(fw::Right(kMixed, 2), "\xF0\x9D\x84\x9E,");
    EXPECT_EQ(fw::Right(kMixed, 4), "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E,");
    for (std::int64_t count : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_EQ(fw::Left(kMixed, count), "");
        EXPECT_EQ(fw::Right(kMixed, count), "");
    }
    for (std::int64_t count : {std::int64_t{5}, std::int64_t{6}, std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(fw::Left(kMixed, count), kMixed);
        EXPECT_EQ(fw::Right(kMixed, count), kMixed);
    }
    EXPECT_EQ(fw::Left("", 3), "");
    EXPECT_EQ(fw::Right("", 3), "");
}

std::vector<std::string> Values(const Array<std::string>& a) {
    return a.Items();
}

TEST(Split, GivesOneMoreValueThanSeparators) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"1,2,3", ",", {"1", "2", "3"}},
        {"1,2,", ",", {"1", "2", ""}}, // a trailing separator adds an empty value
        {",", ",", {"", ""}},
        {"1,,2", ",", {"1", "", "2"}},
        {" 1 , -x ", ",", {" 1 ", " -x "}}, // nothing is trimmed
        {"1,5\t2", "\t", {"1,5", "2"}},
        {"123", ",", {"123"}},
        {"", ",", {""}},
        {"a\r\nb\r\n", "\r\n", {"a", "b", ""}},
        {kMixed + "\xC3\xA9", ",", {"a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", "\xC3\xA9"}},
        {"abc", "", {"abc"}}, // no separator to cut at
    };
    for (const auto& c : cases) {
        const Array<std::string> values = fw::Split(c.text, c.separator);
        EXPECT_EQ(Values(values), c.expected) << "\"" << c.text << "\"";
        EXPECT_EQ(values.UBound(), static_cast<std::int64_t>(c.expected.size()) - 1);
    }
}

// The cuts of a pasted matrix: a line end found by InStr, the rows taken with Left and Right by
// character counts. With byte counts the non-ASCII values would be cut in the wrong place.
TEST(TextFunctions, CutPastedRowsByCharacters) {
    const std::string eol = fw::EndOfLine();
    const std::string s = fw::ReplaceLineEndings("\xC3\xA9\t2\r\n\xE2\x82\xAC\t4\r\n5\t6\t7", eol);
    const std::int64_t p = fw::InStr(s, eol);
    ASSERT_EQ(p, 4);
    const std::string row1 = fw::Left(s, p - 1);
    const std::string rest = fw::Right(s, fw::Len(s) - p - (fw::Len(eol) - 1));
    const std::int64_t q = fw::InStr(rest, eol);
    const std::string row2 = fw::Left(rest, q - 1);
    const std::string row3 = fw::Right(rest, fw::Len(rest) - q - (fw::Len(eol) - 1));
    EXPECT_EQ(Values(fw::Split(row1, fw::Chr(9))), (std::vector<std::string>{"\xC3\xA9", "2"}));
    EXPECT_EQ(Values(fw::Split(row2, fw::Chr(9))), (std::vector<std::string>{"\xE2\x82\xAC", "4"}));
    EXPECT_EQ(Values(fw::Split(row3, fw::Chr(9))), (std::vector<std::string>{"5", "6", "7"}));
}

} // namespace
