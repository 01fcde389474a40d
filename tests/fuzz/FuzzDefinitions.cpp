// Definition files from forums and downloads: the line reader and the
// checker, over one file and over several at once; composed lines read back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Require.h"

#include "DefinitionFile.h"
#include "DefinitionLine.h"
#include "DefinitionReader.h"


namespace {

void CheckFile(std::string bytes) {
    DecodedText text;
    if (!DecodeText(bytes, std::nullopt, text)) return;
    std::size_t lines = 0;
    for (const char c : text.text) lines += c == '\n';
    lines += !text.text.empty() && text.text.back() != '\n';
    FileLine line;
    std::size_t last = 0;
    for (DefinitionFileReader reader(text, false); reader.Next(line);) {
        // Every finding is within the file: its line and its columns.
        REQUIRE(line.number == last + 1 && line.number <= lines);
        last = line.number;
        for (const Finding& finding : line.findings) {
            REQUIRE(finding.column >= 1 && finding.column <= line.bytes.size() + 1);
            REQUIRE(!finding.text.empty());
        }
        // A line of a known kind with its values, and no finding, is what the composer makes of them.
        const ParsedLine parsed = ParseDefinitionLine(line.cp936);
        if (parsed.kind && parsed.fields.size() == static_cast<std::size_t>(parsed.kind->slotCount) && line.findings.empty()) {
            SlotValues slots{};
            for (std::size_t k = 0; k < parsed.fields.size(); ++k) slots[k] = parsed.fields[k];
            REQUIRE(*ComposeDefinitionLine(parsed.kind->kind, slots) == line.cp936);
        }
    }
    REQUIRE(last == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The whole input as one file, and cut at form feeds into several.
    CheckFile(input);
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = std::min(input.find('\f', start), input.size());
        CheckFile(input.substr(start, end - start));
        start = end + 1;
    }

    // Values from the input, composed into a line of every kind, read back as they were.
    if (size > 0) {
        const int kind = 1 + data[0] % kKindCount;
        const KindSpec& row = *FindKind(kind);
        std::string values[kSlotCount];
        SlotValues slots{};
        std::size_t at = 1;
        for (int k = 0; k < row.slotCount; ++k) {
            const std::size_t length = at < size ? data[at] % 8 : 0;
            values[k] = input.substr(std::min(at + 1, size), length);
            slots[k] = values[k];
            at += 1 + length;
        }
        bool plain = true;
        for (int k = 0; k < row.slotCount; ++k)
            plain = plain && values[k].find_first_of(",\r\n") == std::string::npos;
        const std::string line = *ComposeDefinitionLine(kind, slots);
        if (plain) {
            const ParsedLine parsed = ParseDefinitionLine(line);
            REQUIRE(parsed.kind == &row && parsed.fields.size() == static_cast<std::size_t>(row.slotCount));
            for (int k = 0; k < row.slotCount; ++k) REQUIRE(parsed.fields[k] == values[k]);
        }
    }
    return 0;
}
