#include "Messages.h"

namespace words {

// clang-format off
const Wording Usage{
    "Usage:\n"
     "  zentavo-line [OPTIONS] KIND [VALUE]...\n"
     "  zentavo-line [OPTIONS] --batch TABLE|-\n"
     "  zentavo-line [OPTIONS] --list | --describe KIND\n"
     "  zentavo-line [OPTIONS] --check FILE|FOLDER...\n"
     "  zentavo-line [OPTIONS] --explain FILE... | --explain-line LINE\n"
     "  zentavo-line [OPTIONS] --to-table FILE... [-o TABLE]\n"
     "  zentavo-line -h|--help | -V|--version\n"
     "\n"
     "Prints the QOVA definition line of one entry, as Zentavo's window makes it.\n"
     "KIND is a keyword (block, \"tool material\"), a number from 1 to 22, or the\n"
     "caption of the window's button (方块). The values fill the kind's boxes in\n"
     "order; missing ones stay empty. Nothing is trimmed, checked or quoted.\n"
     "Options come before KIND: every argument after it is a value (-- also\n"
     "ends the options). --option=value and --option value are the same.\n"
     "\n"
     "  --batch TABLE    one line per row of a tab-separated table (- reads standard\n"
     "                   input): the kind, then its values. Empty rows and rows that\n"
     "                   start with # are skipped; cells quoted as spreadsheets quote\n"
     "                   them (\"...\") are unquoted. A value with a comma or a line end\n"
     "                   is refused: the game would read other values. If any row is\n"
     "                   bad, or none is there, nothing is written.\n"
     "  --list           the 22 kinds: number, keyword, caption, value count, labels\n"
     "  --describe KIND  the labels of a kind's values and its help text\n"
     "  -o, --output F   write to the file F, which is replaced only when everything\n"
     "                   was written (through a symbolic link, its target). An existing\n"
     "                   F keeps its encoding, byte-order mark and line ends.\n"
     "  --encoding E     what definition lines and tables are written in: gbk or utf-8\n"
     "  --line-ends L    lf or crlf\n"
     "  --input-encoding E  read files as gbk or utf-8 instead of finding out\n"
     "  -V, --version    the version of zentavo-line\n"
     "\n"
     "Encodings. Files are read in the encoding they are in: a byte-order mark\n"
     "(UTF-8, UTF-16); UTF-16 without one; else UTF-8 or GBK, line by line, and a\n"
     "line in another encoding than the rest is reported. Arguments and messages\n"
     "are in the terminal's encoding. A new definition file is written the way the\n"
     "game reads it: by zentavo-line.exe on Windows in GBK with CR LF line ends,\n"
     "elsewhere in UTF-8 with LF. If the game shows garbled names, the choice was\n"
     "wrong for that computer: write the file again with --encoding utf-8 (or gbk).\n"
     "No character is ever replaced: one that the chosen encoding cannot hold is an\n"
     "error naming it, and nothing is written.\n"
     "\n"
     "Reading definition files (.qova) back:\n"
     "  --check FILE...  one finding a line, FILE:LINE:COLUMN: error: ... (or warning),\n"
     "                   for unknown keywords, too many or too few values, full-width\n"
     "                   commas （，） between values, line ends or control characters\n"
     "                   inside a line, and text not in the file's encoding; then a\n"
     "                   summary. A folder means the .qova files in it.\n"
     "  --explain FILE...  every line's kind and each value beside its label\n"
     "  --explain-line L   the same for one line given as an argument\n"
     "  --to-table FILE...  the lines as tab-separated rows (keyword, then values), in\n"
     "                   UTF-8 with a byte-order mark, which spreadsheets open as it\n"
     "                   is (or --encoding gbk); lines with findings are reported.\n"
     "Exit status of every reading mode: 0 nothing found, 1 findings, 2 an input\n"
     "cannot be read.\n"
     "\n"
     "Editing a definition file in a spreadsheet and back:\n"
     "  zentavo-line --to-table my.qova -o my.tsv      (edit my.tsv, save as text)\n"
     "  zentavo-line --batch my.tsv -o my.qova\n"
     "my.qova keeps its encoding and line ends; with no findings and no blank lines\n"
     "it comes back byte for byte.\n"
     "\n"
     "Errors go to standard error, with exit status 2.\n",
    "用法：\n"
     "  zentavo-line [选项] 项目 [参数]...\n"
     "  zentavo-line [选项] --batch 表格|-\n"
     "  zentavo-line [选项] --list | --describe 项目\n"
     "  zentavo-line [选项] --check 文件|文件夹...\n"
     "  zentavo-line [选项] --explain 文件... | --explain-line 代码\n"
     "  zentavo-line [选项] --to-table 文件... [-o 表格]\n"
     "  zentavo-line -h|--help | -V|--version\n"
     "\n"
     "输出一条 QOVA 定义代码，和 Zentavo 窗口生成的完全一样。\n"
     "项目可以是关键字（block、\"tool material\"）、1 到 22 的编号，或者窗口按钮上的\n"
     "文字（方块）。参数依次填入该项目的各个框；没给的参数留空。\n"
     "不会删除空格、检查或加引号：输入什么，代码里就是什么。\n"
     "选项写在项目之前：项目之后的都是参数（-- 也表示选项结束）。\n"
     "--选项=值 和 --选项 值 是一样的。\n"
     "\n"
     "  --batch 表格     把制表符分隔的表格每行生成一条代码（- 表示读标准输入）：\n"
     "                   第一列是项目，后面是参数。空行和以 # 开头的行会跳过；\n"
     "                   表格软件加了引号的格子（\"...\"）会去掉引号。参数里有逗号或\n"
     "                   换行会报错：游戏会读出别的参数。只要有一行出错，或者一行\n"
     "                   也没有，就什么也不写。\n"
     "  --list           列出 22 种项目：编号、关键字、按钮文字、参数个数、各参数名称\n"
     "  --describe 项目  显示某种项目的参数名称和帮助\n"
     "  -o, --output 文件\n"
     "                   写进这个文件；只有全部写好时才替换它（符号链接则替换它指向的\n"
     "                   文件）。已有的文件保持原来的编码、字节顺序标记和换行方式。\n"
     "  --encoding 编码  定义代码和表格用什么编码写：gbk 或 utf-8\n"
     "  --line-ends 换行 lf 或 crlf\n"
     "  --input-encoding 编码\n"
     "                   按 gbk 或 utf-8 读文件，不自动识别\n"
     "  -V, --version    显示 zentavo-line 的版本\n"
     "\n"
     "编码。读文件时自动识别编码：字节顺序标记（UTF-8、UTF-16）；没有标记的 UTF-16；\n"
     "否则逐行识别 UTF-8 或 GBK，和其他行编码不同的行会报告出来。参数和提示信息使用\n"
     "终端的编码。新的定义文件按游戏读取的方式写：Windows 上的 zentavo-line.exe 写\n"
     "GBK 编码、CR LF 换行，其他系统写 UTF-8、LF 换行。如果游戏里的名字是乱码，说明\n"
     "这台电脑需要另一种编码：用 --encoding utf-8（或 gbk）重新生成文件。\n"
     "任何字符都不会被替换：所选编码放不下的字符会报错并指出它，什么也不写。\n"
     "\n"
     "读取已有的定义文件（.qova）：\n"
     "  --check 文件...  每个问题一行（文件:行:列: error: ...，或 warning），包括不认识的\n"
     "                   关键字、参数太多或太少、参数之间用了全角逗号（，）、行内有换行\n"
     "                   或控制字符、不是文件编码的文字；最后是汇总。文件夹表示里面的\n"
     "                   所有 .qova 文件。\n"
     "  --explain 文件...  逐行说明项目，并把每个参数和它的名称放在一起\n"
     "  --explain-line 代码\n"
     "                   说明作为参数给出的一行代码\n"
     "  --to-table 文件...  把每行代码变成制表符分隔的一行（关键字，然后是参数），\n"
     "                   用带字节顺序标记的 UTF-8，表格软件可以直接打开（或 --encoding\n"
     "                   gbk）；有问题的行会报告出来。\n"
     "所有读取方式的退出状态：0 没有问题，1 有问题，2 无法读取。\n"
     "\n"
     "用表格软件编辑定义文件，再变回来：\n"
     "  zentavo-line --to-table 我的.qova -o 我的.tsv      （编辑 我的.tsv，另存为文本）\n"
     "  zentavo-line --batch 我的.tsv -o 我的.qova\n"
     "我的.qova 保持原来的编码和换行方式；没有问题、没有空行的文件转一圈，字节完全不变。\n"
     "\n"
     "出错信息写到标准错误，退出状态为 2。\n"};
const Wording NoKind{"no kind given (zentavo-line --help)",
    "没有给出项目（见 zentavo-line --help）"};
const Wording ModeTwice{"{1} is given twice: give it once, with all its files after it (zentavo-line --help)",
    "{1} 给了两次：只写一次，所有文件都写在它后面（见 zentavo-line --help）"};
const Wording TwoModes{"give only one of KIND, --list, --describe, --batch, --check, --explain, --explain-line or --to-table, not {1} and {2} (zentavo-line --help)",
    "项目、--list、--describe、--batch、--check、--explain、--explain-line 和 --to-table 只能给一个，不能同时给 {1} 和 {2}（见 zentavo-line --help）"};
const Wording NeedsValue{"{1} needs a value (zentavo-line --help)",
    "{1} 后面需要一个值（见 zentavo-line --help）"};
const Wording TakesNoValue{"{1} takes no value (zentavo-line --help)",
    "{1} 后面不能带值（见 zentavo-line --help）"};
const Wording UnknownEncoding{"unknown encoding \"{1}\": use gbk or utf-8",
    "不认识的编码“{1}”：请用 gbk 或 utf-8"};
const Wording UnknownInputEncoding{"unknown input encoding \"{1}\": use gbk or utf-8, or leave it out to find it out",
    "不认识的输入编码“{1}”：请用 gbk 或 utf-8，或者不写（自动识别）"};
const Wording UnknownLineEnds{"unknown line ends \"{1}\": use lf or crlf",
    "不认识的换行方式“{1}”：请用 lf 或 crlf"};
const Wording UnknownOption{"unknown option {1} (zentavo-line --help)",
    "不认识的选项 {1}（见 zentavo-line --help）"};
const Wording UnknownKind{"unknown kind \"{1}\": give a keyword, a number from 1 to 22 or a button's caption (zentavo-line --list shows them)",
    "不认识的项目“{1}”：请给出关键字、1 到 22 的编号或按钮上的文字（zentavo-line --list 列出全部）"};
const Wording ClosestKinds{"; did you mean {1}?",
    "；是不是 {1}？"};
const Wording OptionAfterKind{"argument {1} is the option {2}: options come before the kind (zentavo-line {2} ... KIND VALUE...); after --, it is taken as a value",
    "第 {1} 个参数是选项 {2}：选项要写在项目之前（zentavo-line {2} ... 项目 参数...）；写在 -- 之后才会当作参数"};
const Wording TooManyValues{"kind {1} ({2}, {3}) takes {4} values, but {5} were given",
    "项目 {1}（{2}，{3}）有 {4} 个参数，但给了 {5} 个"};
const Wording NotUtf8{"byte 0x{1} is not UTF-8 text, the terminal's encoding",
    "字节 0x{1} 不是 UTF-8 文本（终端的编码）"};
const Wording NotCp936{"byte 0x{1} is not GBK text, the terminal's encoding",
    "字节 0x{1} 不是 GBK 文本（终端的编码）"};
const Wording NoFormInOutput{"the character \"{1}\" (U+{2}) has no form in {3}, the encoding being written: give --encoding utf-8, or leave it out",
    "字符“{1}”(U+{2}) 在要写的 {3} 编码里没有对应的编码：请用 --encoding utf-8，或者不用这个字符"};
const Wording NoCp936Form{"the character \"{1}\" (U+{2}) has no form in code page 936 (GBK), in which kinds are named",
    "字符“{1}”(U+{2}) 在 GBK（代码页 936）里没有对应的编码，项目名称里不可能有它"};
const Wording NotUtf16{"the text is not UTF-16 (a lone surrogate or an odd last byte)",
    "这里的文本不是有效的 UTF-16（有落单的代理项或多出一个字节）"};
const Wording AtArgument{"argument {1}: ",
    "第 {1} 个参数："};
const Wording AtRow{"row {1}: ",
    "第 {1} 行："};
const Wording AtRowAndCell{"row {1}, cell {2}: ",
    "第 {1} 行第 {2} 格："};
const Wording AtColumn{"{1}:{2}:{3}: ",
    "{1}:{2}:{3}: "};
const Wording StandardInput{"standard input",
    "标准输入"};
const Wording StandardOutput{"standard output",
    "标准输出"};
const Wording FileNamed{"\"{1}\"",
    "“{1}”"};
const Wording IsDirectory{"{1} is a folder, not a file",
    "{1} 是文件夹，不是文件"};
const Wording DoesNotExist{"{1} does not exist",
    "{1} 不存在"};
const Wording CannotRead{"cannot read {1}: {2}",
    "无法读取 {1}：{2}"};
const Wording CannotCreate{"cannot create {1}: {2}",
    "无法创建 {1}：{2}"};
const Wording CannotWrite{"cannot write {1}: {2}",
    "无法写入 {1}：{2}"};
const Wording CannotWriteFileKept{"cannot write {1}: {2}; the file is left as it was",
    "无法写入 {1}：{2}；文件保持原样，没有改动"};
const Wording NoRows{"{1} holds no rows: no line was written",
    "{1} 里没有任何行：没有生成代码"};
const Wording NoRowsFileKept{"{1} holds no rows: no line was written, and {2} is left as it was",
    "{1} 里没有任何行：没有生成代码，{2} 保持原样"};
const Wording CellHoldsComma{"the value holds a comma, which would split it into two values in the line",
    "参数里有逗号，在代码里会被分成两个参数"};
const Wording CellHoldsLineEnd{"the value holds a line end, which would end the line there",
    "参数里有换行，代码会在那里断开"};
const Wording CellHoldsControl{"the value holds a control character (byte 0x{1}), which no box of the window can hold",
    "参数里有控制字符（字节 0x{1}），窗口的框里不可能有它"};
const Wording RowInOtherEncoding{"this row is {1}, but the table is {2}: save the table again from the spreadsheet in one encoding",
    "这一行是 {1} 编码，但表格是 {2} 编码：请从表格软件里把整个表格另存为同一种编码"};
const Wording RowNeitherEncoding{"byte 0x{1} is neither UTF-8 nor GBK text: save the table again from the spreadsheet",
    "字节 0x{1} 既不是 UTF-8 也不是 GBK 文本：请从表格软件里重新保存表格"};
const Wording DescribeHeading{"kind {1}: {2} ({3}), {4} values",
    "项目 {1}：{2}（{3}），{4} 个参数"};
const Wording ExplainLine{"line {1}: kind {2}, {3} ({4})",
    "第 {1} 行：项目 {2}，{3}（{4}）"};
const Wording ExplainUnknownLine{"line {1}: no kind has the keyword \"{2}\"",
    "第 {1} 行：没有项目的关键字是“{2}”"};
const Wording ExplainField{"  {1}. {2}: {3}",
    "  {1}. {2}：{3}"};
const Wording ExplainExtraField{"  {1}. (one value too many): {2}",
    "  {1}. （多出来的参数）：{2}"};
const Wording ExplainMissingField{"  {1}. {2}: (missing)",
    "  {1}. {2}：（缺少）"};
const Wording FileSummary{"{1}: {2} read as {3}",
    "{1}：按 {3} 读取了 {2}"};
const Wording CheckTotal{"{1}, {2}: {3}, {4}",
    "{1}，{2}：{3}，{4}"};
const Wording Lines1{"{1} line",
    "{1} 行"};
const Wording LinesN{"{1} lines",
    "{1} 行"};
const Wording Files1{"{1} file",
    "{1} 个文件"};
const Wording FilesN{"{1} files",
    "{1} 个文件"};
const Wording Errors1{"{1} error",
    "{1} 个错误"};
const Wording ErrorsN{"{1} errors",
    "{1} 个错误"};
const Wording Warnings1{"{1} warning",
    "{1} 个警告"};
const Wording WarningsN{"{1} warnings",
    "{1} 个警告"};
const Wording NoFolderFiles{"{1} holds no .qova file",
    "{1} 里没有 .qova 文件"};
// clang-format on

const std::vector<const Wording*>& All() {
    static const std::vector<const Wording*> all = {&Usage, &NoKind, &ModeTwice, &TwoModes, &NeedsValue, &TakesNoValue, &UnknownEncoding, &UnknownInputEncoding, &UnknownLineEnds, &UnknownOption, &UnknownKind, &ClosestKinds, &OptionAfterKind, &TooManyValues, &NotUtf8, &NotCp936, &NoFormInOutput, &NoCp936Form, &NotUtf16, &AtArgument, &AtRow, &AtRowAndCell, &AtColumn, &StandardInput, &StandardOutput, &FileNamed, &IsDirectory, &DoesNotExist, &CannotRead, &CannotCreate, &CannotWrite, &CannotWriteFileKept, &NoRows, &NoRowsFileKept, &CellHoldsComma, &CellHoldsLineEnd, &CellHoldsControl, &RowInOtherEncoding, &RowNeitherEncoding, &DescribeHeading, &ExplainLine, &ExplainUnknownLine, &ExplainField, &ExplainExtraField, &ExplainMissingField, &FileSummary, &CheckTotal, &Lines1, &LinesN, &Files1, &FilesN, &Errors1, &ErrorsN, &Warnings1, &WarningsN, &NoFolderFiles};
    return all;
}

}  // namespace words
