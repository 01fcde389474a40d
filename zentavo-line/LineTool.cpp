// The command line read into options and one mode, which then runs.
#include "LineTool.h"

#include <array>
#include <cctype>
#include <optional>

#include "Messages.h"
#include "Modes.h"

#ifndef ZENTAVO_VERSION
#error "the build sets ZENTAVO_VERSION"
#endif

namespace {

// What follows a mode's option.
enum class Operands { None, One, Files };

struct ModeEntry {
    const char* option;
    Operands operands;
    void (*run)(ToolCore&);
};

// Every mode but the one line, which is what a first argument that is no option asks for.
constexpr std::array<ModeEntry, 7> kModes = {{
    {"--batch", Operands::One, RunBatch},
    {"--list", Operands::None, RunList},
    {"--describe", Operands::One, RunDescribe},
    {"--check", Operands::Files, RunCheck},
    {"--explain", Operands::Files, RunExplain},
    {"--explain-line", Operands::One, RunExplainLine},
    {"--to-table", Operands::Files, RunToTable},
}};

// Options that take a value and are no mode.
constexpr std::array<const char*, 5> kValueOptions = {"--encoding", "--input-encoding", "--line-ends", "--output", "-o"};

const ModeEntry* ModeNamed(std::string_view option) {
    for (const ModeEntry& entry : kModes)
        if (option == entry.option) return &entry;
    return nullptr;
}

bool IsValueOption(std::string_view option) {
    for (const char* name : kValueOptions)
        if (option == name) return true;
    return false;
}

// Whether an argument is one of the options, with or without "=value".
bool IsAnOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, argument.find('='));
    return ModeNamed(name) || IsValueOption(name) || name == "--help" || name == "-h" || name == "--version" ||
           name == "-V";
}

std::optional<bool> EncodingNamed(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "gbk" || lower == "cp936" || lower == "gb2312") return true;
    if (lower == "utf-8" || lower == "utf8") return false;
    return std::nullopt;
}

class CommandLine {
public:
    CommandLine(const std::vector<std::string>& args, const LineToolEdges& edges) : m_args(args), m_edges(edges) {}

    LineToolResult Run() {
        ToolOptions options;
        const ModeEntry* mode = nullptr;
        bool help = false, version = false;
        std::size_t at = 0;
        for (; at < m_args.size(); ++at) {
            const std::string& arg = m_args[at];
            if (arg == "--") {
                ++at;
                break;
            }
            if (arg.size() < 2 || arg[0] != '-') {
                // A file of a mode that takes files; else the kind of one line.
                if (mode && mode->operands == Operands::Files && !options.operands.empty()) {
                    options.operands.push_back(arg);
                    continue;
                }
                break;
            }
            const std::size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            std::optional<std::string> value;
            if (equals != std::string::npos) value = arg.substr(equals + 1);
            const auto takeValue = [&]() -> bool {
                if (value) return true;
                if (at + 1 >= m_args.size()) return FailedWith(words::NeedsValue, {name});
                value = m_args[++at];
                return true;
            };

            if (name == "--help" || name == "-h" || name == "--version" || name == "-V") {
                if (value) return Fail(words::TakesNoValue, {name});
                (name == "--help" || name == "-h" ? help : version) = true;
            } else if (const ModeEntry* entry = ModeNamed(name)) {
                if (mode == entry) return Fail(words::ModeTwice, {name});
                if (mode) return Fail(words::TwoModes, {mode->option, name});
                mode = entry;
                if (entry->operands == Operands::None) {
                    if (value) return Fail(words::TakesNoValue, {name});
                    continue;
                }
                if (!takeValue()) return m_result;
                options.firstOperand = at + 1;
                options.operands.push_back(*value);
            } else if (IsValueOption(name)) {
                if (!takeValue()) return m_result;
                if (name == "-o" || name == "--output") {
                    options.outputPath = *value;
                } else if (name == "--line-ends") {
                    if (*value == "lf" || *value == "LF") options.lineEnds = LineEnds::Lf;
                    else if (*value == "crlf" || *value == "CRLF") options.lineEnds = LineEnds::CrLf;
                    else return Fail(words::UnknownLineEnds, {*value});
                } else {
                    const std::optional<bool> gbk = EncodingNamed(*value);
                    if (!gbk) return Fail(name == "--encoding" ? words::UnknownEncoding : words::UnknownInputEncoding, {*value});
                    if (name == "--encoding") options.writeGbk = *gbk;
                    else options.readAs = *gbk ? EncodingChoice::Cp936 : EncodingChoice::Utf8;
                }
            } else {
                return Fail(words::UnknownOption, {name});
            }
        }

        if (help || version) {
            // Help is for the terminal, never for a definition file.
            options.outputPath.reset();
            ToolCore tool(m_edges, std::move(options));
            tool.DeliverText(help ? tool.Say(words::Usage) : std::string("zentavo-line " ZENTAVO_VERSION "\n"));
            return tool.result;
        }
        if (at < m_args.size()) {
            if (mode) return Fail(words::TwoModes, {mode->option, ForPeople(m_args[at])});
            // One line: the kind, then its values, all as typed.
            const bool afterDoubleDash = at > 0 && m_args[at - 1] == "--";
            for (std::size_t value = at + 1; value < m_args.size() && !afterDoubleDash; ++value)
                if (IsAnOption(m_args[value]))
                    return Fail(words::OptionAfterKind,
                                {std::to_string(value + 1), m_args[value].substr(0, m_args[value].find('='))});
            options.firstOperand = at + 1;
            options.operands.assign(m_args.begin() + static_cast<std::ptrdiff_t>(at), m_args.end());
        } else if (!mode) {
            return Fail(words::NoKind, {});
        }

        ToolCore tool(m_edges, std::move(options));
        if (mode) mode->run(tool);
        else RunOneLine(tool);
        return tool.result;
    }

private:
    std::string ForPeople(const std::string& argument) {
        ToolOptions none;
        return ToolCore(m_edges, none).ArgumentForPeople(argument);
    }
    bool FailedWith(const Wording& wording, const std::vector<std::string>& arguments) {
        ToolOptions none;
        ToolCore tool(m_edges, none);
        tool.Fail(tool.Say(wording, arguments));
        m_result = tool.result;
        return false;
    }
    LineToolResult Fail(const Wording& wording, const std::vector<std::string>& arguments) {
        FailedWith(wording, arguments);
        return m_result;
    }

    const std::vector<std::string>& m_args;
    const LineToolEdges& m_edges;
    LineToolResult m_result;
};

}  // namespace

LineToolResult RunLineTool(const std::vector<std::string>& args, const LineToolEdges& edges) {
    return CommandLine(args, edges).Run();
}
