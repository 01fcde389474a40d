#include "Messages.h"

#include <array>

namespace {

struct MessageTexts {
    Message message;
    const char* english;
    const char* chinese;
};

// clang-format off
constexpr std::array<MessageTexts, static_cast<std::size_t>(Message::Count)> kMessages = {{
    {Message::Usage,
     "Usage:\n"
     "  zentavo-line [OPTIONS] KIND [VALUE]...\n"
     "  zentavo-line [OPTIONS] --batch FILE|-\n"
     "  zentavo-line [OPTIONS] --list\n"
     "  zentavo-line [OPTIONS] --describe KIND\n"
     "  zentavo-line [OPTIONS] --check FILE|-\n"
     "  zentavo-line [OPTIONS] --explain FILE|- | --explain-line LINE\n"
     "  zentavo-line [OPTIONS] --to-table FILE|- [-o TABLE]\n"
     "  zentavo-line --help | --version\n"
     "\n"
     "Prints the QOVA definition line of one entry, as Zentavo's window makes it.\n"
     "KIND is a keyword (block, \"tool material\"), a number from 1 to 22, or the\n"
     "caption of the window's button (方块). The values fill the kind's boxes in\n"
     "order; missing ones stay empty. Nothing is trimmed, checked or quoted.\n"
     "Options come before KIND: every argument after it is a value (-- also\n"
     "ends the options).\n"
     "\n"
     "  --batch FILE     one line per row of a tab-separated file (- reads standard\n"
     "                   input): the kind, then its values. Empty rows and rows that\n"
     "                   start with # are skipped; empty cells after the last value\n"
     "                   are ignored. If any row is bad, nothing is written.\n"
     "                   A byte-order mark picks UTF-8 or UTF-16 (a spreadsheet's\n"
     "                   \"Unicode text\"); without one the file is UTF-8.\n"
     "  --list           the 22 kinds: number, keyword, caption, value count, labels\n"
     "  --describe K     the labels of a kind's values and its help text\n"
     "  -o, --output F   write the lines to the file F, which is replaced only when\n"
     "                   every line was written (on Windows, use this rather than >)\n"
     "  --encoding gbk   arguments, files without a mark and output in code page 936\n"
     "                   (GBK) bytes instead of UTF-8 (on Windows, output to the\n"
     "                   console otherwise follows the console's code page)\n"
     "  --version        the version of zentavo-line\n"
     "\n"
     "Reading definition files (.qova) back; the encoding is found by itself (a\n"
     "byte-order mark; else UTF-8 when the text is UTF-8; else GBK), or is --encoding's:\n"
     "  --check FILE     one finding a line, FILE:LINE: ..., for unknown keywords, too\n"
     "                   many or too few values, full-width commas （，） between values,\n"
     "                   line ends or control characters inside a line, and bytes\n"
     "                   that are neither UTF-8 nor GBK; then a summary. Exit status\n"
     "                   0: nothing found, 1: findings, 2: the file cannot be read.\n"
     "  --explain FILE   every line's kind and each value beside its label\n"
     "  --explain-line L the same for one line given as an argument\n"
     "  --to-table FILE  the lines as tab-separated rows (keyword, then the values),\n"
     "                   in the file's own encoding, for a spreadsheet; lines with\n"
     "                   findings are written too and reported on standard error.\n"
     "\n"
     "Editing a definition file in a spreadsheet and back:\n"
     "  zentavo-line --to-table my.qova -o my.tsv      (edit my.tsv in a spreadsheet)\n"
     "  zentavo-line --batch my.tsv -o my.qova\n"
     "(for a GBK file: --encoding gbk in both commands).\n"
     "\n"
     "Errors go to standard error, with exit status 2.\n",
     "用法：\n"
     "  zentavo-line [选项] 项目 [参数]...\n"
     "  zentavo-line [选项] --batch 文件|-\n"
     "  zentavo-line [选项] --list\n"
     "  zentavo-line [选项] --describe 项目\n"
     "  zentavo-line [选项] --check 文件|-\n"
     "  zentavo-line [选项] --explain 文件|- | --explain-line 代码\n"
     "  zentavo-line [选项] --to-table 文件|- [-o 表格]\n"
     "  zentavo-line --help | --version\n"
     "\n"
     "输出一条 QOVA 定义代码，和 Zentavo 窗口生成的完全一样。\n"
     "项目可以是关键字（block、\"tool material\"）、1 到 22 的编号，或者窗口按钮上的\n"
     "文字（方块）。参数依次填入该项目的各个框；没给的参数留空。\n"
     "不会删除空格、检查或加引号：输入什么，代码里就是什么。\n"
     "选项写在项目之前：项目之后的都是参数（-- 也表示选项结束）。\n"
     "\n"
     "  --batch 文件     把制表符分隔的文件每行生成一条代码（- 表示读标准输入）：\n"
     "                   第一列是项目，后面是参数。空行和以 # 开头的行会跳过；\n"
     "                   最后一个参数后面的空格子不算。只要有一行出错，就什么也不写。\n"
     "                   文件开头的字节顺序标记决定 UTF-8 或 UTF-16（表格软件的\n"
     "                   “Unicode 文本”）；没有标记时按 UTF-8 读。\n"
     "  --list           列出 22 种项目：编号、关键字、按钮文字、参数个数、各参数名称\n"
     "  --describe 项目  显示某种项目的参数名称和帮助\n"
     "  -o, --output 文件\n"
     "                   把代码写进这个文件；只有全部写好时才替换它\n"
     "                   （在 Windows 上请用它，不要用 >）\n"
     "  --encoding gbk   参数、没有标记的文件和输出都使用 GBK（代码页 936）编码，\n"
     "                   而不是 UTF-8（在 Windows 上，输出到控制台时默认跟随控制台的代码页）\n"
     "  --version        显示 zentavo-line 的版本\n"
     "\n"
     "读取已有的定义文件（.qova）；编码自动识别（字节顺序标记；否则是 UTF-8 就按\n"
     "UTF-8；否则按 GBK），或者按 --encoding 指定的：\n"
     "  --check 文件     每个问题一行（文件:行号: ...）：不认识的关键字、参数太多或太少、\n"
     "                   参数之间用了全角逗号（，）、行内有换行或控制字符、既不是 UTF-8\n"
     "                   也不是 GBK 的字节；最后一行是汇总。退出状态 0：没有问题，\n"
     "                   1：有问题，2：文件无法读取。\n"
     "  --explain 文件   逐行说明项目，并把每个参数和它的名称放在一起\n"
     "  --explain-line 代码\n"
     "                   说明作为参数给出的一行代码\n"
     "  --to-table 文件  把每行代码变成制表符分隔的一行（关键字，然后是参数），编码和原文件\n"
     "                   相同，可以用表格软件编辑；有问题的行也会写出，并在标准错误里报告。\n"
     "\n"
     "用表格软件编辑定义文件，再变回来：\n"
     "  zentavo-line --to-table 我的.qova -o 我的.tsv      （用表格软件编辑 我的.tsv）\n"
     "  zentavo-line --batch 我的.tsv -o 我的.qova\n"
     "（GBK 编码的文件：两条命令都加上 --encoding gbk）。\n"
     "\n"
     "出错信息写到标准错误，退出状态为 2。\n"},
    {Message::NoKind, "no kind given (zentavo-line --help)", "没有给出项目（见 zentavo-line --help）"},
    {Message::OneThingAtATime,
     "give one of KIND, --list, --describe, --batch, --check, --explain, --explain-line or --to-table "
     "(zentavo-line --help)",
     "项目、--list、--describe、--batch、--check、--explain、--explain-line 和 --to-table 只能给一个"
     "（见 zentavo-line --help）"},
    {Message::NeedsValue, "{1} needs a value (zentavo-line --help)", "{1} 后面需要一个值（见 zentavo-line --help）"},
    {Message::UnknownEncoding, "unknown encoding \"{1}\": use gbk, or leave it out for UTF-8",
     "不认识的编码“{1}”：请用 gbk，或者不写（即 UTF-8）"},
    {Message::UnknownOption, "unknown option {1} (zentavo-line --help)", "不认识的选项 {1}（见 zentavo-line --help）"},
    {Message::UnknownKind,
     "unknown kind \"{1}\": give a keyword, a number from 1 to 22 or a button's caption "
     "(zentavo-line --list shows them)",
     "不认识的项目“{1}”：请给出关键字、1 到 22 的编号或按钮上的文字（zentavo-line --list 列出全部）"},
    {Message::TooManyValues, "kind {1} ({2}, {3}) takes {4} values, but {5} were given",
     "项目 {1}（{2}，{3}）有 {4} 个参数，但给了 {5} 个"},
    {Message::NotUtf8, "byte 0x{1} is not UTF-8 text", "字节 0x{1} 不是 UTF-8 文本"},
    {Message::NotUtf8LooksLikeGbk,
     "byte 0x{1} is not UTF-8 text; the file reads as code page 936 (GBK): add --encoding gbk",
     "字节 0x{1} 不是 UTF-8 文本；这个文件是 GBK（代码页 936）编码的：请加上 --encoding gbk"},
    {Message::NotCp936, "byte 0x{1} at offset {2} is not code page 936 (GBK) text",
     "位置 {2} 的字节 0x{1} 不是 GBK（代码页 936）文本"},
    {Message::NoCp936Form, "the character {1}(U+{2}) has no form in code page 936, so no line could carry it",
     "字符 {1}(U+{2}) 在 GBK（代码页 936）里没有对应的编码，定义代码里放不下它"},
    {Message::NotUtf16, "the text is not UTF-16 (a lone surrogate or an odd last byte)",
     "这里的文本不是有效的 UTF-16（有落单的代理项或多出一个字节）"},
    {Message::NulByte, "a NUL byte, which no box of the window can hold", "有一个 NUL 字节，窗口的框里不可能有它"},
    {Message::AtArgument, "argument {1}: ", "第 {1} 个参数："},
    {Message::AtRow, "row {1}: ", "第 {1} 行："},
    {Message::AtRowAndCell, "row {1}, cell {2}: ", "第 {1} 行第 {2} 格："},
    {Message::StandardInput, "standard input", "标准输入"},
    {Message::StandardOutput, "standard output", "标准输出"},
    {Message::FileNamed, "\"{1}\"", "“{1}”"},
    {Message::IsDirectory, "{1} is a folder, not a file", "{1} 是文件夹，不是文件"},
    {Message::DoesNotExist, "{1} does not exist", "{1} 不存在"},
    {Message::CannotRead, "cannot read {1}: {2}", "无法读取 {1}：{2}"},
    {Message::CannotCreate, "cannot create {1}: {2}", "无法创建 {1}：{2}"},
    {Message::CannotWrite, "cannot write {1}: {2}", "无法写入 {1}：{2}"},
    {Message::CannotWriteFileKept, "cannot write {1}: {2}; the file is left as it was",
     "无法写入 {1}：{2}；文件保持原样，没有改动"},
    {Message::NoRows, "{1} holds no rows: no line was written", "{1} 里没有任何行：没有生成代码"},
    {Message::DescribeHeading, "kind {1}: {2} ({3}), {4} values", "项目 {1}：{2}（{3}），{4} 个参数"},
    {Message::AtLine, "{1}:{2}: ", "{1}:{2}: "},
    {Message::ExplainLine, "line {1}: kind {2}, {3} ({4})", "第 {1} 行：项目 {2}，{3}（{4}）"},
    {Message::ExplainUnknownLine, "line {1}: no kind has the keyword \"{2}\"", "第 {1} 行：没有项目的关键字是“{2}”"},
    {Message::ExplainField, "  {1}. {2}: {3}", "  {1}. {2}：{3}"},
    {Message::ExplainExtraField, "  {1}. (one value too many): {2}", "  {1}. （多出来的参数）：{2}"},
    {Message::ExplainMissingField, "  {1}. {2}: (missing)", "  {1}. {2}：（缺少）"},
    {Message::FoundUnknownKeyword, "unknown keyword \"{1}\"", "不认识的关键字“{1}”"},
    {Message::FoundTooManyFields,
     "kind {1} ({2}) takes {3} values, but the line has {4}: a comma inside a value, or a value too many",
     "项目 {1}（{2}）有 {3} 个参数，但这一行有 {4} 个：某个参数里有逗号，或者多写了参数"},
    {Message::FoundTooFewFields, "kind {1} ({2}) takes {3} values, but the line has {4}: a value is missing",
     "项目 {1}（{2}）有 {3} 个参数，但这一行只有 {4} 个：少了参数"},
    {Message::FoundFullWidthComma,
     "kind {1} ({2}) takes {3} values, separated by commas, but full-width commas \"，\" stand between some of them",
     "项目 {1}（{2}）有 {3} 个参数，用半角逗号分隔，但有的参数之间用了全角逗号“，”"},
    {Message::FoundLineEnd, "a line end (carriage return) inside the line, at character {1}",
     "行内第 {1} 个字符处有一个换行符（回车）"},
    {Message::FoundControlCharacter, "a control character (byte 0x{2}) inside the line, at character {1}",
     "行内第 {1} 个字符处有一个控制字符（字节 0x{2}）"},
    {Message::FoundBadBytes, "byte 0x{1} at byte {2} is neither UTF-8 nor code page 936 (GBK)",
     "第 {2} 个字节 0x{1} 既不是 UTF-8 也不是 GBK（代码页 936）"},
    {Message::CheckSummary, "{1}: {2} lines read as {3}; {4} findings", "{1}：按 {3} 读取了 {2} 行；发现 {4} 处问题"},
    {Message::CheckSummaryClean, "{1}: {2} lines read as {3}; no findings", "{1}：按 {3} 读取了 {2} 行；没有发现问题"},
    {Message::EncodingUtf8, "UTF-8", "UTF-8"},
    {Message::EncodingUtf16LE, "UTF-16 (little-endian)", "UTF-16（小端）"},
    {Message::EncodingUtf16BE, "UTF-16 (big-endian)", "UTF-16（大端）"},
    {Message::EncodingCp936, "code page 936 (GBK)", "GBK（代码页 936）"},
    {Message::TableInGbk, "{1} was read as code page 936 (GBK), and so is the table: give --encoding gbk to --batch",
     "{1} 是按 GBK 读取的，表格也是 GBK 编码：用 --batch 时请加上 --encoding gbk"},
}};
// clang-format on

}  // namespace

std::string_view MessagePattern(Message message, bool chinese) {
    const MessageTexts& texts = kMessages[static_cast<std::size_t>(message)];
    return chinese ? texts.chinese : texts.english;
}

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& arguments,
                        const std::function<std::string(std::string_view)>& show) {
    std::string text;
    std::size_t pieceStart = 0;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (static_cast<unsigned char>(pattern[at]) >= 0x81) {
            ++at;  // a double-byte character, whose second byte may look like a brace
            continue;
        }
        if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            text += show(pattern.substr(pieceStart, at - pieceStart));
            const std::size_t index = static_cast<std::size_t>(pattern[at + 1] - '1');
            if (index < arguments.size()) text += arguments[index];
            at += 2;
            pieceStart = at + 1;
        }
    }
    return text + show(pattern.substr(pieceStart));
}
