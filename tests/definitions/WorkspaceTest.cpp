#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryFileSystem.h"
#include "support/TestZip.h"
#include "ZipDirectory.h"
#include "Workspace.h"

namespace {

// Files in memory that list their folders out of name order, as a disk does: every rule of order is the
// workspace's own.
MemoryFileSystem OutOfOrder() {
    MemoryFileSystem files;
    files.shuffleSeed = 7;
    return files;
}

// Plain literals are code page 936 here; findings are UTF-8, so the tests compare ASCII parts.

// "FILE:LINE:COLUMN: severity" of every finding the workspace reports.
std::vector<std::string> Findings(const Workspace& workspace) {
    std::vector<std::string> out;
    workspace.CheckLines(false, [&](const WorkspaceFile& file, FileLine& line) {
        for (const Finding& finding : line.findings)
            out.push_back(file.name + ":" + std::to_string(line.number) + ":" + std::to_string(finding.column) + ": " +
                          SeverityName(finding.severity));
    });
    return out;
}

std::vector<std::string> Names(const Workspace& workspace, FileRole role) {
    std::vector<std::string> names;
    for (const auto& file : workspace.Files())
        if (file->role == role) names.push_back(file->path);
    return names;
}

// A mod split across three files, as players split them.
MemoryFileSystem ThreeFiles() {
    MemoryFileSystem files = OutOfOrder();
    files.folders = {"mod"};
    files.byPath["mod/a-materials.qova"] = "tool material,RUBY,2,500,7.0,3,10\nitem,Ruby,600,ruby\n";
    files.byPath["mod/b-tools.qova"] = "tool,Ruby Pick,601,ruby_pick,pickaxe,RUBY\ntool,Jade Pick,602,jade_pick,pickaxe,JADE\n";
    files.byPath["mod/c-items.qova"] = "item,Other Ruby,600,ruby2\n";
    return files;
}

TEST(Workspace, FindingsAcrossTheFilesOfAFolder) {
    MemoryFileSystem files = ThreeFiles();
    Workspace folder(files);
    folder.Load({"mod"});
    // The material of another file counts; one no file defines does not; an ID defined twice across two files.
    EXPECT_EQ(Findings(folder), (std::vector<std::string>{"mod/b-tools.qova:2:38: warning", "mod/c-items.qova:1:17: error"}));
    // A file named alone is checked as the game reads its folder: the others define, only its findings are said.
    Workspace alone(files);
    alone.Load({"mod/c-items.qova"});
    EXPECT_EQ(Findings(alone), (std::vector<std::string>{"mod/c-items.qova:1:17: error"}));
    EXPECT_EQ(Names(alone, FileRole::Sibling), (std::vector<std::string>{"mod/a-materials.qova", "mod/b-tools.qova"}));
    Workspace tools(files);
    tools.Load({"mod/b-tools.qova"});
    EXPECT_EQ(Findings(tools), (std::vector<std::string>{"mod/b-tools.qova:2:38: warning"}));
}

TEST(Workspace, WhichFilesCount) {
    MemoryFileSystem files = OutOfOrder();
    files.folders = {"game", "game/qova", "game/mods", "game/resourcepacks", "game/resourcepacks/Pack"};
    files.byPath["game/qova/a.qova"] = "item,A,600,a\n";
    files.byPath["game/qova/notes.txt"] = "nothing to see\n";
    files.byPath["game/qova/b.qova.txt"] = "item,B,601,b\n";
    files.byPath["game/qova/c.QOVA"] = "item,C,602,c\n";
    files.byPath["game/mods/QOVA-1.0.zip"] = "not a zip";
    files.byPath["game/mods/Other.zip"] = "not a zip either";
    files.byPath["game/resourcepacks/Pack/pack.mcmeta"] = "{}";
    struct Case {
        std::vector<std::string> named;
        std::vector<std::string> given, siblings, notRead;
        std::string game;
    };
    const std::vector<Case> cases = {
        // A folder: its .qova files in any capitals, and a text file that holds lines the game passes over.
        {{"game/qova"}, {"game/qova/a.qova", "game/qova/c.QOVA"}, {}, {"game/qova/b.qova.txt"}, "game"},
        // A file alone: its folder's other .qova files as siblings, in name order.
        {{"game/qova/c.QOVA"}, {"game/qova/c.QOVA"}, {"game/qova/a.qova"}, {}, "game"},
        // Two files named: neither is the other's sibling.
        {{"game/qova/a.qova", "game/qova/c.QOVA"}, {"game/qova/a.qova", "game/qova/c.QOVA"}, {}, {}, "game"},
    };
    for (const Case& c : cases) {
        Workspace workspace(files);
        workspace.Load(c.named);
        workspace.FindGameFolder(std::nullopt);
        EXPECT_EQ(Names(workspace, FileRole::Given), c.given) << c.named[0];
        EXPECT_EQ(Names(workspace, FileRole::Sibling), c.siblings) << c.named[0];
        EXPECT_EQ(Names(workspace, FileRole::NotRead), c.notRead) << c.named[0];
        EXPECT_EQ(workspace.Game().folder, c.game) << c.named[0];
    }
    // The mod's zip is QOVA*, and one that is no zip is named; without it no texture is looked up.
    Workspace workspace(files);
    workspace.Load({"game/qova"});
    workspace.FindGameFolder(std::nullopt);
    ASSERT_EQ(workspace.Game().zipNotes.size(), 1u);
    EXPECT_EQ(workspace.Game().zipNotes[0].label, "mods/QOVA-1.0.zip");
    EXPECT_EQ(workspace.Game().Files().textures, nullptr);
    EXPECT_NE(workspace.Game().Files().songs, nullptr);
    // Without mods/ beside qova/, there is no game folder; a folder given is taken as it is.
    files.folders.erase("game/mods");
    Workspace without(files);
    without.Load({"game/qova"});
    without.FindGameFolder(std::nullopt);
    EXPECT_EQ(without.Game().folder, "");
    without.FindGameFolder(std::string("game"));
    EXPECT_EQ(without.Game().folder, "game");
}

TEST(Workspace, WhatCannotBeReadIsAProblemAndTheRestIsRead) {
    MemoryFileSystem files = ThreeFiles();
    files.folders.insert("empty");
    Workspace workspace(files);
    workspace.Load({"missing.qova", "mod/c-items.qova", "empty"});
    ASSERT_EQ(workspace.Problems().size(), 2u);
    EXPECT_EQ(workspace.Problems()[0].kind, LoadProblem::Kind::Missing);
    EXPECT_EQ(workspace.Problems()[1].kind, LoadProblem::Kind::NoQovaFiles);
    EXPECT_EQ(Names(workspace, FileRole::Given), (std::vector<std::string>{"mod/c-items.qova"}));
}

// The page hands in only what the workspace asks for, until it asks for nothing.
TEST(Workspace, FilesInMemoryAreAskedForUntilAllIsThere) {
    const MemoryFileSystem disk = ThreeFiles();
    MemoryFileSystem page;
    Workspace workspace(page);
    std::vector<FileNeed> asked;
    for (int round = 0; round < 10; ++round) {
        workspace.Load({"mod"});
        const std::vector<FileNeed> needs = page.TakeNeeds();
        if (needs.empty()) break;
        for (const FileNeed& need : needs) {
            asked.push_back(need);
            if (need.kind == FileNeed::Kind::Listing && (need.path == "." || disk.folders.count(need.path))) {
                page.folders.insert(need.path);
                for (const auto& [path, bytes] : disk.byPath)
                    if (MemoryFileSystem::FolderOf(path) == need.path) page.sizes[path] = bytes.size();
                for (const std::string& folder : disk.folders)
                    if (MemoryFileSystem::FolderOf(folder) == need.path) page.unlisted.insert(folder);
            } else if (need.kind == FileNeed::Kind::File) {
                page.byPath[need.path] = disk.byPath.at(need.path);
            }
        }
    }
    // The folder around it and the folder once each, then each file once: nothing more.
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].kind, FileNeed::Kind::Listing);
    EXPECT_EQ(asked[0].path, ".");
    EXPECT_EQ(asked[1].kind, FileNeed::Kind::Listing);
    EXPECT_EQ(asked[1].path, "mod");
    EXPECT_EQ(asked[4].kind, FileNeed::Kind::File);
    EXPECT_EQ(Findings(workspace), (std::vector<std::string>{"mod/b-tools.qova:2:38: warning", "mod/c-items.qova:1:17: error"}));
}

