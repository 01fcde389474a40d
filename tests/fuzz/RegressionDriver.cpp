// Runs a fuzz target's function on every file of the folders given, once
// each, without libFuzzer: the inputs that once failed (and the seeds) stay
// checked in the quick loop. A property that breaks aborts, naming nothing
// but the file, which this prints first.
//   TARGET_regressions FOLDER...
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::size_t inputs = 0;
    for (int k = 1; k < argc; ++k) {
        if (!std::filesystem::is_directory(argv[k])) continue;
        for (const auto& entry : std::filesystem::directory_iterator(argv[k])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::printf("%s\n", entry.path().c_str());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    std::printf("%zu inputs, every property held\n", inputs);
    return inputs > 0 ? 0 : 1;
}
