#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionChecker.h"
#include "DefinitionDocument.h"

namespace {

// Plain literals are code page 936 here.
std::string Saved(const DefinitionDocument& document, std::optional<Encoding> encoding = std::nullopt,
                  std::optional<LineEnds> ends = std::nullopt) {
    std::string out;
    SaveProblem problem;
    EXPECT_TRUE(document.Save(encoding, ends, out, problem)) << problem.line;
    return out;
}

std::string Utf16(const std::u16string& text, bool mark) {
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (const char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

TEST(Document, AnUnchangedFileSavesToItsOwnBytes) {
    const std::vector<std::string> files = {
        "item,钻石,1,a\r\nitem,石\xFF,2,b\nfuel,1,2",                  // GBK, a broken byte, mixed ends, no final end
        "\xEF\xBB\xBF" "item,\xE9\x92\xBB,1,a\n",                       // UTF-8 with a mark
        Utf16(u"item,\u94BB,1,a\r\nfuel,1,2\r\n", true),
        Utf16(u"item,\u94BB,1,a\r\nfuel,1,2\r\n", false),
        "", "\xEF\xBB\xBF", "fuel,1,2\n\n\nfuel,3,4\n",
    };
    for (const std::string& bytes : files) {
        DefinitionDocument document;
        ASSERT_EQ(document.Open(bytes), DefinitionDocument::Opened::Text);
        EXPECT_EQ(Saved(document), bytes);
        EXPECT_FALSE(document.Changed());
        // A line put in and taken out again: nothing is as opened any more, so the bytes are
        // rebuilt from the lines, and they are the same (but a lone mark, which holds no line).
        Unrepresentable bad;
        ASSERT_TRUE(document.Insert(0, "fuel,9,9", bad));
        EXPECT_TRUE(document.Changed());
        ASSERT_TRUE(document.Delete(0));
        if (bytes != "\xEF\xBB\xBF") {
            EXPECT_EQ(Saved(document), bytes);
        }
        // Undone back to the open: its own bytes again.
        ASSERT_TRUE(document.Undo());
        ASSERT_TRUE(document.Undo());
        EXPECT_EQ(Saved(document), bytes);
    }
}

TEST(Document, AnEditedFileKeepsTheBytesOfEveryLineNotEdited) {
    DefinitionDocument document;
    ASSERT_EQ(document.Open("item,钻石,1,a\r\nitem,石\xFF,2,b\nfuel,1,2"), DefinitionDocument::Opened::Text);
    Unrepresentable bad;
    ASSERT_TRUE(document.Replace(0, "item,\xE9\x87\x91,1,a", bad));  // 金, typed in UTF-8, kept in the file's GBK
    EXPECT_EQ(Saved(document), "item,金,1,a\r\nitem,石\xFF,2,b\nfuel,1,2");
    // A new last line: the file has no final line end, and keeps not having one.
    ASSERT_TRUE(document.Insert(3, "fuel,3,4", bad));
    EXPECT_EQ(Saved(document), "item,金,1,a\r\nitem,石\xFF,2,b\nfuel,1,2\r\nfuel,3,4");
    ASSERT_TRUE(document.Move(3, 0));
    EXPECT_EQ(Saved(document), "fuel,3,4\r\nitem,金,1,a\r\nitem,石\xFF,2,b\nfuel,1,2");
    ASSERT_TRUE(document.Delete(1));
    EXPECT_EQ(document.Size(), 3u);
    EXPECT_EQ(document.Text(1), "item,\xE7\x9F\xB3\xEF\xBF\xBD,2,b");  // the broken byte shown, never typed
    // Undo walks back each edit, redo forward again.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Saved(document), "item,金,1,a\r\nitem,石\xFF,2,b\nfuel,1,2");
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(document.Size(), 4u);
    // A NUL byte, which would make the file no text, changes nothing.
    EXPECT_FALSE(document.Insert(0, std::string("fuel,1,2\0", 9), bad));
    EXPECT_EQ(bad.codePoint, 0u);
    EXPECT_EQ(document.Size(), 4u);
    // A character GBK cannot hold changes nothing.
    EXPECT_FALSE(document.Replace(0, "item,\xED\x95\x9C,1,a", bad));  // 한
    EXPECT_EQ(bad.codePoint, 0xD55Cu);
    EXPECT_EQ(document.Size(), 4u);
}

TEST(Document, AReplacedLineKeepsItsOwnEndInAFileOfMixedEnds) {
    DefinitionDocument document;
    ASSERT_EQ(document.Open("fuel,1,2\r\nfuel,3,4\nfuel,5,6\r\n"), DefinitionDocument::Opened::Text);
    Unrepresentable bad;
    ASSERT_TRUE(document.Replace(1, "fuel,7,8", bad));
    ASSERT_TRUE(document.Replace(2, "fuel,9,9", bad));
    EXPECT_EQ(Saved(document), "fuel,1,2\r\nfuel,7,8\nfuel,9,9\r\n");
}

TEST(Document, UndoAcrossOpensOfFilesInOtherForms) {
    const std::string gbk = "item,钻石,1,a\r\nfuel,1,2\r\n";                   // GBK, CR LF, a final line end
    const std::string utf8 = "item,\xE9\x87\x91,1,a\nfuel,1,2";                // UTF-8, LF, none
    DefinitionDocument document;
    ASSERT_EQ(document.Open(gbk), DefinitionDocument::Opened::Text);
    ASSERT_EQ(document.Open(utf8), DefinitionDocument::Opened::Text);
    Unrepresentable bad;
    ASSERT_TRUE(document.Insert(2, "fuel,3,4", bad));
    EXPECT_EQ(Saved(document), "item,\xE9\x87\x91,1,a\nfuel,1,2\nfuel,3,4");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Saved(document), utf8);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Form().encoding, Encoding::Cp936);
    EXPECT_EQ(Saved(document), gbk);
    // Its lines too, not only its bytes: an edit there keeps the first file's form.
    ASSERT_TRUE(document.Insert(2, "fuel,5,6", bad));
    EXPECT_EQ(Saved(document), gbk + "fuel,5,6\r\n");
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(Saved(document), gbk + "fuel,5,6\r\n");
}

TEST(Document, OpeningIsAnEditAndBinaryBytesChangeNothing) {
    DefinitionDocument document;
    ASSERT_EQ(document.Open("fuel,1,2\n"), DefinitionDocument::Opened::Text);
    EXPECT_EQ(document.Open(std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\x03\0\x3E\0", 16)), DefinitionDocument::Opened::NotText);
    std::string binary;
    for (int k = 0; k < 600; ++k) binary += static_cast<char>(k % 32);
    EXPECT_EQ(document.Open(binary), DefinitionDocument::Opened::NotText);
    // One NUL byte in otherwise clean text: not text (outside UTF-16, text holds none).
    EXPECT_EQ(document.Open(std::string("fuel,1,2\nfuel,3,4\nitem,a,1,b\n") + '\0' + "fuel,5,6\n"),
              DefinitionDocument::Opened::NotText);
    EXPECT_EQ(document.Open(Utf16(u"fuel,1,2\r\n", true)), DefinitionDocument::Opened::Text);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Saved(document), "fuel,1,2\n");
    ASSERT_EQ(document.Open("item,a,1,b\n"), DefinitionDocument::Opened::Text);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Saved(document), "fuel,1,2\n");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Size(), 0u);
}