// The page's asking and answering over a game folder whose mod zip has its directory before its last 64 KiB:
// it asks the zip's tail, then its directory, then (for a picture) an entry, each a part of the same file, and
// its findings are a whole check's.
TEST(Workspace, AZipIsAskedForInPartsAndItsFindingsAreAWholeChecks) {
    MemoryFileSystem disk = OutOfOrder();
    disk.folders = {"game", "game/qova", "game/mods"};
    std::vector<std::string> names{"assets/qova/textures/items/ruby.png"};
    for (int k = 0; k < 1200; ++k)
        names.push_back("assets/qova/textures/blocks/a_texture_with_a_long_name_as_packs_have_them_" + std::to_string(k) + ".png");
    const std::string zip = TestZip(names);
    disk.byPath["game/mods/QOVA v1.zip"] = zip;
    disk.byPath["game/qova/mod.qova"] = "item,Ruby,4000,ruby\nitem,Jade,4001,jade\n";
    Workspace whole(disk);
    whole.Load({"game/qova"});
    whole.FindGameFolder(std::nullopt);
    const std::vector<std::string> expected = Findings(whole);
    ASSERT_EQ(expected, (std::vector<std::string>{"game/qova/mod.qova:2:16: warning"}));  // no jade.png

    MemoryFileSystem page = OutOfOrder();
    Workspace workspace(page);
    std::vector<FileNeed> zipParts;
    const auto answer = [&](const std::vector<FileNeed>& needs) {
        for (const FileNeed& need : needs) {
            switch (need.kind) {
                case FileNeed::Kind::Listing:
                    if (need.path != "." && !disk.folders.count(need.path)) break;
                    // As the page lists a folder: the files' sizes unknown until a part is asked for.
                    page.folders.insert(need.path);
                    for (const auto& [path, bytes] : disk.byPath)
                        if (MemoryFileSystem::FolderOf(path) == need.path) page.sizes[path] = std::nullopt;
                    for (const std::string& folder : disk.folders)
                        if (MemoryFileSystem::FolderOf(folder) == need.path) page.unlisted.insert(folder);
                    break;
                case FileNeed::Kind::File: page.byPath[need.path] = disk.byPath.at(need.path); break;
                case FileNeed::Kind::Part:
                    if (need.length) zipParts.push_back(need);  // not the first, which asks the size alone
                    page.sizes[need.path] = disk.byPath.at(need.path).size();
                    page.parts[need.path][need.offset] = disk.byPath.at(need.path).substr(need.offset, need.length);
                    break;
            }
        }
    };
    // As the page asks: the files and zips, and once they are in, what lines look up.
    for (int round = 0; round < 20; ++round) {
        workspace.Load({"game/qova"});
        workspace.FindGameFolder(std::nullopt);
        std::vector<FileNeed> needs = page.TakeNeeds();
        if (needs.empty()) {
            workspace.LookUpGameFiles();
            needs = page.TakeNeeds();
        }
        if (needs.empty()) break;
        answer(needs);
    }
    EXPECT_EQ(Findings(workspace), expected);
    // The tail, then the directory, which starts before the tail does.
    ASSERT_GE(zipParts.size(), 2u);
    EXPECT_EQ(zipParts[0].offset + zipParts[0].length, zip.size());
    EXPECT_LT(zipParts[1].offset, zipParts[0].offset);
    // A picture: where its entry is, and the entry's local header asked for and read.
    ASSERT_TRUE(workspace.Work("game/qova/mod.qova"));
    const Workspace::Picture picture = workspace.PictureOf(0);
    ASSERT_EQ(picture.state, Workspace::Picture::State::Found);
    std::string header;
    std::uint64_t size = 0, start = 0;
    EXPECT_FALSE(page.ReadPart("game/mods/QOVA v1.zip", picture.place.entry.localHeaderOffset, 64, header, size));
    answer(page.TakeNeeds());
    ASSERT_TRUE(page.ReadPart("game/mods/QOVA v1.zip", picture.place.entry.localHeaderOffset, 64, header, size));
    EXPECT_TRUE(ZipDataStart(header, start));
    EXPECT_EQ(start, 30u + names[0].size());
}

