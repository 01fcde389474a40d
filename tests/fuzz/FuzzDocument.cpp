// The page's working file under random edits, in a workspace with two other
// files of its folder: what it opens saves back to the same bytes, every edit
// undoes to what was there, and after each edit the findings that follow it
// are, line for line, those of a whole check of the saved bytes with the
// folder's other files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <cstdio>
#include <cstdlib>

#include "Require.h"

#include "MemoryFileSystem.h"
#include "Workspace.h"

namespace {

// The working file's findings, as a whole check of the saved bytes and the other files gives them.
bool SameAsAWholeCheck(const Workspace& workspace, const MemoryFileSystem& files, const DefinitionDocument& document) {
    std::string saved;
    SaveProblem problem;
    if (!document.Save(std::nullopt, std::nullopt, saved, problem)) return true;  // what cannot be saved is not checked
    std::string first = files.byPath.at("mod/a.qova"), second = files.byPath.at("mod/c.qova");
    DecodedText a, b, working;
    DecodeText(first, std::nullopt, a);
    DecodeText(second, std::nullopt, b);
    DecodeText(saved, std::nullopt, working);
    std::vector<std::vector<Finding>> whole(document.Size());
    std::size_t rows = 0;
    CheckDefinitionTexts({&a, &b, &working}, {"mod/a.qova", "mod/c.qova", "mod/b.qova"}, false,
                         [&](std::size_t text, FileLine& line) {
                             if (text != 2) return;
                             rows = line.number;
                             if (line.number <= whole.size()) whole[line.number - 1] = line.findings;
                         });
    // Saved bytes that read as another encoding (a broken line with a byte-order mark's bytes moved to
    // the top) are another matter too.
    if (IsUtf16(working.encoding) != IsUtf16(document.Form().encoding) || working.byteOrderMark != document.Form().byteOrderMark)
        return true;
    // A lone CR (a line end of old Macs, or one typed into a line) makes the rows the checker reads
    // other than the lines: what files with such line ends become is another matter. Else each line is a row.
    if (document.Form().lineEnds == LineEnds::Cr) return true;
    for (std::size_t at = working.text.find('\r'); at != std::string_view::npos; at = working.text.find('\r', at + 1))
        if (at + 1 == working.text.size() || working.text[at + 1] != '\n') return true;
    const bool lastBlank = document.Size() > 0 && document.CheckedLine(document.Size() - 1).empty();
    if (rows != document.Size() && !(lastBlank && rows + 1 == document.Size())) {
        if (std::getenv("ZENTAVO_FUZZ_DEBUG")) {
            std::fprintf(stderr, "rows %zu lines %zu form %d ends %d final %d text [", rows, document.Size(),
                         (int)document.Form().encoding, (int)document.Form().lineEnds, document.Form().endsWithLineEnd);
            for (unsigned char c : working.text) std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
            std::fprintf(stderr, "]\n");
        }
        return false;
    }
    for (std::size_t k = 0; k < document.Size(); ++k) {
        const auto& mine = workspace.FindingsOf(k);
        bool differs = mine.size() != whole[k].size();
        for (std::size_t n = 0; !differs && n < mine.size(); ++n)
            differs = mine[n].text != whole[k][n].text || mine[n].column != whole[k][n].column;
        if (std::getenv("ZENTAVO_FUZZ_DEBUG") && differs) {
            for (std::size_t j = 0; j < document.Size(); ++j) {
                std::string l = document.CheckedLine(j);
                std::fprintf(stderr, "%zu: [", j + 1);
                for (unsigned char c : l) std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
                std::fprintf(stderr, "]");
                for (auto& x : workspace.FindingsOf(j)) std::fprintf(stderr, " L{%zu %s}", x.column, x.text.c_str());
                std::fprintf(stderr, "\n   ");
                for (auto& x : whole[j]) std::fprintf(stderr, " W{%zu %s}", x.column, x.text.c_str());
                std::fprintf(stderr, "\n");
            }
            std::fprintf(stderr, "form %d mark %d ends %d final %d saved [", (int)document.Form().encoding, document.Form().byteOrderMark,
                         (int)document.Form().lineEnds, document.Form().endsWithLineEnd);
            for (unsigned char c : saved) std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
            std::fprintf(stderr, "]\n");
        }
        if (mine.size() != whole[k].size()) return false;
        for (std::size_t n = 0; n < mine.size(); ++n)
            if (mine[n].text != whole[k][n].text || mine[n].column != whole[k][n].column) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte says how long the file is; the rest of the input after it are the edits.
    if (size < 1) return 0;
    const std::size_t fileSize = std::min<std::size_t>(data[0] * 4u, size - 1);
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, fileSize);
    std::string_view edits(reinterpret_cast<const char*>(data) + 1 + fileSize, size - 1 - fileSize);

    MemoryFileSystem files;
    files.folders = {"mod"};
    files.byPath["mod/a.qova"] = "tool material,RUBY,2,500,7.0,3,10\nitem,Gem,4000,gem\nfurnace,F,601,10.0,true,true,a,b,c,d\n";
    files.byPath["mod/c.qova"] = "tool,Pick,4001,pick,pickaxe,JADE\nitem,Other,4002,o\nbno,4003,x\n";
    Workspace workspace(files);
    if (workspace.OpenFile("mod/b.qova", file) != DefinitionDocument::Opened::Text) {
        REQUIRE(workspace.Document().Size() == 0 && !workspace.Document().CanUndo());
        return 0;
    }
    DefinitionDocument& document = workspace.Document();
    std::string saved;
    SaveProblem problem;
    REQUIRE(document.Save(std::nullopt, std::nullopt, saved, problem) && saved == file);
    Workspace::Checking checking(workspace, false);
    while (!checking.Step(7)) {}
    REQUIRE(SameAsAWholeCheck(workspace, files, document));

    while (edits.size() >= 3) {
        const unsigned what = static_cast<unsigned char>(edits[0]) % 9;
        const std::size_t at = document.Size() ? static_cast<unsigned char>(edits[1]) % (document.Size() + 1) : 0;
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(edits[2]) % 40, edits.size() - 3);
        std::string text(edits.substr(3, length));
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';  // a box holds no line end
        edits.remove_prefix(3 + length);
        Unrepresentable bad;
        switch (what) {
            case 0: workspace.Insert(at, text, bad); break;
            case 1: workspace.Replace(at, text, bad); break;
            case 2: workspace.Delete(at); break;
            case 3: if (at + 1 < document.Size()) workspace.Move(at, at + 1); break;
            case 4: if (document.Done() > 1) workspace.Undo(); break;  // the open itself stays
            case 5: workspace.Redo(); break;
            case 6: workspace.ChangeForm(text.size() % 2 ? Encoding::Utf8 : Encoding::Cp936, std::nullopt, problem); break;
            case 7: workspace.SplitAtCarriageReturns(); break;
            case 8: {
                // A line typed and checked where it would stand changes nothing.
                const std::size_t done = document.Done(), size = document.Size();
                std::vector<Workspace::ProbeFinding> found;
                workspace.Probe(at < size ? std::optional<std::size_t>(at) : std::nullopt, text, false, found, bad);
                REQUIRE(document.Done() == done && document.Size() == size);
                break;
            }
        }
        REQUIRE(SameAsAWholeCheck(workspace, files, document));
    }
    // Every edit undone (the open itself stays): the bytes it opened.
    while (document.Done() > 1) REQUIRE(workspace.Undo());
    REQUIRE(!document.Changed());
    REQUIRE(document.Save(std::nullopt, std::nullopt, saved, problem) && saved == file);
    REQUIRE(SameAsAWholeCheck(workspace, files, document));
    return 0;
}
