// The definition files that the reading modes take: files and folders, read
// whole, then checked line by line across all of them.
#include <algorithm>

#include "DefinitionChecker.h"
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

std::vector<std::unique_ptr<LoadedFile>> LoadDefinitionFiles(ToolCore& tool) {
    std::vector<std::unique_ptr<LoadedFile>> files;
    const auto decode = [&](const std::string& path, ReadOutcome outcome, const std::string& reason,
                            std::unique_ptr<LoadedFile> file) {
        file->path = path;
        file->name = tool.ArgumentForPeople(path);
        if (tool.DecodeRead(path, outcome, reason, file->bytes, file->text)) files.push_back(std::move(file));
    };
    for (const std::string& path : tool.options.operands) {
        auto file = std::make_unique<LoadedFile>();
        std::string reason;
        const ReadOutcome outcome =
            tool.edges.readFile ? tool.edges.readFile(path, file->bytes, reason) : ReadOutcome::Unreadable;
        if (outcome != ReadOutcome::IsDirectory) {
            decode(path, outcome, reason, std::move(file));
            continue;
        }
        std::vector<std::string> names;
        if (!tool.edges.listFolder || !tool.edges.listFolder(path, names, reason)) {
            tool.Fail(tool.Say(words::CannotRead, {tool.Quoted(path), reason}));
            continue;
        }
        names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& name) { return !IsQova(name); }),
                    names.end());
        std::sort(names.begin(), names.end());
        if (names.empty()) tool.Fail(tool.Say(words::NoFolderFiles, {tool.Quoted(path)}));
        const std::string separator = path.empty() || path.back() == '/' || path.back() == '\\' ? "" : "/";
        for (const std::string& name : names) {
            auto inside = std::make_unique<LoadedFile>();
            const std::string full = path + separator + name;
            const ReadOutcome read = tool.edges.readFile(full, inside->bytes, reason);
            decode(full, read, reason, std::move(inside));
        }
    }
    return files;
}

void ForEachCheckedLine(ToolCore& tool, const std::vector<std::unique_ptr<LoadedFile>>& files,
                        const std::function<void(const LoadedFile&, FileLine&)>& use) {
    std::vector<std::string> names;
    std::vector<const DecodedText*> texts;
    for (const auto& file : files) {
        names.push_back(file->name);
        texts.push_back(&file->text);
    }
    CheckDefinitionTexts(texts, names, tool.Chinese(), [&](std::size_t index, FileLine& line) { use(*files[index], line); });
}

bool HasFault(const FileLine& line) {
    for (const Finding& finding : line.findings)
        if (finding.severity != Severity::Note) return true;
    return false;
}

std::string FindingAt(const std::string& file, std::size_t line, const Finding& finding) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(finding.column) +
           ": " + SeverityName(finding.severity) + ": " + finding.text;
}
