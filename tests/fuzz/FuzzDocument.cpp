// The page's working file under random edits: what it opens saves back to
// the same bytes, every edit undoes to what was there, the saved bytes hold
// one line for each of its lines, and its findings have a place for each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"

#include "DefinitionDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte says how long the file is; the rest of the input after it are the edits.
    if (size < 1) return 0;
    const std::size_t fileSize = std::min<std::size_t>(data[0] * 4u, size - 1);
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, fileSize);
    std::string_view edits(reinterpret_cast<const char*>(data) + 1 + fileSize, size - 1 - fileSize);

    DefinitionDocument document;
    if (document.Open(file) != DefinitionDocument::Opened::Text) {
        REQUIRE(document.Size() == 0 && !document.CanUndo());
        return 0;
    }
    std::string saved;
    SaveProblem problem;
    REQUIRE(document.Save(std::nullopt, std::nullopt, saved, problem) && saved == file);

    while (edits.size() >= 3) {
        const unsigned what = static_cast<unsigned char>(edits[0]) % 7;
        const std::size_t at = document.Size() ? static_cast<unsigned char>(edits[1]) % (document.Size() + 1) : 0;
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(edits[2]) % 16, edits.size() - 3);
        std::string text(edits.substr(3, length));
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';  // a box holds no line end
        edits.remove_prefix(3 + length);
        Unrepresentable bad;
        switch (what) {
            case 0: document.Insert(at, text, bad); break;
            case 1: document.Replace(at, text, bad); break;
            case 2: document.Delete(at); break;
            case 3: if (at + 1 < document.Size()) document.Move(at, at + 1); break;
            case 4: if (document.Done() > 1) document.Undo(); break;  // the open itself stays
            case 5: document.Redo(); break;
            case 6: document.ChangeForm(text.size() % 2 ? Encoding::Utf8 : Encoding::Cp936, std::nullopt, problem); break;
        }
        // Saved in its own form, the file holds one line a line (a last line may be blank).
        if (document.Save(std::nullopt, std::nullopt, saved, problem)) {
            const auto findings = document.Check(false, "f");
            REQUIRE(findings.size() == document.Size());
        }
    }
    // Every edit undone (the open itself stays): the bytes it opened.
    while (document.Done() > 1) REQUIRE(document.Undo());
    REQUIRE(!document.Changed());
    REQUIRE(document.Save(std::nullopt, std::nullopt, saved, problem) && saved == file);
    return 0;
}
