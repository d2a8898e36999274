/*
 * Turns a compact text notation for property records into fw::RecordEntry lists and back, for use
 * in tests. ParseRecord reads the text entry by entry and infers each type from the shape of its
 * value. RecordBytes hands the entries to fw::PropertyRecord to get the encoded bytes, and
 * EntryText writes one entry back in the notation. RecordIs decodes record bytes with the types
 * taken from the expected entries, compares both sides as notation text and reports the first
 * entry that differs. Malformed text and unknown names raise std::runtime_error.
 */
#pragma once

#include "framework/core/PropertyRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A property record written out for people: its entries in order, separated by semicolons, each its
// name, a blank and its value, whose form gives the property's type:
//     Width 640              an integer           ButtonStyle enum8(0)   an 8-byte enumeration
//     LineSpacing 1.0        a double (a point)   TextUnit enum1(0)      a 1-byte enumeration
//     TextSize 11f           a single             BackColor 0x00FFFFFF   a colour (eight hex digits)
//     Multiline true         a Boolean            Title 'Sketch pad'     a text, up to the next quote
// so that a design in a test reads as a list and a record read back compares with it entry by entry.
namespace notation {

// The message quotes up to 40 characters from the position given. Every caller here passes the
// start of the bad entry, so the failing place can be found in a long design.
inline std::runtime_error Malformed(std::string_view text, std::size_t at, const std::string& what) {
    return std::runtime_error("record notation: " + what + " at \"" + std::string(text.substr(at, 40)) +
                              "\"");
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t';
}

// The whole token must be consumed. "12x", or "1.5" read as an integer, both throw, where
// from_chars alone would stop at the first character it cannot use.
template <class Number> Number NumberFrom(std::string_view token, std::string_view text, std::size_t at) {
    Number value{};
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size())
        throw Malformed(text, at, "not a number");
    return value;
}

} // namespace notation