TEST(Document, SavedInAnotherFormOrNamedWhatCannotBeWritten) {
    DefinitionDocument document;
    ASSERT_EQ(document.Open("item,钻石,1,a\r\nfuel,1,2\r\n"), DefinitionDocument::Opened::Text);
    EXPECT_EQ(Saved(document, Encoding::Utf8, LineEnds::Lf), "item,\xE9\x92\xBB\xE7\x9F\xB3,1,a\nfuel,1,2\n");
    EXPECT_EQ(Saved(document, Encoding::Utf16LE), Utf16(u"item,\u94BB\u77F3,1,a\r\nfuel,1,2\r\n", false));
    std::string out;
    SaveProblem problem;
    ASSERT_EQ(document.Open("item,石\xFF,2,b\n"), DefinitionDocument::Opened::Text);
    EXPECT_FALSE(document.Save(Encoding::Utf8, std::nullopt, out, problem));
    EXPECT_EQ(problem.line, 1u);
    EXPECT_EQ(problem.byte, 0xFF);
    EXPECT_TRUE(problem.character.empty());
    ASSERT_EQ(document.Open("fuel,1,2\nitem,\xED\x95\x9C,2,b\n"), DefinitionDocument::Opened::Text);
    EXPECT_FALSE(document.Save(Encoding::Cp936, std::nullopt, out, problem));
    EXPECT_EQ(problem.line, 2u);
    EXPECT_EQ(problem.column, 6u);
    EXPECT_EQ(problem.codePoint, 0xD55Cu);
}

