// The definition files that the reading modes take: files and folders, read
// whole, then checked line by line across all of them.
#include <algorithm>

#include "DefinitionChecker.h"
#include "DefinitionReader.h"
#include "Messages.h"
#include "Modes.h"

namespace {

bool EndsWith(const std::string& name, std::string_view end) {
    if (name.size() < end.size()) return false;
    return AsciiLower(std::string_view(name).substr(name.size() - end.size())) == end;
}

bool IsQova(const std::string& name) { return EndsWith(name, ".qova"); }

// Where a path's file name starts (after its last / or \).
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Whether a text holds a definition line: a line that starts with a kind's keyword and a comma.
bool HoldsDefinitionLines(const DecodedText& text) {
    RowReader rows(text.text, RowEnds::Lf);
    for (std::string_view row; rows.Next(row);) {
        const std::size_t comma = row.find(',');
        if (comma != std::string_view::npos && KindWithKeyword(row.substr(0, comma))) return true;
    }
    return false;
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
    // A file read only for what it defines, or for whether it holds lines: quietly, or not at all.
    const auto readQuietly = [&](const std::string& path, FileRole role) -> std::unique_ptr<LoadedFile> {
        auto file = std::make_unique<LoadedFile>();
        std::string reason;
        if (!tool.edges.readFile || tool.edges.readFile(path, file->bytes, reason) != ReadOutcome::Read ||
            !DecodeText(file->bytes, tool.options.readAs, file->text))
            return nullptr;
        file->path = path;
        file->name = tool.ArgumentForPeople(path);
        file->role = role;
        return file;
    };
    const auto loaded = [&](const std::string& path) {
        for (const auto& file : files)
            if (file->path == path) return true;
        for (const std::string& operand : tool.options.operands)
            if (operand == path) return true;
        return false;
    };
    for (const std::string& path : tool.options.operands) {
        auto file = std::make_unique<LoadedFile>();
        std::string reason;
        const ReadOutcome outcome =
            tool.edges.readFile ? tool.edges.readFile(path, file->bytes, reason) : ReadOutcome::Unreadable;
        if (outcome != ReadOutcome::IsDirectory) {
            // The other .qova files of its folder, in name order around it.
            std::vector<std::string> names;
            const std::string folder = path.substr(0, NameStart(path));  // with its last separator
            const std::string listed = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder.empty() ? "." : folder;
            if (outcome == ReadOutcome::Read && path != "-" && tool.edges.listFolder &&
                tool.edges.listFolder(listed, names, reason)) {
                std::sort(names.begin(), names.end());
                const std::string own = path.substr(NameStart(path));
                for (const std::string& name : names) {
                    if (name == own) break;
                    if (!IsQova(name) || loaded(folder + name)) continue;
                    if (auto sibling = readQuietly(folder + name, FileRole::Sibling)) files.push_back(std::move(sibling));
                }
                decode(path, outcome, reason, std::move(file));
                bool after = false;
                for (const std::string& name : names) {
                    if (name == own) after = true;
                    if (!after || name == own || !IsQova(name) || loaded(folder + name)) continue;
                    if (auto sibling = readQuietly(folder + name, FileRole::Sibling)) files.push_back(std::move(sibling));
                }
                continue;
            }
            decode(path, outcome, reason, std::move(file));
            continue;
        }
        std::vector<std::string> names;
        if (!tool.edges.listFolder || !tool.edges.listFolder(path, names, reason)) {
            tool.Fail(tool.Say(words::CannotRead, {tool.Quoted(path), reason}));
            continue;
        }
        std::sort(names.begin(), names.end());
        const std::string separator = path.empty() || path.back() == '/' || path.back() == '\\' ? "" : "/";
        std::size_t qova = 0;
        for (const std::string& name : names) {
            const std::string full = path + separator + name;
            if (!IsQova(name)) {
                // What Notepad makes of "a.qova": a.qova.txt, which the game passes over.
                if (EndsWith(name, ".txt"))
                    if (auto text = readQuietly(full, FileRole::NotRead); text && HoldsDefinitionLines(text->text))
                        files.push_back(std::move(text));
                continue;
            }
            ++qova;
            auto inside = std::make_unique<LoadedFile>();
            const ReadOutcome read = tool.edges.readFile(full, inside->bytes, reason);
            decode(full, read, reason, std::move(inside));
        }
        if (qova == 0) tool.Fail(tool.Say(words::NoFolderFiles, {tool.Quoted(path)}));
    }
    return files;
}

std::string NotReadNote(ToolCore& tool, const LoadedFile& file) {
    std::string name = file.path.substr(NameStart(file.path));
    name = name.substr(0, name.size() - 4);  // without .txt
    if (!IsQova(name)) name += ".qova";
    const Finding note{Severity::Note, 1, tool.Say(words::FileNotRead, {tool.ArgumentForPeople(name)})};
    return FindingAt(file.name, 1, note);
}

void ForEachCheckedLine(ToolCore& tool, const std::vector<std::unique_ptr<LoadedFile>>& files,
                        const std::function<void(const LoadedFile&, FileLine&)>& use, GameFiles gameFiles) {
    std::vector<std::string> names;
    std::vector<const DecodedText*> texts;
    std::vector<const LoadedFile*> read;
    for (const auto& file : files) {
        if (file->role == FileRole::NotRead) continue;
        names.push_back(file->name);
        texts.push_back(&file->text);
        read.push_back(file.get());
    }
    CheckDefinitionTexts(texts, names, tool.Chinese(), [&](std::size_t index, FileLine& line) {
        if (read[index]->role == FileRole::Given) use(*read[index], line);
    }, gameFiles);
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
