#pragma once

// Every option of zentavo-line, declared once: its names, what follows it,
// what it sets or which mode it runs, and its help in both languages. The
// parser, the usage text, --help and the man pages all come from this table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Encoding.h"
#include "TextDecoding.h"
#include "Wording.h"

class ToolCore;

// What zentavo-line was asked for besides a mode.
enum class Request { Run, Help, Version };

struct ToolOptions {
    std::vector<std::string> operands;        // the mode's files, or the kind and its values
    std::size_t firstOperand = 0;             // the argument number (from 1) of operands[0]
    std::optional<Encoding> writeAs;          // --encoding
    std::optional<Encoding> readAs;           // --input-encoding; none: found in the bytes
    std::optional<LineEnds> lineEnds;         // --line-ends
    std::optional<std::string> outputPath;    // -o
    std::optional<std::string> gameFolder;    // --game
    Request request = Request::Run;
};

// What follows an option.
enum class Takes {
    Nothing,
    Value,  // one value: --name VALUE or --name=VALUE
    Files,  // a mode's first file, and the files that follow it
};

// Where the usage text lists an option.
enum class OptionGroup { Making, Reading };

struct OptionSpec {
    std::string_view longName;   // "--batch"
    std::string_view shortName;  // "-o", or empty
    Takes takes;
    Wording valueName;           // what the value is called in the help: TABLE, 表格
    Wording help;
    OptionGroup group;
    // A mode runs; any other option sets what it sets, and returns the
    // message for a value it does not take (nullptr when it took it).
    void (*run)(ToolCore& tool);
    const Wording* (*set)(ToolOptions& options, std::string_view value);
};

// Every option but the one line, which is what a first argument that is no option asks for.
const std::vector<OptionSpec>& AllOptions();
// The option with this long or short name, or nullptr.
const OptionSpec* OptionNamed(std::string_view name);
// The modes in words, as "--batch, --list ... or --to-table" (UTF-8).
std::string ModeList(bool chinese);
// The usage text, with every option of the table and its help (UTF-8).
std::string UsageText(bool chinese);
// The severities, what each means, and the names of their rules, for --help.
std::string FindingsText(bool chinese);
// The options as a man page's OPTIONS section (roff, UTF-8).
std::string ManPageOptions(bool chinese);
