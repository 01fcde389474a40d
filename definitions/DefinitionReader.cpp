#include "DefinitionReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Cp936.h"

namespace {

// "，" (U+FF0C) in code page 936.
constexpr std::string_view kFullWidthComma = "\xA3\xAC";

// What may stand where a comma belongs: a full-width comma, or a tab.
enum class SeparatorToo { FullWidthComma, Tab };

// The separators of a line: ASCII commas, and the other kind asked for (its
// width in widths; a comma's is 0); each double-byte character is stepped over
// whole, so no trail byte is mistaken.
std::vector<std::size_t> Separators(std::string_view line, SeparatorToo too, std::vector<std::size_t>* widths) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < line.size(); i += Cp936CharacterLength(line, i)) {
        if (line[i] == ',') {
            at.push_back(i);
            if (widths) widths->push_back(0);
        } else if (too == SeparatorToo::Tab && line[i] == '\t') {
            at.push_back(i);
            if (widths) widths->push_back(1);
        } else if (too == SeparatorToo::FullWidthComma && line.substr(i, 2) == kFullWidthComma) {
            at.push_back(i);
            if (widths) widths->push_back(2);
        }
    }
    return at;
}

}  // namespace

namespace {

// Full-width commas, or tabs, that stand where the kind's missing separators
// belong: one finding at the first of them, in place of the findings of each
// tab and of the missing values. The kind is the line's, or (none) the one its
// text before the first separator names.
bool MeantSeparators(std::string_view line, const KindSpec* kind, std::vector<LineFinding>& findings) {
    for (const SeparatorToo too : {SeparatorToo::FullWidthComma, SeparatorToo::Tab}) {
        std::vector<std::size_t> widths;
        const std::vector<std::size_t> separators = Separators(line, too, &widths);
        if (separators.empty()) continue;
        const KindSpec* meant = kind ? kind : KindWithKeyword(line.substr(0, separators.front()));
        if (!meant || separators.size() != static_cast<std::size_t>(meant->slotCount)) continue;
        std::size_t commas = 0, first = separators.size();
        for (std::size_t k = 0; k < widths.size(); ++k) {
            commas += widths[k] == 0;
            if (widths[k] != 0 && first == separators.size()) first = k;
        }
        if (first == separators.size()) continue;
        if (too == SeparatorToo::Tab) {
            // The tabs are this one mistake, not control characters each.
            findings.erase(std::remove_if(findings.begin(), findings.end(),
                                          [&](const LineFinding& f) {
                                              return f.what == LineFinding::What::ControlCharacter && line[f.offset] == '\t';
                                          }),
                           findings.end());
        }
        findings.push_back({too == SeparatorToo::Tab ? LineFinding::What::TabBetweenValues : LineFinding::What::FullWidthComma,
                            meant, static_cast<std::size_t>(meant->slotCount), commas, separators[first]});
        return true;
    }
    return false;
}

}  // namespace

const KindSpec* KindWithKeyword(std::string_view keyword) {
    // The keywords by length and first letter, measured once: most lines are
    // told by one comparison.
    struct Keywords {
        std::array<std::array<signed char, 4>, 32 * 8> rows;  // kind indexes, -1 after the last
        Keywords() {
            for (auto& row : rows) row.fill(-1);
            for (std::size_t k = 0; k < KindCatalogue.size(); ++k) {
                const std::string_view word = KindCatalogue[k].keyword;
                auto& row = rows[Slot(word)];
                std::size_t at = 0;
                while (at < row.size() && row[at] >= 0) ++at;
                if (at == row.size()) std::abort();  // more keywords of one length and letter than a row holds
                row[at] = static_cast<signed char>(k);
            }
        }
        static std::size_t Slot(std::string_view word) {
            return (word.size() & 31) * 8 + (word.empty() ? 0 : static_cast<unsigned char>(word[0]) & 7);
        }
    };
    static const Keywords keywords;
    if (keyword.size() >= 32) return nullptr;
    for (const signed char k : keywords.rows[Keywords::Slot(keyword)]) {
        if (k < 0) return nullptr;
        if (keyword == std::string_view(KindCatalogue[static_cast<std::size_t>(k)].keyword)) return &KindCatalogue[static_cast<std::size_t>(k)];
    }
    return nullptr;
}

ParsedLine ParseDefinitionLine(std::string_view line) {
    ParsedLine parsed;
    ParseDefinitionLine(line, parsed);
    return parsed;
}

void ParseDefinitionLine(std::string_view line, ParsedLine& parsed) {
    parsed.fields.clear();
    const std::size_t comma = line.find(',');
    parsed.keyword = line.substr(0, comma);
    parsed.kind = KindWithKeyword(parsed.keyword);
    for (std::size_t start = comma; start != std::string_view::npos;) {
        const std::size_t next = line.find(',', start + 1);
        parsed.fields.push_back(line.substr(start + 1, next == std::string_view::npos ? std::string_view::npos
                                                                                     : next - start - 1));
        start = next;
    }
}

std::vector<LineFinding> CheckDefinitionLine(std::string_view line) { return CheckDefinitionLine(line, ParseDefinitionLine(line)); }

std::vector<LineFinding> CheckDefinitionLine(std::string_view line, const ParsedLine& parsed) {
    std::vector<LineFinding> findings;
    if (line.empty()) return findings;

    // Byte by byte: no trail byte of code page 936 is below 0x40, nor 0x7F.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0x20 && byte != 0x7F) continue;
        if (byte == '\r' || byte == '\n') {
            findings.push_back({LineFinding::What::LineEndInside, nullptr, 0, 0, i});
        } else {
            findings.push_back({LineFinding::What::ControlCharacter, nullptr, 0, 0, i});
        }
    }

    if (parsed.kind) {
        const auto expected = static_cast<std::size_t>(parsed.kind->slotCount);
        const std::size_t found = parsed.fields.size();
        if (found > expected) {
            // At the comma that starts the first value too many.
            const auto comma = static_cast<std::size_t>(parsed.fields[expected].data() - line.data()) - 1;
            findings.push_back({LineFinding::What::TooManyFields, parsed.kind, expected, found, comma});
        } else if (found < expected) {
            // Full-width commas or tabs that make up exactly the missing separators were meant as separators.
            if (!MeantSeparators(line, parsed.kind, findings))
                findings.push_back({LineFinding::What::TooFewFields, parsed.kind, expected, found});
        }
        return findings;
    }
    // No keyword before the first comma: perhaps full-width commas or tabs stand where commas belong.
    if (!MeantSeparators(line, nullptr, findings)) findings.push_back({LineFinding::What::UnknownKeyword});
    return findings;
}