TEST(Workspace, PartsOfAFileAreAskedForAndFound) {
    MemoryFileSystem files = OutOfOrder();
    files.folders = {"z"};
    files.sizes["z/big.zip"] = 1000;
    files.parts["z/big.zip"][900] = std::string(100, 'x');
    std::string bytes;
    std::uint64_t size = 0;
    EXPECT_TRUE(files.ReadPart("z/big.zip", 950, 20, bytes, size));
    EXPECT_EQ(bytes, std::string(20, 'x'));
    EXPECT_EQ(size, 1000u);
    EXPECT_FALSE(files.ReadPart("z/big.zip", 10, 20, bytes, size));
    const std::vector<FileNeed> needs = files.TakeNeeds();
    ASSERT_EQ(needs.size(), 1u);
    EXPECT_EQ(needs[0].kind, FileNeed::Kind::Part);
    EXPECT_EQ(needs[0].offset, 10u);
    EXPECT_EQ(needs[0].length, 20u);
    EXPECT_TRUE(files.TakeNeeds().empty());
    // A file listed without its size: any part is asked for, the size with it.
    files.sizes["z/small.zip"] = std::nullopt;
    EXPECT_FALSE(files.ReadPart("z/small.zip", 0, 0, bytes, size));
    const std::vector<FileNeed> sizeNeeds = files.TakeNeeds();
    ASSERT_EQ(sizeNeeds.size(), 1u);
    EXPECT_EQ(sizeNeeds[0].kind, FileNeed::Kind::Part);
    EXPECT_EQ(sizeNeeds[0].path, "z/small.zip");
    files.sizes["z/small.zip"] = 40;
    EXPECT_TRUE(files.ReadPart("z/small.zip", 0, 0, bytes, size));
    EXPECT_EQ(size, 40u);
}