TEST(Document, ChangesOfFormUndoToEveryByte) {
    const std::string gbk = "item,钻石,1,a\r\nfuel,1,2\n";
    DefinitionDocument document;
    ASSERT_EQ(document.Open(gbk), DefinitionDocument::Opened::Text);
    SaveProblem problem;
    Unrepresentable bad;
    // Back and forth: every line converts there and back, and each form saves as it should.
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(document.ChangeForm(Encoding::Utf8, LineEnds::Lf, problem));
        EXPECT_EQ(Saved(document), "item,\xE9\x92\xBB\xE7\x9F\xB3,1,a\nfuel,1,2\n");
        ASSERT_TRUE(document.ChangeForm(Encoding::Cp936, LineEnds::CrLf, problem));
        EXPECT_EQ(Saved(document), "item,钻石,1,a\r\nfuel,1,2\r\n");
    }
    // In UTF-8, a line GBK cannot hold goes in; back to GBK it is named, and nothing changes.
    ASSERT_TRUE(document.ChangeForm(Encoding::Utf8, std::nullopt, problem));
    ASSERT_TRUE(document.Insert(2, "ino,264,\xED\x95\x9C", bad));  // 한
    EXPECT_FALSE(document.ChangeForm(Encoding::Cp936, std::nullopt, problem));
    EXPECT_EQ(problem.line, 3u);
    EXPECT_EQ(Saved(document), "item,\xE9\x92\xBB\xE7\x9F\xB3,1,a\r\nfuel,1,2\r\nino,264,\xED\x95\x9C\r\n");
    // Every step undoes, to the bytes opened.
    while (document.Done() > 1) ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Saved(document), gbk);
    // A line in another encoding than its file's is converted, and undoes to its own bytes.
    const std::string mixed = "item,钻石,1,a\nitem,红石,3,c\nitem,\xE9\x87\x91\xE5\xB8\x81,2,b\n";  // GBK, then 金币 in UTF-8
    ASSERT_EQ(document.Open(mixed), DefinitionDocument::Opened::Text);
    ASSERT_TRUE(document.ChangeForm(Encoding::Utf8, std::nullopt, problem));
    ASSERT_TRUE(document.ChangeForm(Encoding::Cp936, std::nullopt, problem));
    EXPECT_EQ(document.Form().encoding, Encoding::Cp936);
    EXPECT_EQ(Saved(document), "item,钻石,1,a\nitem,红石,3,c\nitem,金币,2,b\n");
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Saved(document), mixed);
}

TEST(Document, FindingsAreTheCheckersOfTheSavedBytes) {
    DefinitionDocument document;
    const std::string bytes = "\xEF\xBB\xBF" "item,\xE9\x92\xBB,1,a\nitem,钻石,1,b\nfule,1\n";
    ASSERT_EQ(document.Open(bytes), DefinitionDocument::Opened::Text);
    Unrepresentable bad;
    ASSERT_TRUE(document.Insert(3, "block,b,1,rock,3,5,0.5,t,,", bad));
    std::vector<std::vector<Finding>> expected(4);
    std::string saved = Saved(document);
    DecodedText text;
    ASSERT_TRUE(DecodeText(saved, std::nullopt, text));
    CheckDefinitionTexts({&text}, {"f.qova"}, false, [&](std::size_t, FileLine& line) { expected[line.number - 1] = line.findings; });
    const auto found = document.Check(false, "f.qova");
    ASSERT_EQ(found.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(found[k].size(), expected[k].size()) << k;
        for (std::size_t f = 0; f < found[k].size(); ++f) EXPECT_EQ(found[k][f].text, expected[k][f].text);
    }
    EXPECT_FALSE(found[0].empty());  // the mark
    EXPECT_FALSE(found[1].empty());  // a GBK line in a UTF-8 file, with the place of the first item 1
    EXPECT_FALSE(found[3].empty());  // the game's stone
}

}  // namespace
