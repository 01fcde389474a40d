/*
 * Checks whether text has the form of a number or a listed word, and turns number text into
 * values. The checks build on each other: IsDigits underlies whole numbers, ids and drop counts,
 * and FitsFieldForm picks the check a field's rule calls for. ValueOf does not report bad text, so
 * a form check belongs before it.
 */
#include "NumberForms.h"

#include <algorithm>
#include <cstdlib>

#include "Cp936.h"
#include "FieldRules.h"
#include "TextForm.h"

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-0" and "-00" are not negative, as a digit other than 0 must follow the sign; "-07" is.
bool IsNegative(std::string_view text) {
    return text.size() > 1 && text[0] == '-' && text.find_first_not_of('0', 1) != std::string_view::npos &&
           text.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsWholeForm(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    return IsDigits(text);
}

bool IsDecimalForm(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
    // fail.
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        // An exponent mark needs a digit after it: "1e" and "1e+" fail.
        if (at >= text.size() || !IsDigit(text[at])) return false;
        while (at < text.size() && IsDigit(text[at])) ++at;
    }
    return at == text.size();
}

double ValueOf(std::string_view text) {
    // Whole numbers, the most of them, without strtod.
    if (IsWholeForm(text) && text.size() <= 16) {
        const bool negative = text[0] == '-';
        long long whole = 0;
        // The bool serves as the start index, 1 to skip the minus sign and 0 without one.
        for (const char c : text.substr(negative)) whole = whole * 10 + (c - '0');
        return static_cast<double>(negative ? -whole : whole);
    }
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy, cut
    // at 63 characters.
    char buffer[64];
    const std::size_t length = std::min(text.size(), sizeof buffer - 1);
    text.copy(buffer, length);
    buffer[length] = '\0';
    return std::strtod(buffer, nullptr);
}

bool IdNumber(std::string_view text, std::uint64_t& number) {
    // Eighteen digits always fit 64 bits. On failure number is left as it was.
    if (!IsDigits(text) || text.size() > 18) return false;
    number = 0;
    for (const char c : text) number = number * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
}

bool IsOneOf(std::string_view value, std::string_view choices) {
    for (std::size_t start = 0; start < choices.size();) {
        std::size_t end = choices.find(' ', start);
        if (end == std::string_view::npos) end = choices.size();
        const std::string_view choice = choices.substr(start, end - start);
        if (value == choice) return true;
        // "c/d" in the list accepts "c", "d" and "c/d". Only the first slash splits.
        const std::size_t slash = choice.find('/');
        if (slash != std::string_view::npos && (value == choice.substr(0, slash) || value == choice.substr(slash + 1)))
            return true;
        start = end + 1;
    }
    return false;
}

bool IsDropCount(std::string_view text) {
    const std::size_t r = text.find('r');
    if (r == std::string_view::npos) return IsDigits(text);
    const std::string_view low = text.substr(0, r), high = text.substr(r + 1);
    // "2r5" passes and "5r2" fails. "r5" and "1r2r3" fail too, since each side must be digits
    // alone.
    return IsDigits(low) && IsDigits(high) && ValueOf(low) <= ValueOf(high);
}

std::string WithoutFullWidthDigits(std::string_view text) {
    std::string ascii;
    bool found = false;
    // Steps by whole characters, so that an A3 that is the second byte of one character is not
    // taken for the start of a digit.
    for (std::size_t at = 0; at < text.size(); at += Cp936CharacterLength(text, at)) {
        if (text.substr(at, 1) == "\xA3" && at + 1 < text.size() && text[at + 1] >= '\xB0' && text[at + 1] <= '\xB9') {
            // A3 B5 lies 5 above A3 B0 and becomes "5".
            ascii += static_cast<char>('0' + (text[at + 1] - '\xB0'));
            found = true;
        } else {
            ascii.append(text.substr(at, Cp936CharacterLength(text, at)));
        }
    }
    return found ? ascii : std::string();
}

bool FitsFieldForm(const FieldRule& rule, std::string_view value) {
    // An empty value is settled here for every form, by whether the rule lets the field be left
    // out.
    if (value.empty()) return rule.optional;
    switch (rule.form) {
        // Choices are optional for a whole number and narrow it further; OneOf and ChestName use
        // theirs untested, so such rules must have them.
        case FieldForm::WholeNumber: return IsWholeForm(value) && (!rule.choices || IsOneOf(value, rule.choices));
        case FieldForm::Decimal: return IsDecimalForm(value);
        case FieldForm::TrueFalse: return AsciiLower(value) == "true" || AsciiLower(value) == "false";
        case FieldForm::OneOf: return IsOneOf(value, rule.choices);
        case FieldForm::DropCount: return IsDropCount(value);
        case FieldForm::Text:
        case FieldForm::CraftingPattern:
        case FieldForm::PatternSettings:
        case FieldForm::IdList:
        case FieldForm::SongName:
        case FieldForm::WornTexture: return true;
        case FieldForm::ChestName: return IsOneOf(value, rule.choices);
    }
    return true;
}

