/*
 * Checks how bytes become text and back: which encoding a line is read in, alone or among others,
 * how broken bytes are shown, and which encoding, mark and line ends a file keeps when text is
 * added to it. ReadIn takes the path most line cases share, from DecodeText for the whole file
 * through RowReader to ReadLine for the one row. The form tests go from DecodeText to
 * FormOfExisting, then try WithChoices, MarkOf and AppendInForm directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Cp936.h"
#include "TextDecoding.h"
#include "TextForm.h"

namespace {

// Every literal here is code page 936; these are the same texts in UTF-8.
const std::string kDiamondUtf8 = "\xE9\x92\xBB\xE7\x9F\xB3";  // 钻石
// These bytes are D7 EA CA AF, which cannot be UTF-8 because EA may not follow D7. A line that
// holds them therefore settles for GBK by itself.
const std::string kDiamondCp936 = "钻石";
const std::string kStoneCp936 = "石头";                          // CA AF CD B7: also two-byte UTF-8 ("ʯͷ")
// The literal is split before the last letter because a hex escape takes in every hex digit after
// it, and e is one.
const std::string kEpee = "\xC3\x89p\xC3\xA9" "e";              // Épée
const std::string kSword = "\xD0\x9C\xD0\xB5\xD1\x87";          // Меч
const std::string kMueller = "M\xC3\xBCller";                    // Müller: its GBK reading is GB2312 text
const std::string kOmega = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1";  // Ωμέγα: so is this one's

// What stands around the line under test: nothing, or one line before and one after it whose
// Chinese text shows the file's encoding.
enum class Context { Alone, InUtf8File, InCp936File };

// A file of the line between two lines that decide the file's encoding.
LineReading ReadIn(const std::string& line, Context context) {
    std::string bytes = line;
    if (context == Context::InUtf8File) bytes = "item," + kDiamondUtf8 + ",1,a\n" + line + "\nitem," + kDiamondUtf8 + ",2,b\n";
    if (context == Context::InCp936File) bytes = "item," + kDiamondCp936 + ",1,a\n" + line + "\nitem," + kDiamondCp936 + ",2,b\n";
    DecodedText text;
    // With nullopt no encoding is given from outside, so the bytes alone decide.
    EXPECT_TRUE(DecodeText(bytes, std::nullopt, text));
    RowReader rows(text.text, RowEnds::Lf);
    std::string_view row;
    // In a file the line under test is the second row, so the first is read and dropped. Alone, it
    // is the only row and has no line end.
    if (context != Context::Alone) rows.Next(row);
    EXPECT_TRUE(rows.Next(row));
    // Makes sure that the row judged below is the line asked about, byte for byte, and not one of
    // its neighbours.
    EXPECT_EQ(row, line);
    return text.ReadLine(row);
}

// One line, where it stands, and the reading expected of it. In the cases below otherThanFile is
// true only for Chinese text that clearly belongs to the other encoding than its file; a line that
// reads both ways follows the file and is not marked.
struct LineCase {
    const char* name;
    std::string line;
    Context context;
    LineText text;
    Encoding encoding;
    bool otherThanFile;
};

TEST(LineRule, EachLineReadsAsOneRuleSays) {
    const std::vector<LineCase> cases = {
        {"ascii alone", "fuel,1,2", Context::Alone, LineText::Ascii, Encoding::Utf8, false},
        {"ascii in gbk", "fuel,1,2", Context::InCp936File, LineText::Ascii, Encoding::Cp936, false},
        {"utf-8 chinese alone", "ino,1," + kDiamondUtf8, Context::Alone, LineText::Encoded, Encoding::Utf8, false},
        {"utf-8 chinese in utf-8", "ino,1," + kDiamondUtf8, Context::InUtf8File, LineText::Encoded, Encoding::Utf8, false},
        // Three-byte UTF-8 that happens to read as GBK too is still UTF-8, and garbled in a GBK file.
        {"utf-8 chinese in gbk", "ino,1," + kDiamondUtf8, Context::InCp936File, LineText::Encoded, Encoding::Utf8, true},
        {"gbk chinese alone", "ino,1," + kDiamondCp936, Context::Alone, LineText::Encoded, Encoding::Cp936, false},
        {"gbk chinese in utf-8", "ino,1," + kDiamondCp936, Context::InUtf8File, LineText::Encoded, Encoding::Cp936, true},
        {"gbk chinese in gbk", "ino,1," + kDiamondCp936, Context::InCp936File, LineText::Encoded, Encoding::Cp936, false},
        // Lines that read both ways: their meaning decides alone, the file's other lines decide in a file.
        {"stone alone", "ino,1," + kStoneCp936, Context::Alone, LineText::Encoded, Encoding::Cp936, false},
        {"stone in gbk", "ino,1," + kStoneCp936, Context::InCp936File, LineText::Encoded, Encoding::Cp936, false},
        {"stone in utf-8", "ino,1," + kStoneCp936, Context::InUtf8File, LineText::Encoded, Encoding::Utf8, false},
        {"epee alone", "item," + kEpee + ",3,e", Context::Alone, LineText::Encoded, Encoding::Utf8, false},
        {"epee in utf-8", "item," + kEpee + ",3,e", Context::InUtf8File, LineText::Encoded, Encoding::Utf8, false},
        {"epee in gbk", "item," + kEpee + ",3,e", Context::InCp936File, LineText::Encoded, Encoding::Cp936, false},
        {"sword alone", "item," + kSword + ",3,s", Context::Alone, LineText::Encoded, Encoding::Utf8, false},
        {"sword in utf-8", "item," + kSword + ",3,s", Context::InUtf8File, LineText::Encoded, Encoding::Utf8, false},
        {"sword in gbk", "item," + kSword + ",3,s", Context::InCp936File, LineText::Encoded, Encoding::Cp936, false},
        {"mueller alone", "item," + kMueller + ",3,m", Context::Alone, LineText::Encoded, Encoding::Utf8, false},
        {"mueller in utf-8", "item," + kMueller + ",3,m", Context::InUtf8File, LineText::Encoded, Encoding::Utf8, false},
        {"mueller in gbk", "item," + kMueller + ",3,m", Context::InCp936File, LineText::Encoded, Encoding::Cp936, false},
        {"omega alone", "item," + kOmega + ",3,o", Context::Alone, LineText::Encoded, Encoding::Utf8, false},
        {"all three alone", "item," + kEpee + " " + kOmega + " " + kSword + ",3,x", Context::Alone, LineText::Encoded,
         Encoding::Utf8, false},
        // Broken bytes are read in the file's encoding.
        {"broken alone", "ino,1,\xFF", Context::Alone, LineText::Broken, Encoding::Cp936, false},
        {"broken in utf-8", "ino,1,\xFF", Context::InUtf8File, LineText::Broken, Encoding::Utf8, false},
        {"broken in gbk", "ino,1," + kDiamondCp936 + "\xFF", Context::InCp936File, LineText::Broken, Encoding::Cp936, false},
    };
    for (const LineCase& c : cases) {
        const LineReading reading = ReadIn(c.line, c.context);
        EXPECT_EQ(reading.text, c.text) << c.name;
        EXPECT_EQ(reading.encoding, c.encoding) << c.name;
        EXPECT_EQ(reading.otherThanFile, c.otherThanFile) << c.name;
    }
    // badAt counts bytes from 0: "ino,1," takes 6 and the two GBK characters 4, so the bad byte is
    // at 10.
    EXPECT_EQ(ReadIn("ino,1," + kDiamondCp936 + "\xFF", Context::InCp936File).badAt, 10u);
}

// No line here settles the encoding by itself, since each one reads both as UTF-8 and as GBK, so
// the file's encoding has to come from what the two readings say.
TEST(LineRule, FileOfLinesThatReadBothWaysTakesTheirMeaning) {
    std::string utf8 = "item," + kOmega + ",1,a\nitem," + kMueller + ",2,b\n";
    std::string cp936 = "ino,1," + kStoneCp936 + "\n";
    DecodedText text;
    ASSERT_TRUE(DecodeText(utf8, std::nullopt, text));
    EXPECT_EQ(text.encoding, Encoding::Utf8);
    ASSERT_TRUE(DecodeText(cp936, std::nullopt, text));
    EXPECT_EQ(text.encoding, Encoding::Cp936);
    std::string ascii = "fuel,1,2\n";
    ASSERT_TRUE(DecodeText(ascii, std::nullopt, text));
    // A file of ASCII alone has no encoding of its own. The same DecodedText held Cp936 from the
    // call before, so this also shows that DecodeText clears an earlier result.
    EXPECT_EQ(text.encoding, std::nullopt);
}

TEST(LineRule, EveryCatalogueLikeChineseTextReadsAsGbk) {
    // Chinese text that happens to be two-byte UTF-8 must never be taken for letters.
    for (const std::string text : {"石头", "茅草屋", "谩骂", "微为", "钻石镐", "红宝石块", "能力", "熔炉名称"}) {
        // The rest of the line is ASCII and ReadLineAlone gets no file, so the Chinese text is all
        // there is to decide by.
        std::string line = "item," + text + ",300,a";
        EXPECT_EQ(ReadLineAlone(line).encoding, Encoding::Cp936) << Cp936ToUtf8(text);
    }
}

// The byte FF is valid in neither encoding and is shown as EF BF BD, the UTF-8 form of U+FFFD. The
// result is UTF-8 whatever the line's encoding, as the GBK character in the second case shows.
TEST(LineRule, BrokenBytesAreShownConvertedNeverRaw) {
    EXPECT_EQ(LineForPeople("a\xFF" "b", Encoding::Utf8), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(LineForPeople("石\xFF", Encoding::Cp936), "\xE7\x9F\xB3\xEF\xBF\xBD");
}

// A file's bytes, the form a new file would take, and the form expected. newFile is a reference,
// so a case must name a form that outlives the list, as the two constants do, and not a temporary
// one.
struct FormCase {
    const char* name;
    std::string existing;
    const TextForm& newFile;
    Encoding encoding;
    bool mark;
    LineEnds lineEnds;
    bool finalLineEnd;
};

TEST(TextForm, AnExistingFileKeepsWhatItShows) {
    // What the bytes show wins and newFile fills in the rest: ASCII text without a line end under
    // Windows gets Cp936 and CrLf from newFile, but keeps its lack of a final line end. The UTF-16
    // case gives its length, 8 characters of 2 bytes, because the string would otherwise end at
    // its first zero byte, and writes 1 as \x31 because a digit after \0 would join that escape.
    const std::vector<FormCase> cases = {
        {"empty under windows", "", kWindowsNewFile, Encoding::Cp936, false, LineEnds::CrLf, true},
        {"empty under unix", "", kUnixNewFile, Encoding::Utf8, false, LineEnds::Lf, true},
        {"ascii crlf under unix", "fuel,1,2\r\n", kUnixNewFile, Encoding::Utf8, false, LineEnds::CrLf, true},
        {"ascii lf under windows", "fuel,1,2\n", kWindowsNewFile, Encoding::Cp936, false, LineEnds::Lf, true},
        {"ascii no final under windows", "fuel,1,2", kWindowsNewFile, Encoding::Cp936, false, LineEnds::CrLf, false},
        {"gbk under unix", "item," + kDiamondCp936 + ",1,a\n", kUnixNewFile, Encoding::Cp936, false, LineEnds::Lf, true},
        {"gbk under windows", "item," + kDiamondCp936 + ",1,a\n", kWindowsNewFile, Encoding::Cp936, false, LineEnds::Lf, true},
        {"utf-8 under windows", "item," + kDiamondUtf8 + ",1,a\r\n", kWindowsNewFile, Encoding::Utf8, false, LineEnds::CrLf, true},
        {"utf-8 under unix", "item," + kDiamondUtf8 + ",1,a", kUnixNewFile, Encoding::Utf8, false, LineEnds::Lf, false},
        {"marked ascii under windows", "\xEF\xBB\xBF" "fuel,1,2\n", kWindowsNewFile, Encoding::Utf8, true, LineEnds::Lf, true},
        {"utf-16 under unix", std::string("f\0u\0e\0l\0,\0\x31\0\r\0\n\0", 16), kUnixNewFile, Encoding::Utf16LE, false,
         LineEnds::CrLf, true},
    };
    for (const FormCase& c : cases) {
        std::string bytes = c.existing;
        DecodedText text;
        ASSERT_TRUE(DecodeText(bytes, std::nullopt, text)) << c.name;
        const TextForm form = FormOfExisting(text, c.newFile);
        EXPECT_EQ(form.encoding, c.encoding) << c.name;
        EXPECT_EQ(form.byteOrderMark, c.mark) << c.name;
        EXPECT_EQ(form.lineEnds, c.lineEnds) << c.name;
        EXPECT_EQ(form.endsWithLineEnd, c.finalLineEnd) << c.name;
    }
}

// In WithChoices nullopt leaves that part of the form as it was. AppendInForm takes the text, the
// encoding it is in and the form to write, and adds to out, so out is cleared between the cases.
TEST(TextForm, ChoicesAndAppending) {
    TextForm marked{Encoding::Utf8, true, LineEnds::Lf, true};
    EXPECT_TRUE(WithChoices(marked, Encoding::Utf8, std::nullopt).byteOrderMark);
    EXPECT_FALSE(WithChoices(marked, Encoding::Cp936, std::nullopt).byteOrderMark);  // GBK has no mark
    EXPECT_EQ(WithChoices(marked, std::nullopt, LineEnds::CrLf).LineEnd(), "\r\n");
    EXPECT_EQ(MarkOf(marked), "\xEF\xBB\xBF");
    EXPECT_EQ(MarkOf({Encoding::Utf16BE, true, LineEnds::Lf, true}), "\xFE\xFF");

    std::string out;
    Unrepresentable bad;
    EXPECT_TRUE(AppendInForm(kDiamondCp936, Encoding::Cp936, kUnixNewFile, out, bad));
    EXPECT_EQ(out, kDiamondUtf8);
    out.clear();
    EXPECT_TRUE(AppendInForm(kDiamondUtf8, Encoding::Utf8, kWindowsNewFile, out, bad));
    EXPECT_EQ(out, kDiamondCp936);
    // The letter a could be converted and only the character after it could not. Nothing may be
    // added even so: out stays as it was, and bad names the character that failed.
    out = "kept";
    EXPECT_FALSE(AppendInForm("a\xE2\x98\x83", Encoding::Utf8, kWindowsNewFile, out, bad));  // ☃ has no GBK form
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(bad.codePoint, 0x2603u);
    out.clear();
    EXPECT_TRUE(AppendInForm("a" + kDiamondCp936, Encoding::Cp936, {Encoding::Utf16LE, true, LineEnds::Lf, true}, out, bad));
    // Two bytes for each of the three characters, the low byte first: 61 00, BB 94, F3 77. The
    // form asks for a mark, but AppendInForm writes none; its bytes come from MarkOf.
    EXPECT_EQ(out, std::string("a\0\xBB\x94\xF3\x77", 6));
}

}  // namespace