// What the page shows of its working file: filter, find, stepping, summary.
TEST(Workspace, TheWorkingFilesFilterFindStepsAndSummary) {
    MemoryFileSystem files = OutOfOrder();
    Workspace workspace(files);
    ASSERT_EQ(workspace.OpenFile("defs.qova", "fuel,263,1600\nfule,1\nfuel,264,1600\nitem,Sword,603,\nfuel,265,1600\n"),
              DefinitionDocument::Opened::Text);
    Workspace::Checking checking(workspace, false);
    while (!checking.Step(2)) {}
    const FileSummary summary = workspace.Summary(false);
    EXPECT_EQ(summary.lines, 5u);
    EXPECT_EQ(summary.errors, 1u);
    EXPECT_EQ(summary.warnings, 1u);
    EXPECT_EQ(summary.text, "defs.qova: 5 lines, code page 936 (GBK); 1 error, 1 warning, 0 notes");
    EXPECT_EQ(workspace.Summary(true).text, u8"defs.qova：5 行，GBK（代码页 936）；1 个错误，1 个警告，0 条提示");
    // Stepping from finding to finding, round the end both ways, and from no line.
    EXPECT_EQ(workspace.NextFinding(1, true), 3u);
    EXPECT_EQ(workspace.NextFinding(3, true), 1u);
    EXPECT_EQ(workspace.NextFinding(1, false), 3u);
    EXPECT_EQ(workspace.NextFinding(std::size_t(-1), true), 1u);
    EXPECT_EQ(workspace.NextFinding(std::size_t(-1), false), 3u);
    // Find: letters in any case, after the line given.
    EXPECT_EQ(workspace.Find("FUEL,26", 0, true), 2u);
    EXPECT_EQ(workspace.Find("fuel,26", 0, false), 4u);
    EXPECT_EQ(workspace.Find("nowhere", 0, true), std::nullopt);
    // The filter: lines with findings only, then a text as well; steps go through the lines shown.
    workspace.Filter("", true);
    EXPECT_EQ(workspace.ShownCount(), 2u);
    EXPECT_EQ(workspace.ShownLine(1), 3u);
    EXPECT_EQ(workspace.PlaceOf(3), 1u);
    EXPECT_EQ(workspace.PlaceOf(2), std::nullopt);
    EXPECT_EQ(workspace.Step(1, true), 3u);
    EXPECT_EQ(workspace.Step(2, true), 3u);   // a hidden line: the next shown
    EXPECT_EQ(workspace.Step(2, false), 1u);
    workspace.Filter("SWORD", true);
    EXPECT_EQ(workspace.ShownCount(), 1u);
    // An edit: its line has no findings until the next check, and the filter follows.
    Unrepresentable bad;
    ASSERT_TRUE(workspace.Replace(3, "item,Sword,603,sword", bad));
    EXPECT_EQ(workspace.ShownCount(), 0u);
    EXPECT_EQ(workspace.Summary(false).warnings, 0u);
    workspace.Filter("", false);
    EXPECT_EQ(workspace.ShownCount(), 5u);
    // Undo brings the line back; a new file is one more step.
    ASSERT_TRUE(workspace.Undo());
    workspace.NewFile();
    EXPECT_EQ(workspace.Document().Size(), 0u);
    EXPECT_EQ(workspace.Summary(false).text, "new file: 0 lines, code page 936 (GBK); 0 errors, 0 warnings, 0 notes");
    ASSERT_TRUE(workspace.Undo());
    EXPECT_EQ(workspace.Document().Size(), 5u);
}

