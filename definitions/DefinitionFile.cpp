#include "DefinitionFile.h"

#include "Cp936.h"
#include "Wording.h"

namespace {

// clang-format off
constexpr Wording kNeitherEncoding{"byte 0x{1} is neither UTF-8 nor code page 936 (GBK) text",
                                   "字节 0x{1} 既不是 UTF-8 也不是 GBK（代码页 936）文本"};
constexpr Wording kOtherEncoding{
    "this line is {1}, but the file is {2}: the game would read it garbled; retype it, or save the file again in one encoding",
    "这一行是 {1} 编码，但文件是 {2} 编码：游戏读出来会是乱码；请重新输入这一行，或者把整个文件另存为同一种编码"};
constexpr Wording kUnknownKeyword{"unknown keyword \"{1}\"", "不认识的关键字“{1}”"};
constexpr Wording kTooManyFields{
    "kind {1} ({2}) takes {3} values, but the line has {4}: a comma inside a value, or a value too many",
    "项目 {1}（{2}）有 {3} 个参数，但这一行有 {4} 个：某个参数里有逗号，或者多写了参数"};
constexpr Wording kTooFewFields{"kind {1} ({2}) takes {3} values, but the line has {4}: a value is missing",
                                "项目 {1}（{2}）有 {3} 个参数，但这一行只有 {4} 个：少了参数"};
constexpr Wording kFullWidthComma{
    "kind {1} ({2}) takes {3} values, separated by commas, but full-width commas \"，\" stand between some of them",
    "项目 {1}（{2}）有 {3} 个参数，用半角逗号分隔，但有的参数之间用了全角逗号“，”"};
constexpr Wording kLineEnd{"a line end (carriage return) inside the line", "行内有一个换行符（回车）"};
constexpr Wording kControlCharacter{"a control character (byte 0x{1}) inside the line", "行内有一个控制字符（字节 0x{1}）"};
constexpr Wording kEncodingNames[] = {{"ASCII", "ASCII"}, {"UTF-8", "UTF-8"}, {"code page 936 (GBK)", "GBK（代码页 936）"},
                                     {"UTF-16 (little-endian)", "UTF-16（小端）"}, {"UTF-16 (big-endian)", "UTF-16（大端）"}};
// clang-format on

}  // namespace

std::string EncodingName(TextEncoding encoding, bool chinese) {
    return FillPattern(kEncodingNames[static_cast<int>(encoding)].In(chinese), {});
}

std::string EncodingName(LineEncoding encoding, bool chinese) {
    switch (encoding) {
        case LineEncoding::Utf8: return EncodingName(TextEncoding::Utf8, chinese);
        case LineEncoding::Cp936: return EncodingName(TextEncoding::Cp936, chinese);
        default: return EncodingName(TextEncoding::Ascii, chinese);
    }
}

bool DefinitionFileReader::Next(FileLine& line) {
    std::string_view bytes;
    if (!m_rows.Next(bytes)) return false;
    Read(bytes, m_rows.Number(), line);
    return true;
}

void DefinitionFileReader::Read(std::string_view bytes, std::size_t number, FileLine& line) const {
    line.number = number;
    line.bytes = bytes;
    line.cp936.clear();
    line.findings.clear();
    line.encoding = m_text.LineIn(bytes);
    const auto say = [&](const Wording& wording, const std::vector<std::string>& arguments, std::size_t column) {
        line.findings.push_back({Severity::Error, column, FillPattern(wording.In(m_chinese), arguments)});
    };

    switch (line.encoding) {
        case LineEncoding::Ascii:
        case LineEncoding::Cp936:
            line.cp936.assign(bytes);
            break;
        case LineEncoding::Utf8: {
            Unrepresentable bad;  // a character GBK lacks stands in as one '?': a UTF-8 file may hold it
            Utf8ToCp936ForReading(bytes, line.cp936, bad);
            break;
        }
        case LineEncoding::Neither: {
            // Read as far as it goes as the file's encoding, with a stand-in for each bad byte.
            std::size_t badAt = 0;
            if (m_text.IsCp936()) {
                IsWellFormedCp936(bytes, badAt);
                for (std::size_t at = 0; at < bytes.size(); at += Cp936CharacterLength(bytes, at)) {
                    const std::size_t length = Cp936CharacterLength(bytes, at);
                    const auto lead = static_cast<unsigned char>(bytes[at]);
                    const bool known = length == 1 ? lead <= 0x80
                                                   : Cp936PairToCodePoint(lead, static_cast<unsigned char>(bytes[at + 1])) != 0;
                    if (known) line.cp936.append(bytes.substr(at, length));
                    else line.cp936 += '?';
                }
                say(kNeitherEncoding, {Hex(static_cast<unsigned char>(bytes[badAt]), 2)}, Cp936CharactersBefore(bytes, badAt) + 1);
            } else {
                Unrepresentable bad;
                Utf8ToCp936ForReading(bytes, line.cp936, bad);
                IsWellFormedUtf8(bytes, badAt);
                say(kNeitherEncoding, {Hex(static_cast<unsigned char>(bytes[badAt]), 2)}, Utf8CharactersBefore(bytes, badAt) + 1);
            }
            break;
        }
    }
    if (!m_findings) {
        line.findings.clear();
        return;
    }
    const bool fileIsCp936 = m_text.IsCp936();
    if ((line.encoding == LineEncoding::Cp936 && !fileIsCp936) || (line.encoding == LineEncoding::Utf8 && fileIsCp936))
        say(kOtherEncoding,
            {EncodingName(line.encoding, m_chinese), EncodingName(m_text.encoding, m_chinese)}, 1);
    if (line.cp936.empty()) return;

    const std::string_view cp936 = line.cp936;
    for (const LineFinding& finding : CheckDefinitionLine(cp936)) {
        const auto kindWords = [&] {
            std::string keyword;
            AppendCp936AsUtf8(finding.kind->keyword, keyword);
            return std::vector<std::string>{std::to_string(finding.kind->kind), keyword,
                                            std::to_string(finding.expected), std::to_string(finding.found)};
        };
        const std::size_t column = Cp936CharactersBefore(cp936, finding.offset) + 1;
        switch (finding.what) {
            case LineFinding::What::UnknownKeyword:
                say(kUnknownKeyword, {Cp936ToUtf8(ParseDefinitionLine(cp936).keyword)}, 1);
                break;
            case LineFinding::What::TooManyFields: say(kTooManyFields, kindWords(), column); break;
            case LineFinding::What::TooFewFields: say(kTooFewFields, kindWords(), column); break;
            case LineFinding::What::FullWidthComma: say(kFullWidthComma, kindWords(), column); break;
            case LineFinding::What::LineEndInside: say(kLineEnd, {}, column); break;
            case LineFinding::What::ControlCharacter:
                say(kControlCharacter, {Hex(static_cast<unsigned char>(cp936[finding.offset]), 2)}, column);
                break;
        }
    }
}
