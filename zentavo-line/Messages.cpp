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
     "Errors go to standard error, with exit status 2.\n",
     "用法：\n"
     "  zentavo-line [选项] 项目 [参数]...\n"
     "  zentavo-line [选项] --batch 文件|-\n"
     "  zentavo-line [选项] --list\n"
     "  zentavo-line [选项] --describe 项目\n"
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
     "出错信息写到标准错误，退出状态为 2。\n"},
    {Message::NoKind, "no kind given (zentavo-line --help)", "没有给出项目（见 zentavo-line --help）"},
    {Message::OneThingAtATime, "give one of KIND, --list, --describe or --batch (zentavo-line --help)",
     "项目、--list、--describe 和 --batch 只能给一个（见 zentavo-line --help）"},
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
