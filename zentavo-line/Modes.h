#pragma once

// The modes of zentavo-line, each in a file of its own, over ToolCore.
#include <functional>
#include <memory>
#include <string>

#include "DefinitionChecker.h"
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
// The same, with the words of where made only when there is a fault.
const KindSpec* FindKindNamed(ToolCore& tool, const std::string& name, const std::function<std::string()>& where);
// Whether a kind takes this many values; reports under where when not.
bool TakesValues(ToolCore& tool, const KindSpec& row, std::size_t count, const std::function<std::string()>& where);

// Why a file is read.
enum class FileRole {
    Given,    // named, or in a folder named: its findings are reported
    Sibling,  // beside a file named: the game reads it too, so what it defines counts, but its findings are not reported
    NotRead,  // in a folder named, holding definition lines in a file the game does not read (a.qova.txt)
};

// A definition file read whole and decoded.
struct LoadedFile {
    std::string path;  // as given
    std::string name;  // for people
    std::string bytes;
    DecodedText text;
    FileRole role = FileRole::Given;
};

// The definition files a reading mode was given, a folder standing for the
// .qova files in it in name order, each read and decoded; one that cannot be
// read is reported (the status is 2) and the rest are read. A file named
// alone brings the other .qova files of its folder as siblings, since the
// game reads the whole folder; a folder brings the text files in it that
// hold definition lines but that the game does not read.
std::vector<std::unique_ptr<LoadedFile>> LoadDefinitionFiles(ToolCore& tool);
// Every line of every given file, in order, with all that is found in it: its
// encoding and shape, its values, and what it says of the other lines across
// all the files and siblings (references, second definitions).
void ForEachCheckedLine(ToolCore& tool, const std::vector<std::unique_ptr<LoadedFile>>& files,
                        const std::function<void(const LoadedFile& file, FileLine& line)>& use,
                        GameFiles gameFiles = {});
// Whether a line has an error or a warning: notes change no exit status.
bool HasFault(const FileLine& line);
// The note of a file that the game does not read, as "FILE:1:1: note: ...".
std::string NotReadNote(ToolCore& tool, const LoadedFile& file);
// "FILE:LINE:COLUMN: error: text", as compilers write it.
std::string FindingAt(const std::string& file, std::size_t line, const Finding& finding);