inline std::vector<fw::RecordEntry> ParseRecord(std::string_view text) {
    using notation::Malformed;
    std::vector<fw::RecordEntry> entries;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && notation::IsBlank(text[at]))
            ++at;
    };
    // Empty or all-blank text yields no entries. Each pass reads one entry and leaves at just past
    // its semicolon.
    for (skipBlanks(); at < text.size(); skipBlanks()) {
        const std::size_t start = at;
        // The name runs to the first space, so a name cannot hold a space, and a newline after the
        // name does not end it.
        const std::size_t blank = text.find(' ', at);
        if (blank == std::string_view::npos)
            throw Malformed(text, start, "a name without a value");
        fw::RecordEntry entry;
        entry.name = std::string(text.substr(at, blank - at));
        at = blank + 1;
        if (at == text.size())
            throw Malformed(text, start, "a name without a value");
        // A text runs to the next quote, so it cannot itself contain one. Semicolons inside it are
        // kept.
        if (text[at] == '\'') {
            const std::size_t close = text.find('\'', at + 1);
            if (close == std::string_view::npos)
                throw Malformed(text, start, "a text without its closing quote");
            entry.type = fw::PropertyType::Text;
            entry.value = std::string(text.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            // Without a further semicolon the value runs to the end of the text, since min turns
            // npos into text.size().
            const std::size_t end = std::min(text.find(';', at), text.size());
            std::string_view token = text.substr(at, end - at);
            while (!token.empty() && notation::IsBlank(token.back()))
                token.remove_suffix(1);
            // Accepts only the prefix, digits and a closing parenthesis. For "enum8(3)" the digits
            // are the one character between index 6 and the last. An empty token fails the prefix
            // test before back() is read.
            const auto enumeration = [&](std::string_view prefix) -> std::optional<std::int64_t> {
                if (token.substr(0, prefix.size()) != prefix || token.back() != ')')
                    return std::nullopt;
                return notation::NumberFrom<std::int64_t>(
                    token.substr(prefix.size(), token.size() - prefix.size() - 1), text, start);
            };
            // The order of the tests matters. A colour such as 0x00ffffff ends in f and would be
            // taken for a single if the f test came first.
            if (token == "true" || token == "false") {
                entry.type = fw::PropertyType::Boolean;
                entry.value = token == "true";
            } else if (const auto e8 = enumeration("enum8(")) {
                entry.type = fw::PropertyType::Enum8;
                entry.value = *e8;
            } else if (const auto e1 = enumeration("enum1(")) {
                entry.type = fw::PropertyType::Enum1;
                entry.value = *e1;
            } else if (token.substr(0, 2) == "0x") {
                // Ten characters are the 0x plus eight digits. from_chars with base 16 takes upper
                // and lower case alike.
                if (token.size() != 10)
                    throw Malformed(text, start, "a colour of other than eight hex digits");
                std::uint32_t colour = 0;
                const auto [last, error] = std::from_chars(token.data() + 2, token.data() + 10, colour, 16);
                if (error != std::errc() || last != token.data() + 10)
                    throw Malformed(text, start, "not a colour");
                entry.type = fw::PropertyType::Color;
                entry.value = fw::Color{colour};
            } else if (!token.empty() && token.back() == 'f') {
                entry.type = fw::PropertyType::Single;
                entry.value = notation::NumberFrom<float>(token.substr(0, token.size() - 1), text, start);
            } else if (token.find_first_of(".e") != std::string_view::npos) {
                entry.type = fw::PropertyType::Double;
                entry.value = notation::NumberFrom<double>(token, text, start);
            } else {
                entry.type = fw::PropertyType::Integer;
                entry.value = notation::NumberFrom<std::int64_t>(token, text, start);
            }
            at = end;
        }
        skipBlanks();
        // Blanks may stand before the semicolon. The last entry may end with or without one, since
        // ++at past the end just stops the loop.
        if (at < text.size() && text[at] != ';')
            throw Malformed(text, start, "no semicolon after the entry");
        ++at;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The value of the entry of that name.
inline fw::PropertyValue ValueOf(const std::vector<fw::RecordEntry>& entries, std::string_view name) {
    // With duplicate names the first entry wins.
    for (const fw::RecordEntry& entry : entries)
        if (entry.name == name)
            return entry.value;
    throw std::runtime_error("record notation: no entry " + std::string(name));
}

// The record's bytes, each entry encoded by its type.
inline std::string RecordBytes(const std::vector<fw::RecordEntry>& entries) {
    fw::PropertyRecord record;
    for (const fw::RecordEntry& e : entries) {
        switch (e.type) {
        case fw::PropertyType::Integer:
            record.Integer(e.name, std::get<std::int64_t>(e.value));
            break;
        case fw::PropertyType::Enum8:
            record.Enum8(e.name, std::get<std::int64_t>(e.value));
            break;
        case fw::PropertyType::Double:
            record.Double(e.name, std::get<double>(e.value));
            break;
        case fw::PropertyType::Boolean:
            record.Boolean(e.name, std::get<bool>(e.value));
            break;
        case fw::PropertyType::Enum1:
            // Enum1 entries hold a 64-bit number that is cast to one byte here.
            record.Enum1(e.name, static_cast<std::uint8_t>(std::get<std::int64_t>(e.value)));
            break;
        case fw::PropertyType::Single:
            record.Single(e.name, std::get<float>(e.value));
            break;
        case fw::PropertyType::Color:
            record.ColorValue(e.name, std::get<fw::Color>(e.value).value);
            break;
        case fw::PropertyType::Text:
            record.Text(e.name, std::get<std::string>(e.value));
            break;
        }
    }
    return record.Bytes();
}

inline std::string RecordBytes(std::string_view text) {
    return RecordBytes(ParseRecord(text));
}

// One entry written out as the notation has it, its value in a form that tells its type.
inline std::string EntryText(const fw::RecordEntry& entry) {
    // to_chars without a precision gives the shortest digits that read back to the same number, so
    // 0.1 prints as "0.1".
    const auto shortest = [](auto number) {
        char digits[32];
        const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
        return std::string(digits, result.ptr);
    };
    std::string value;
    switch (entry.type) {
    case fw::PropertyType::Integer:
        value = std::to_string(std::get<std::int64_t>(entry.value));
        break;
    case fw::PropertyType::Enum8:
        value = "enum8(" + std::to_string(std::get<std::int64_t>(entry.value)) + ")";
        break;
    case fw::PropertyType::Enum1:
        value = "enum1(" + std::to_string(std::get<std::int64_t>(entry.value)) + ")";
        break;
    case fw::PropertyType::Double:
        value = shortest(std::get<double>(entry.value));
        // A double with no point, exponent or n (as in inf and nan) gets ".0". So 640.0 writes as
        // "640.0", and ParseRecord reads it back as a double rather than the integer 640.
        if (value.find_first_of(".en") == std::string::npos)
            value += ".0";
        break;
    case fw::PropertyType::Single:
        value = shortest(std::get<float>(entry.value)) + "f";
        break;
    case fw::PropertyType::Boolean:
        value = std::get<bool>(entry.value) ? "true" : "false";
        break;
    case fw::PropertyType::Color: {
        char hex[11];
        // Eight upper-case hex digits after 0x fill ten characters plus the terminator, which
        // matches the colour form ParseRecord requires.
        std::snprintf(hex, sizeof hex, "0x%08X",
                      static_cast<unsigned>(std::get<fw::Color>(entry.value).value));
        value = hex;
        break;
    }
    case fw::PropertyType::Text:
        value = "'" + std::get<std::string>(entry.value) + "'";
        break;
    }
    return entry.name + " " + value;
}

// Whether a record, read with the types of the expected entries' names, holds exactly those entries
// in that order: names, types and values, with no byte left over. Says where the first difference is.
inline ::testing::AssertionResult RecordIs(const std::string& record,
                                           const std::vector<fw::RecordEntry>& expected) {
    // The transparent comparator lets the lookup below take a string_view name without building a
    // string. A duplicated name keeps the type of its first entry.
    std::map<std::string, fw::PropertyType, std::less<>> types;
    for (const fw::RecordEntry& e : expected)
        types.emplace(e.name, e.type);
    std::vector<std::string> read, wanted;
    // A decoding error becomes an assertion failure carrying its message instead of escaping the
    // test.
    try {
        for (const fw::RecordEntry& e :
             fw::DecodeRecord(record, [&](std::string_view name) -> std::optional<fw::PropertyType> {
                 const auto found = types.find(name);
                 return found == types.end() ? std::nullopt : std::optional(found->second);
             }))
            read.push_back(EntryText(e));
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << e.what();
    }
    for (const fw::RecordEntry& e : expected)
        wanted.push_back(EntryText(e));
    // Both sides are compared as notation text, so values match when their shortest forms match,
    // and any difference shows in readable form.
    if (read == wanted)
        return ::testing::AssertionSuccess();
    // If one list is a prefix of the other, the index is the shorter length and that side prints
    // "(nothing)". For example, 2 entries read against 3 expected report entry 2.
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(read.begin(), read.end(), wanted.begin(), wanted.end()).first - read.begin());
    return ::testing::AssertionFailure()
           << "entry " << at << " reads " << (at < read.size() ? read[at] : "(nothing)") << " where "
           << (at < wanted.size() ? wanted[at] : "(nothing)") << " is expected (" << read.size()
           << " entries read, " << wanted.size() << " expected)";
}

} // namespace testing_support
