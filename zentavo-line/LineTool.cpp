// The command line read into options and one mode, which then runs.
#include "LineTool.h"

#include <optional>

#include "Messages.h"
#include "Modes.h"
#include "Options.h"

#ifndef ZENTAVO_VERSION
#error "the build sets ZENTAVO_VERSION"
#endif

namespace {

// Whether an argument is one of the options, with or without "=value".
bool IsAnOption(std::string_view argument) { return OptionNamed(argument.substr(0, argument.find('='))) != nullptr; }

class CommandLine {
public:
    CommandLine(const std::vector<std::string>& args, const LineToolEdges& edges) : m_args(args), m_edges(edges) {}

    LineToolResult Run() {
        ToolOptions options;
        const OptionSpec* mode = nullptr;
        // Paths alone, as a drop onto the program gives them: checked as --check checks them. A kind is a
        // keyword, a number or a caption, and its values follow it, so no line's command is all paths.
        if (!m_args.empty() && AllArePaths()) {
            options.operands = m_args;
            options.firstOperand = 1;
            ToolCore tool(m_edges, std::move(options));
            RunCheck(tool);
            return tool.result;
        }
        // Double-clicked: what the program is for, in its own console.
        if (m_args.empty() && m_edges.console.ownConsole) {
            ToolCore tool(m_edges, std::move(options));
            tool.DeliverText(tool.Say(words::DoubleClicked));
            return tool.result;
        }
        std::size_t at = 0;
        for (; at < m_args.size(); ++at) {
            const std::string& arg = m_args[at];
            if (arg == "--") {
                ++at;
                break;
            }
            if (arg.size() < 2 || arg[0] != '-') {
                // A file of a mode that takes files; else the kind of one line.
                if (mode && mode->takes == Takes::Files && !options.operands.empty()) {
                    options.operands.push_back(arg);
                    continue;
                }
                break;
            }
            if (!TakeOption(options, mode, at)) return m_result;
        }

        if (options.request != Request::Run) {
            // Help is for the terminal, never for a definition file.
            options.outputPath.reset();
            ToolCore tool(m_edges, std::move(options));
            tool.DeliverText(tool.options.request == Request::Help ? UsageText(m_edges.chinese)
                                                                   : std::string("zentavo-line " ZENTAVO_VERSION "\n"));
            return tool.result;
        }
        if (at < m_args.size()) {
            if (mode) return Fail(words::TwoModes, {std::string(mode->longName), ForPeople(m_args[at]), ModeList(m_edges.chinese)});
            if (!TakeKindAndValues(options, at)) return m_result;
        } else if (!mode) {
            return Fail(words::NoKind, {});
        }

        ToolCore tool(m_edges, std::move(options));
        if (mode) mode->run(tool);
        else RunOneLine(tool);
        return tool.result;
    }

private:
    bool AllArePaths() const {
        for (const std::string& arg : m_args)
            if (arg.empty() || arg[0] == '-' || !m_edges.files || !m_edges.files->Exists(arg)) return false;
        return true;
    }

    // The option at m_args[at] and its value; false after reporting.
    bool TakeOption(ToolOptions& options, const OptionSpec*& mode, std::size_t& at) {
        const std::string& arg = m_args[at];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        const OptionSpec* option = OptionNamed(name);
        if (!option) return FailedWith(words::UnknownOption, {name});
        if (option->run) {
            if (mode == option) return FailedWith(words::ModeTwice, {name});
            if (mode) return FailedWith(words::TwoModes, {std::string(mode->longName), name, ModeList(m_edges.chinese)});
            mode = option;
        }
        if (option->takes == Takes::Nothing) {
            if (value) return FailedWith(words::TakesNoValue, {name});
        } else if (!value) {
            if (at + 1 >= m_args.size()) return FailedWith(words::NeedsValue, {name});
            value = m_args[++at];
        }
        if (option->run) {
            if (value) {
                options.firstOperand = at + 1;
                options.operands.push_back(*value);
            }
            return true;
        }
        if (const Wording* refused = option->set(options, value.value_or(""))) return FailedWith(*refused, {*value});
        return true;
    }

    // One line: the kind at m_args[at], then its values, all as typed.
    bool TakeKindAndValues(ToolOptions& options, std::size_t at) {
        const bool afterDoubleDash = at > 0 && m_args[at - 1] == "--";
        for (std::size_t value = at + 1; value < m_args.size() && !afterDoubleDash; ++value)
            if (IsAnOption(m_args[value]))
                return FailedWith(words::OptionAfterKind,
                                  {std::to_string(value + 1), m_args[value].substr(0, m_args[value].find('='))});
        options.firstOperand = at + 1;
        options.operands.assign(m_args.begin() + static_cast<std::ptrdiff_t>(at), m_args.end());
        return true;
    }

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

bool WaitsForAKey(const ConsoleFacts& console) {
    return console.ownConsole && console.outputIsConsole && console.inputIsConsole && !console.underCi;
}

LineToolResult RunLineTool(const std::vector<std::string>& args, const LineToolEdges& edges) {
    LineToolResult result = CommandLine(args, edges).Run();
    if (WaitsForAKey(edges.console)) result.prompt = FillPattern(words::PressAnyKey.In(edges.chinese), {});
    return result;
}
