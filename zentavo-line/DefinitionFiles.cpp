// The definition files that the reading modes take: files and folders.
#include <algorithm>

#include "Messages.h"
#include "Modes.h"

namespace {

bool IsQova(const std::string& name) {
    if (name.size() < 5) return false;
    std::string end = name.substr(name.size() - 5);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".qova";
}

}  // namespace

void ForEachDefinitionFile(ToolCore& tool, const std::function<void(const std::string&, const DecodedText&)>& use) {
    const auto readOne = [&](const std::string& path) {
        std::string bytes;
        DecodedText text;
        if (tool.ReadText(path, bytes, text)) use(path, text);
    };
    for (const std::string& path : tool.options.operands) {
        std::vector<std::string> names;
        std::string reason, bytes;
        const ReadOutcome outcome = tool.edges.readFile ? tool.edges.readFile(path, bytes, reason) : ReadOutcome::Unreadable;
        if (outcome != ReadOutcome::IsDirectory) {
            DecodedText text;
            if (tool.DecodeRead(path, outcome, reason, bytes, text)) use(path, text);
            continue;
        }
        if (!tool.edges.listFolder || !tool.edges.listFolder(path, names, reason)) {
            tool.Fail(tool.Say(words::CannotRead, {tool.Quoted(path), reason}));
            continue;
        }
        names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& name) { return !IsQova(name); }),
                    names.end());
        std::sort(names.begin(), names.end());
        if (names.empty()) tool.Fail(tool.Say(words::NoFolderFiles, {tool.Quoted(path)}));
        const std::string separator = path.empty() || path.back() == '/' || path.back() == '\\' ? "" : "/";
        for (const std::string& name : names) readOne(path + separator + name);
    }
}

std::string FindingAt(const std::string& file, std::size_t line, const Finding& finding) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(finding.column) +
           (finding.severity == Severity::Error ? ": error: " : ": warning: ") + finding.text;
}
