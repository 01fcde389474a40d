// --check: every finding of every line of every file, as compilers report
// theirs, and a summary.
#include "GameFolderNotes.h"
#include "Messages.h"
#include "Modes.h"

void RunCheck(ToolCore& tool) {
    const auto workspace = LoadWorkspace(tool);
    std::string out;
    // The game folder, and what of it lines name: said first, so that every finding below is read with it.
    workspace->FindGameFolder(tool.options.gameFolder);
    const GameFolder& game = workspace->Game();
    for (const std::string& note : GameFolderNotes(game, tool.ArgumentForPeople(game.folder), tool.Chinese(), GameFolderAdvice::CommandLine))
        out += note + "\n";
    std::size_t lines = 0, errors = 0, warnings = 0, notes = 0;
    const WorkspaceFile* current = nullptr;
    std::size_t count = 0;
    const auto summary = [&] {
        if (!current) return;
        lines += count;
        out += tool.Say(words::FileSummary, {current->name, Counted(count, Counting::Lines, tool.Chinese()),
                                             EncodingName(current->text.encoding, tool.Chinese())}) + "\n";
    };
    bool written = true;
    workspace->CheckLines(tool.Chinese(), [&](const WorkspaceFile& file, FileLine& line) {
        // Findings go out in pieces: a file full of them is never held twice.
        if (out.size() > (1 << 16)) {
            written = written && tool.WriteText(out);
            out.clear();
        }
        if (&file != current) {
            summary();
            current = &file;
        }
        count = line.number;
        for (const Finding& finding : line.findings) {
            out += FindingAt(file.name, line.number, finding) + "\n";
            switch (finding.severity) {
                case Severity::Error: ++errors; break;
                case Severity::Warning: ++warnings; break;
                case Severity::Note: ++notes; break;
            }
        }
    });
    // Files without a line have their summary too; files the game does not read have a note.
    std::size_t given = 0;
    for (const auto& file : workspace->Files()) {
        if (file->role == FileRole::NotRead) {
            out += NotReadNote(tool, *file) + "\n";
            ++notes;
            continue;
        }
        if (file->role != FileRole::Given) continue;
        ++given;
        if (file.get() == current) {
            summary();
            current = nullptr;
        } else if (file->text.text.empty()) {
            out += tool.Say(words::FileSummary, {file->name, Counted(0, Counting::Lines, tool.Chinese()),
                                                 EncodingName(file->text.encoding, tool.Chinese())}) + "\n";
        }
    }
    out += SayTotals({given, lines, errors, warnings, notes}, tool.Chinese()) + "\n";
    const bool unreadable = tool.result.status != 0;
    if (written && tool.WriteText(out) && tool.FinishText() && !unreadable && errors + warnings > 0) tool.result.status = 1;
}
