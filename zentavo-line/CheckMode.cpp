// --check: every finding of every line of every file, as compilers report
// theirs, and a summary.
#include "GameFolder.h"
#include "Messages.h"
#include "Modes.h"

void RunCheck(ToolCore& tool) {
    const auto files = LoadDefinitionFiles(tool);
    std::string out;
    // The game folder, and what of it lines name: said first, so that every finding below is read with it.
    GameFolderFiles game;
    FindGameFolder(tool, game);
    const std::string songs = game.folder.empty() ? "" : game.folder + "/assets/records";
    if (game.folder.empty()) out += tool.Say(words::NoGameFolder) + "\n";
    else if (game.mods.empty()) out += tool.Say(words::GameFolderWithoutMod, {tool.ArgumentForPeople(game.folder), songs}) + "\n";
    else
        out += tool.Say(words::GameFolderFound,
                        {tool.ArgumentForPeople(game.folder), game.textures.Where(), tool.ArgumentForPeople(songs)}) + "\n";
    for (const std::string& note : game.notes) out += note + "\n";
    GameFiles gameFiles;
    if (!game.mods.empty()) gameFiles.textures = &game.textures;
    if (!game.folder.empty()) gameFiles.songs = &game.songs;
    std::size_t lines = 0, errors = 0, warnings = 0, notes = 0;
    const LoadedFile* current = nullptr;
    std::size_t count = 0;
    const auto summary = [&] {
        if (!current) return;
        lines += count;
        out += tool.Say(words::FileSummary, {current->name, Counted(count, words::Lines1, words::LinesN, tool.Chinese()),
                                             EncodingName(current->text.encoding, tool.Chinese())}) + "\n";
    };
    bool written = true;
    ForEachCheckedLine(tool, files, [&](const LoadedFile& file, FileLine& line) {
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
    }, gameFiles);
    // Files without a line have their summary too; files the game does not read have a note.
    std::size_t given = 0;
    for (const auto& file : files) {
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
            out += tool.Say(words::FileSummary, {file->name, Counted(0, words::Lines1, words::LinesN, tool.Chinese()),
                                                 EncodingName(file->text.encoding, tool.Chinese())}) + "\n";
        }
    }
    const bool chinese = tool.Chinese();
    out += tool.Say(words::CheckTotal, {Counted(given, words::Files1, words::FilesN, chinese),
                                        Counted(lines, words::Lines1, words::LinesN, chinese),
                                        Counted(errors, words::Errors1, words::ErrorsN, chinese),
                                        Counted(warnings, words::Warnings1, words::WarningsN, chinese)}) +
           (notes ? tool.Say(words::AndNotes, {Counted(notes, words::Notes1, words::NotesN, chinese)}) : "") + "\n";
    const bool unreadable = tool.result.status != 0;
    if (written && tool.WriteText(out) && tool.FinishText() && !unreadable && errors + warnings > 0) tool.result.status = 1;
}
