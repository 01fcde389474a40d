#pragma once

// The modes of zentavo-line, each in a file of its own, over ToolCore.
#include <functional>
#include <string>

#include "DefinitionFile.h"
#include "KindCatalogue.h"
#include "ToolCore.h"

void RunOneLine(ToolCore& tool);     // OneLineMode.cpp
void RunBatch(ToolCore& tool);       // BatchMode.cpp
void RunList(ToolCore& tool);        // ListMode.cpp
void RunDescribe(ToolCore& tool);    // ListMode.cpp
void RunCheck(ToolCore& tool);       // CheckMode.cpp
void RunExplain(ToolCore& tool);     // ExplainMode.cpp
void RunExplainLine(ToolCore& tool); // ExplainMode.cpp
void RunToTable(ToolCore& tool);     // ToTableMode.cpp

// The kind a keyword (in any case), a number or a caption (code page 936)
// names; nullptr after reporting, with the closest keywords, under where.
const KindSpec* FindKindNamed(ToolCore& tool, const std::string& name, const std::string& where);
// Whether a kind takes this many values; reports under where when not.
bool TakesValues(ToolCore& tool, const KindSpec& row, std::size_t count, const std::string& where);

// The definition files a reading mode was given, a folder standing for the
// .qova files in it in name order: each read, decoded and handed to use;
// one that cannot be read is reported and the status is 2, and the rest are read.
void ForEachDefinitionFile(ToolCore& tool, const std::function<void(const std::string& path, const DecodedText& text)>& use);
// "FILE:LINE:COLUMN: error: text", as compilers write it.
std::string FindingAt(const std::string& file, std::size_t line, const Finding& finding);