// An opened file counts the other .qova files of its folder.
TEST(Workspace, AnOpenedFileIsCheckedWithItsFolder) {
    MemoryFileSystem files = ThreeFiles();
    Workspace workspace(files);
    ASSERT_EQ(workspace.OpenFile("mod/b-tools.qova", files.byPath["mod/b-tools.qova"]), DefinitionDocument::Opened::Text);
    Workspace::Checking checking(workspace, false);
    while (!checking.Step(1000)) {}
    EXPECT_TRUE(workspace.FindingsOf(0).empty());  // RUBY is defined in a-materials.qova
    ASSERT_EQ(workspace.FindingsOf(1).size(), 1u);  // JADE nowhere
    EXPECT_EQ(workspace.FindingsOf(1)[0].column, 38u);
}

}  // namespace

namespace {

// An edit while the page's check is under way: the check begins again, and its findings are the edit's.
TEST(Workspace, AnEditDuringACheckIsInItsFindings) {
    MemoryFileSystem files = OutOfOrder();
    Workspace workspace(files);
    ASSERT_EQ(workspace.OpenFile("defs.qova", "fuel,263,1600\nfule,1\nfuel,264,1600\n"), DefinitionDocument::Opened::Text);
    workspace.BeginCheck(false);
    EXPECT_FALSE(workspace.ContinueCheck(1));
    Unrepresentable bad;
    ASSERT_TRUE(workspace.Replace(1, "fuel,265,1600", bad));
    ASSERT_TRUE(workspace.Insert(0, "fule,2", bad));
    while (!workspace.ContinueCheck(1)) {}
    EXPECT_FALSE(workspace.FindingsOf(0).empty());
    EXPECT_TRUE(workspace.FindingsOf(2).empty());
    EXPECT_EQ(workspace.Summary(false).errors, 1u);
}

}  // namespace

