#pragma once

// The modes of zentavo-line, each in a file of its own, over ToolCore.
#include <functional>
#include <memory>
#include <string>

#include "DefinitionChecker.h"
#include "DefinitionFile.h"
#include "KindCatalogue.h"
#include "ToolCore.h"
#include "Workspace.h"

void RunOneLine(ToolCore& tool);     // OneLineMode.cpp
void RunBatch(ToolCore& tool);       // BatchMode.cpp
void RunList(ToolCore& tool);        // ListMode.cpp
void RunDescribe(ToolCore& tool);    // ListMode.cpp
void RunCheck(ToolCore& tool);       // CheckMode.cpp
void RunExplain(ToolCore& tool);     // ExplainMode.cpp
void RunExplainLine(ToolCore& tool); // ExplainMode.cpp
void RunToTable(ToolCore& tool);     // ToTableMode.cpp
void RunLanguageServer(ToolCore& tool);  // LanguageServerMode.cpp

// The kind a keyword (in any case), a number or a caption (code page 936)
// names; nullptr after reporting, with the closest keywords, under where.
const KindSpec* FindKindNamed(ToolCore& tool, const std::string& name, const std::string& where);
// The same, with the words of where made only when there is a fault.
const KindSpec* FindKindNamed(ToolCore& tool, const std::string& name, const std::function<std::string()>& where);
// Whether a kind takes this many values; reports under where when not.
bool TakesValues(ToolCore& tool, const KindSpec& row, std::size_t count, const std::function<std::string()>& where);

// The workspace of the files a reading mode was given (see Workspace::Load),
// with every problem of reading them reported (the status is then 2).
std::unique_ptr<Workspace> LoadWorkspace(ToolCore& tool);
// Whether a line has an error or a warning: notes change no exit status.
bool HasFault(const FileLine& line);
// The note of a file that the game does not read, as "FILE:1:1: note: ...".
std::string NotReadNote(ToolCore& tool, const WorkspaceFile& file);
// "FILE:LINE:COLUMN: error: text", as compilers write it.
std::string FindingAt(const std::string& file, std::size_t line, const Finding& finding);
