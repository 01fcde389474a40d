// Times zentavo-line --batch on a generated file of a million mixed rows, in
// UTF-8 and in code page 936, against awk doing the plainest tab-to-comma job
// on the same file, and reports wall time and peak memory as ratios.
//   batch_benchmark ZENTAVO-LINE [ROWS] [WORK-DIR]
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "KindCatalogue.h"
#include "Measure.h"

using bench::Best;
using bench::Measure;
using bench::Run;
using bench::WriteFile;

namespace {

// Plain literals are code page 936 here; u8 literals stay UTF-8.
const char* const kValues[] = {u8"钻石", "264", "Ruby Block of the Nether", "3.0", u8"红宝石块", "ruby_block_nether", "-1", "",
                               u8"物品/方块", "1600", "w=280 s=287", "0.5"};

std::string MakeRows(long rows) {
    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * 56);
    for (long row = 0; row < rows; ++row) {
        const KindSpec& kind = KindCatalogue[row % kKindCount];
        text += kind.keyword;
        for (int slot = 0; slot < kind.slotCount; ++slot) {
            text += '\t';
            text += kValues[(row + slot * 7) % (sizeof kValues / sizeof kValues[0])];
        }
        text += '\n';
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: batch_benchmark ZENTAVO-LINE [ROWS] [WORK-DIR]\n");
        return 2;
    }
    const std::string program = argv[1];
    const long rows = argc > 2 ? std::atol(argv[2]) : 1000000;
    // A folder of its own: the checker reads the .qova files beside the one it is given.
    std::string dir = std::string(argc > 3 ? argv[3] : "/tmp") + "/zentavo-bench-XXXXXX";
    if (!mkdtemp(dir.data())) return 2;
    const std::string utf8Path = dir + "/zentavo-bench-utf8.tsv", gbkPath = dir + "/zentavo-bench-gbk.tsv";
    const std::string outPath = dir + "/zentavo-bench.out", filePath = dir + "/zentavo-bench.qova";

    const std::string utf8 = MakeRows(rows);
    if (!WriteFile(utf8Path, utf8)) return 2;
    Run convert = Measure({"sh", "-c", "iconv -f UTF-8 -t GBK"}, utf8Path, gbkPath);
    if (convert.status != 0) return 2;
    std::printf("%ld rows, %.1f MB of UTF-8\n", rows, utf8.size() / 1e6);

    const std::vector<std::string> awk = {"awk", "-F\t", "-v", "OFS=,", "{$1=$1; print}"};
    for (const auto& [name, path, extra] : {std::tuple<const char*, std::string, std::vector<std::string>>{
                                                "UTF-8", utf8Path, {}},
                                            {"GBK", gbkPath, {"--encoding", "gbk"}}}) {
        FILE* input = std::fopen(path.c_str(), "rb");
        std::fseek(input, 0, SEEK_END);
        const double inputKiB = std::ftell(input) / 1024.0;
        std::fclose(input);
        const Run plain = Best(awk, path, outPath);
        std::printf("%-5s awk %.2f s, %ld KiB peak\n", name, plain.seconds, plain.peakKiB);
        // To standard output (read twice: checked, then written) and into a file with -o (one pass).
        for (const bool intoFile : {false, true}) {
            std::vector<std::string> command = {program};
            command.insert(command.end(), extra.begin(), extra.end());
            command.insert(command.end(), {"--batch", "-"});
            if (intoFile) command.insert(command.end(), {"-o", filePath});
            const Run line = Best(command, path, outPath);
            std::printf("%-5s zentavo-line --batch%s %.2f s, %ld KiB peak (status %d): %.2fx awk's time, %.2fx the input's size\n",
                        name, intoFile ? " -o" : "   ", line.seconds, line.peakKiB, line.status,
                        line.seconds / plain.seconds, line.peakKiB / inputKiB);
        }
    }
    std::remove(utf8Path.c_str());
    std::remove(gbkPath.c_str());
    std::remove(outPath.c_str());
    std::remove(filePath.c_str());
    rmdir(dir.c_str());
    return 0;
}