namespace {

std::string ProbeSaid(const std::vector<Workspace::ProbeFinding>& found) {
    std::string said;
    for (const Workspace::ProbeFinding& probe : found)
        said += std::to_string(probe.field) + " " + SpecOf(probe.finding.rule).name + "; ";
    return said;
}

// A line typed into the boxes, checked as it would stand in the file: in place of the line it was
// loaded from, or after the last; nothing changes.
TEST(Workspace, ALineTypedIsCheckedAsItWouldStandInTheFile) {
    MemoryFileSystem files = ThreeFiles();
    Workspace workspace(files);
    ASSERT_EQ(workspace.OpenFile("mod/b-tools.qova", files.byPath["mod/b-tools.qova"]), DefinitionDocument::Opened::Text);
    workspace.BeginCheck(false);
    while (!workspace.ContinueCheck(1000)) {}
    std::vector<Workspace::ProbeFinding> found;
    Unrepresentable bad;
    // In place of line 1, its own ID is no second definition; after the last, it is.
    ASSERT_TRUE(workspace.Probe(0, "tool,Ruby Pick,601,ruby_pick,pickax,RUBI", false, found, bad));
    EXPECT_EQ(ProbeSaid(found), "4 not-a-choice; 5 no-tool-material; ");
    EXPECT_NE(found[1].finding.text.find("did you mean RUBY?"), std::string::npos) << found[1].finding.text;
    ASSERT_TRUE(workspace.Probe(std::nullopt, "tool,Ruby Pick,601,ruby_pick,pickaxe,RUBY", false, found, bad));
    EXPECT_EQ(ProbeSaid(found), "2 id-defined-twice; ");
    EXPECT_NE(found[0].finding.text.find("first at mod/b-tools.qova:1"), std::string::npos) << found[0].finding.text;
    ASSERT_TRUE(workspace.Probe(std::nullopt, "item,,", false, found, bad));
    EXPECT_EQ(ProbeSaid(found), "0 value-count; ");
    EXPECT_EQ(workspace.Document().Size(), 2u);
    EXPECT_EQ(workspace.Rechecked(), 0u);
}

// A file saved with carriage returns alone as its line ends is one line to the game; split there, it is
// its lines again, in one edit that undoes. Those line ends are never a form the file takes.
TEST(Workspace, CarriageReturnsAloneAreSplitInOneEditAndNeverAForm) {
    MemoryFileSystem files = OutOfOrder();
    Workspace workspace(files);
    ASSERT_EQ(workspace.OpenFile("cr.qova", "fuel,263,1600\rfuel,264,1600\rfule,1\r"), DefinitionDocument::Opened::Text);
    workspace.BeginCheck(false);
    while (!workspace.ContinueCheck(1000)) {}
    EXPECT_EQ(workspace.Summary(false).carriageReturnLines, 1u);
    EXPECT_EQ(workspace.SplitAtCarriageReturns(), 1u);  // one line, into three
    EXPECT_EQ(workspace.Document().Size(), 3u);
    EXPECT_EQ(workspace.Summary(false).carriageReturnLines, 0u);
    EXPECT_EQ(workspace.Summary(false).errors, 1u);  // fule, now a line of its own
    std::string saved;
    SaveProblem problem;
    ASSERT_TRUE(workspace.Document().Save(std::nullopt, std::nullopt, saved, problem));
    EXPECT_EQ(saved, "fuel,263,1600\r\nfuel,264,1600\r\nfule,1\r\n");
    EXPECT_EQ(workspace.SplitAtCarriageReturns(), 0u);  // nothing more to split: no edit
    ASSERT_TRUE(workspace.Undo());
    ASSERT_TRUE(workspace.Document().Save(std::nullopt, std::nullopt, saved, problem));
    EXPECT_EQ(saved, "fuel,263,1600\rfuel,264,1600\rfule,1\r");
    // Asked for, carriage returns alone are refused, and nothing changes.
    EXPECT_FALSE(workspace.ChangeForm(std::nullopt, LineEnds::Cr, problem));
    EXPECT_TRUE(problem.loneCarriageReturns);
    problem = {};
    EXPECT_FALSE(workspace.Document().Save(std::nullopt, LineEnds::Cr, saved, problem));
    EXPECT_TRUE(problem.loneCarriageReturns);
    EXPECT_EQ(workspace.Document().Form().lineEnds, LineEnds::CrLf);
}

// A new file has no name to point at: a second definition names the first by its line.
TEST(Workspace, ANewFilesSecondDefinitionNamesItsLine) {
    MemoryFileSystem files = OutOfOrder();
    Workspace workspace(files);
    workspace.NewFile();
    Unrepresentable bad;
    ASSERT_TRUE(workspace.Insert(0, "item,a,4000,a", bad));
    ASSERT_TRUE(workspace.Insert(1, "item,b,4000,b", bad));
    workspace.NameWorking("-");
    workspace.BeginCheck(false);
    while (!workspace.ContinueCheck(1000)) {}
    ASSERT_EQ(workspace.FindingsOf(1).size(), 1u);
    EXPECT_NE(workspace.FindingsOf(1)[0].text.find("first at line 1"), std::string::npos) << workspace.FindingsOf(1)[0].text;
}

}  // namespace
