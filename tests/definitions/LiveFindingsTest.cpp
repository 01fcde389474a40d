/*
 * Puts the same files and edits into a LiveFindings and into a plain model, and after each step
 * compares every line's findings with those of a check of the model done from nothing. Two tests
 * do this with seeded random lines; the third counts how many lines an edit makes LiveFindings
 * check again. Both sides must get the same files in the same order, since an edit names its file
 * by number alone. The first files are added before Start, and findings are read only after it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LiveFindings.h"

namespace {

// Plain literals are code page 936 here; u8 literals stay UTF-8.

// Lines that define and name each other, in both encodings, and lines that are wrong.
const std::vector<std::string> kPool = {
    "tool material,RUBY,2,500,7.0,3,10",
    "tool material,JADE,2,500,7.0,3,10",
    "tool,红宝石镐,4001,pick,pickaxe,RUBY",
    u8"tool,红宝石镐,4001,pick,pickaxe,JADE",
    "tool,Jade Axe,4002,axe,hatchet,JADE",
    "armor material,HANFU,33,3,8,6,3,10",
    "armor,a,4003,i,helm,HANFU,hanfu",
    "block,Ruby Block,600,rock,3.0,5.0,0.5,ruby_block,,",
    "block,Other Block,600,rock,3.0,5.0,0.5,other,,",
    "block,b,0600,rock,3,5,0.5,t,,",
    "item,Ruby,600,ruby",
    "item,Gem,4004,gem",
    "item,Gem Again,4004,gem",
    "furnace,熔炉,601,10.0,true,true,a,b,c,d",
    u8"furnace,熔炉,602,10.0,true,true,a,b,c,d",
    "furnace fuel,熔炉,263,1600",
    "furnace recipe,熔炉,600,4000,1,0.7",
    "crafting,红宝石镐,264,pickaxe",
    "crafting,Jade Axe,264,hatchet",
    "bno,600,红宝石",
    "ino,4004,宝石",
    "ito,4010,x",
    "bto,601,t",
    "fule,1",
    "fuel,263,1600",
    "fuel,263，1600",
    "",
    "block,b,5,0,5.0,0.5,t,,",
    u8"item,钻石,4005,diamond",
    u8"item,Épée,4006,e",
    "item,\xB6\xFF,4007,broken",
    // Names that nothing defines, said with the nearest that something does; IDs that nothing holds.
    "tool,Rubi Pick,4008,p,pickaxe,RUBI",
    "tool,Jade Ax,4011,j,hatchet,RUBY",
    "tool material,RUBI,2,500,7.0,3,10",
    "armor,b,4009,i,helm,HANFO,h",
    "furnace fuel,熔护,263,1600",
    "worldgen,4004,5,60,10,8,0",
    "smelting,600,4004,1,0.7",
    "loot add,dungeonchest,264,1,3,0",
    "item,Neg,-4,n",
};

// Every line gets its own line end, the last one too, so the text has as many lines as the vector
// has entries: {"a", ""} gives "a\n\n", and an empty vector gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The three vectors run in parallel: entry f of each belongs to file f, which is also the number
// LiveFindings knows the file by. Whoever adds a file must push to all three and call AddFile in
// the same step, or the comparison looks at different files.
struct Model {
    std::vector<std::string> names;
    std::vector<LiveFindings::FileForm> forms;
    std::vector<std::vector<std::string>> files;
};

// What a whole check of the files says of every line.
std::vector<std::vector<std::vector<Finding>>> WholeCheck(const Model& model) {
    // Both vectors get their full size before the loop, because pointers keeps the addresses of
    // elements of texts, and a vector that grew would move them.
    std::vector<std::string> bytes(model.files.size());
    std::vector<DecodedText> texts(model.files.size());
    std::vector<const DecodedText*> pointers;
    std::vector<std::vector<std::vector<Finding>>> found(model.files.size());
    for (std::size_t f = 0; f < model.files.size(); ++f) {
        bytes[f] = Joined(model.files[f]);
        // A UTF-16 file is not built as UTF-16 bytes. The text is set to the pool's lines as they
        // stand and only labelled Utf16LE, so DecodeText is passed by and the mark is just a flag.
        if (model.forms[f].utf16) {
            texts[f].text = bytes[f];
            texts[f].encoding = Encoding::Utf16LE;
            texts[f].byteOrderMark = model.forms[f].mark;
        } else {
            // Here the mark is real bytes in front of the first line, put there before decoding so
            // that DecodeText meets it as it would in a file.
            if (model.forms[f].mark) bytes[f] = "\xEF\xBB\xBF" + bytes[f];
            DecodeText(bytes[f], std::nullopt, texts[f]);
        }
        pointers.push_back(&texts[f]);
        // Every line starts with an empty list, so a line the callback is not called for counts as
        // one without findings.
        found[f].resize(model.files[f].size());
    }
    CheckDefinitionTexts(pointers, model.names, false, [&](std::size_t f, FileLine& line) {
        found[f][line.number - 1] = line.findings;
    });
    return found;
}

// A failed ASSERT leaves this function only, not the test that called it. The callers therefore
// ask HasFatalFailure after each comparison and stop at the first step that differs.
void ExpectSame(const LiveFindings& live, const Model& model, const std::string& step) {
    const auto whole = WholeCheck(model);
    ASSERT_EQ(live.Files(), model.files.size());
    for (std::size_t f = 0; f < model.files.size(); ++f) {
        ASSERT_EQ(live.Lines(f), model.files[f].size()) << step;
        for (std::size_t k = 0; k < model.files[f].size(); ++k) {
            const auto& mine = live.FindingsOf(f, k);
            const auto& theirs = whole[f][k];
            // The assertion below ends the function, so the whole state is printed before it:
            // every line of every file, with the live findings as L[...] and the whole check's as
            // W[...].
            if (mine.size() != theirs.size()) {
                for (std::size_t g = 0; g < model.files.size(); ++g) {
                    std::printf("file %zu (mark %d utf16 %d):\n", g, model.forms[g].mark, model.forms[g].utf16);
                    for (std::size_t j = 0; j < model.files[g].size(); ++j) {
                        std::printf("  %zu: %s |", j + 1, model.files[g][j].c_str());
                        for (auto& x : live.FindingsOf(g, j)) std::printf(" L[%s]", x.text.c_str());
                        for (auto& x : whole[g][j]) std::printf(" W[%s]", x.text.c_str());
                        std::printf("\n");
                    }
                }
            }
            // The counts must agree before the loop below, which uses one index for both lists.
            ASSERT_EQ(mine.size(), theirs.size()) << step << ": file " << f << " line " << k + 1 << ": " << model.files[f][k];
            for (std::size_t n = 0; n < mine.size(); ++n) {
                EXPECT_EQ(mine[n].text, theirs[n].text) << step << ": file " << f << " line " << k + 1;
                EXPECT_EQ(mine[n].column, theirs[n].column) << step;
                EXPECT_EQ(mine[n].severity, theirs[n].severity) << step;
            }
        }
    }
}

// The property everything rests on: after any edit, the findings are a whole check's of the files.
TEST(LiveFindings, AfterEveryEditTheFindingsAreAWholeChecks) {
    // mt19937 gives the same numbers for a seed on every platform, and pick takes a plain
    // remainder of them, so the seed and edit in a failure's message are enough to play it again.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        // Gives 0 to n - 1. n must not be 0, which is why the calls whose range may be empty add
        // 1.
        const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
        Model model;
        LiveFindings live(false);
        const std::size_t fileCount = 1 + pick(3);
        for (std::size_t f = 0; f < fileCount; ++f) {
            model.names.push_back("f" + std::to_string(f) + ".qova");
            model.forms.push_back({false, pick(6) == 0});
            // From 0 to 11 lines, so empty files occur. Lines are drawn with repeats, which makes
            // double definitions common within a file and across files.
            std::vector<std::string> lines(pick(12));
            for (std::string& line : lines) line = kPool[pick(kPool.size())];
            model.files.push_back(lines);
            live.AddFile(model.names.back(), model.forms.back(), lines);
        }
        live.Start();
        ExpectSame(live, model, "start, seed " + std::to_string(seed));
        if (HasFatalFailure()) return;
        std::size_t files = fileCount;
        for (int edit = 0; edit < 60; ++edit) {
            if (pick(25) == 0) {
                // A file added later (an editor opens one from elsewhere).
                model.names.push_back("late" + std::to_string(files) + ".qova");
                model.forms.push_back({});
                std::vector<std::string> lines(pick(6));
                for (std::string& line : lines) line = kPool[pick(kPool.size())];
                model.files.push_back(lines);
                // This comes after Start and no second Start follows: the new file must be
                // checked, and the other files' findings brought up to date, by AddFile itself.
                live.AddFile(model.names.back(), model.forms.back(), lines);
                ++files;
                ExpectSame(live, model, "a file added, seed " + std::to_string(seed));
                if (HasFatalFailure()) return;
                continue;
            }
            const std::size_t f = pick(files);
            auto& lines = model.files[f];
            // The place may be one past the last line, which appends. The number removed is kept
            // within the file: with 5 lines and at = 4, min(3, 1) + 1 = 2 leaves 0 or 1, and with
            // at = 5 nothing can be removed.
            const std::size_t at = pick(lines.size() + 1);
            const std::size_t removed = pick(std::min<std::size_t>(3, lines.size() - at) + 1);
            // Up to two new lines. With none removed and none added the edit is empty, and must
            // leave the findings as they are.
            std::vector<std::string> added(pick(3));
            for (std::string& line : added) line = kPool[pick(kPool.size())];
            std::string step = "seed " + std::to_string(seed) + " edit " + std::to_string(edit);
            if (pick(10) == 0) {
                // The whole file anew, in another form.
                model.forms[f] = {pick(4) == 0, pick(3) == 0};
                // The number of lines stays and their content is drawn again. The splice drawn
                // above is not used in this branch.
                for (std::string& line : lines) line = kPool[pick(kPool.size())];
                live.Replace(f, model.forms[f], lines);
                step += " (the whole file)";
            } else {
                // The model does what Splice is asked to do: take out the removed lines first,
                // then put the added ones in at the same place.
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at),
                            lines.begin() + static_cast<std::ptrdiff_t>(at + removed));
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
                live.Splice(f, at, removed, added);
            }
            ExpectSame(live, model, step);
            if (HasFatalFailure()) return;
        }
    }
}

// With many names defined (an index finds the nearest of them), a definition that comes or goes changes
// the names other lines are told they meant, exactly as a whole check tells them.
TEST(LiveFindings, TheNearestOfManyNamesFollowsEveryEdit) {
    const auto material = [](int n) { return "tool material,MAT" + std::to_string(n) + ",2,500,7.0,3,10"; };
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
        const auto line = [&]() -> std::string {
            // Numbers run to 119 while the definitions at the start stop at 99, so some uses begin
            // with no material of their own number, and an edit may define it later.
            const int n = static_cast<int>(pick(120));
            switch (pick(4)) {
                case 0: return material(n);
                // For n = 12 this names MAT129, one digit away from MAT12. A small n can hit a
                // real name: n = 1 gives MAT19, which may well be defined.
                case 1: return "tool,T,700,t,pickaxe,MAT" + std::to_string(n) + "9";  // one digit too many
                case 2: return "tool,T,701,t,pickaxe,mat" + std::to_string(n);       // other capitals
                default: return "tool,T,702,t,pickaxe,MXT" + std::to_string(n);
            }
        };
        Model model;
        LiveFindings live(false);
        std::vector<std::string> definitions;
        // Steps of 1 or 2 leave gaps, so between 50 and 100 materials are defined and the nearest
        // name is often that of another number.
        for (int n = 0; n < 100; n += 1 + static_cast<int>(pick(2))) definitions.push_back(material(n));
        std::vector<std::string> uses(20);
        for (std::string& use : uses) use = line();
        // File 0 starts with definitions alone and file 1 mostly with uses. The edits below draw
        // from both kinds for either file, so they mix as the test goes on.
        for (const auto& lines : {definitions, uses}) {
            model.names.push_back("f" + std::to_string(model.files.size()) + ".qova");
            model.forms.push_back({});
            model.files.push_back(lines);
            live.AddFile(model.names.back(), model.forms.back(), lines);
        }
        live.Start();
        ExpectSame(live, model, "start, seed " + std::to_string(seed));
        if (HasFatalFailure()) return;
        for (int edit = 0; edit < 40; ++edit) {
            const std::size_t f = pick(2);
            auto& lines = model.files[f];
            const std::size_t at = pick(lines.size() + 1);
            const std::size_t removed = pick(std::min<std::size_t>(2, lines.size() - at) + 1);
            std::vector<std::string> added(pick(3));
            for (std::string& text : added) text = line();
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.begin() + static_cast<std::ptrdiff_t>(at + removed));
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
            live.Splice(f, at, removed, added);
            ExpectSame(live, model, "seed " + std::to_string(seed) + " edit " + std::to_string(edit));
            if (HasFatalFailure()) return;
        }
    }
}

// In a workspace of 100,000 lines, an edit checks again what it can change, and no more.
TEST(LiveFindings, TheRecheckIsSmall) {
    LiveFindings live(false);
    constexpr int kFiles = 10, kLines = 10000;
    for (int f = 0; f < kFiles; ++f) {
        std::vector<std::string> lines;
        for (int k = 0; k < kLines; ++k) {
            // n is unique over all files, and so is the ID 10000 + n. Each tenth line of file f is
            // a tool of MATf, which makes 1,000 uses of each material.
            const int n = f * kLines + k;
            if (k % 10 == 0) lines.push_back("tool,Pick" + std::to_string(n) + "," + std::to_string(10000 + n) + ",t,pickaxe,MAT" + std::to_string(f));
            else lines.push_back("item,Item" + std::to_string(n) + "," + std::to_string(10000 + n) + ",t");
        }
        // The ten materials follow file 0's other lines, so MATm is at index kLines + m. Files 1
        // to 9 name materials that another file defines.
        if (f == 0)
            for (int m = 0; m < kFiles; ++m) lines.push_back("tool material,MAT" + std::to_string(m) + ",2,500,7.0,3,10");
        live.AddFile("f" + std::to_string(f) + ".qova", {}, lines);
    }
    live.Start();
    // Start checks each line once: 10 * 10,000 lines and the 10 materials, 100,010 in all.
    EXPECT_EQ(live.Rechecked(), std::size_t{kFiles * kLines + kFiles});
    // A value that nothing else names: the line alone (and its neighbours' nothing).
    live.Splice(5, 123, 1, {"item,Item50123,99999,other"});
    // The count is that of the latest edit and not a running total, which would already be above
    // 100,000.
    EXPECT_LT(live.Rechecked(), 100u);
    EXPECT_TRUE(live.FindingsOf(5, 123).empty());
    // A rename of a material: the definition and the lines that name either name, and no others.
    live.Splice(0, kLines + 3, 1, {"tool material,RENAMED,2,500,7.0,3,10"});
    // Exactly 1,001: the changed definition and the 1,000 tools of file 3 that name MAT3.
    EXPECT_EQ(live.Rechecked(), std::size_t{1 + kLines / 10});
    EXPECT_FALSE(live.FindingsOf(3, 0).empty());  // MAT3's tools name what no line defines now
    // A line put in above a first definition: the second definitions that name its place are said anew.
    live.Splice(1, 0, 0, {"item,Twice,10005,t"});
    EXPECT_LT(live.Rechecked(), 100u);
    ASSERT_EQ(live.FindingsOf(1, 0).size(), 1u);
    EXPECT_NE(live.FindingsOf(1, 0)[0].text.find("first at f0.qova:6"), std::string::npos);
}

}  // namespace
