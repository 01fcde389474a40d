// The definition files that the reading modes take, through the workspace:
// what could not be read, in the terminal's words.
#include "Messages.h"
#include "Modes.h"

// Problems do not stop the load: each is reported through tool.Fail and the workspace is still
// returned, so callers go on with what it holds. RunCheck and RunExplain read the nonzero status
// afterwards and then leave it alone, rather than setting 1 for findings.
std::unique_ptr<Workspace> LoadWorkspace(ToolCore& tool) {
    auto workspace = std::make_unique<Workspace>(*tool.edges.files);
    workspace->Load(tool.options.operands, tool.options.readAs,
                    [&tool](const std::string& path) { return tool.ArgumentForPeople(path); });
    for (const LoadProblem& problem : workspace->Problems()) switch (problem.kind) {
            case LoadProblem::Kind::Missing: tool.Fail(tool.Say(words::DoesNotExist, {tool.Quoted(problem.path)})); break;
            case LoadProblem::Kind::IsDirectory: tool.Fail(tool.Say(words::IsDirectory, {tool.Quoted(problem.path)})); break;
            case LoadProblem::Kind::Unreadable:
            case LoadProblem::Kind::FolderUnreadable:
                tool.Fail(tool.Say(words::CannotRead, {tool.Quoted(problem.path), problem.reason}));
                break;
            case LoadProblem::Kind::BadUtf16:
                tool.Fail(tool.Say(words::AtRow, {std::to_string(problem.row)}) + tool.Say(words::NotUtf16));
                break;
            case LoadProblem::Kind::NoQovaFiles: tool.Fail(tool.Say(words::NoFolderFiles, {tool.Quoted(problem.path)})); break;
        }
    return workspace;
}

std::string NotReadNote(ToolCore& tool, const WorkspaceFile& file) {
    // Either separator ends the folder part: "qova/a.txt" has its slash at 4, so the name starts
    // at 5; without one the whole path is the name.
    const std::size_t slash = file.path.find_last_of("/\\");
    const std::string name = NameTheGameReads(file.path.substr(slash == std::string::npos ? 0 : slash + 1));
    const Finding note{Rule::FileNotRead, 1, 1, 0, tool.Say(kFileNotRead, {tool.ArgumentForPeople(name)})};
    return FindingAt(file.name, 1, note);
}

// Notes alone are no fault, so they do not make the explain modes end with status 1.
bool HasFault(const FileLine& line) {
    for (const Finding& finding : line.findings)
        if (finding.severity != Severity::Note) return true;
    return false;
}

// Gives "a.txt:3:7: ", then severity and text, without a line end; callers add it.
std::string FindingAt(const std::string& file, std::size_t line, const Finding& finding) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(finding.column) +
           ": " + SeverityName(finding.severity) + ": " + finding.text;
}
