// The composer against the least any composer must do: copy the same bytes
// once. Both run in one process so that their ratio is comparable.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DefinitionLine.h"

namespace {

constexpr std::size_t kValueBytes = 1 << 20;

std::vector<std::string> NineValues() {
    std::vector<std::string> values;
    for (int k = 0; k < 9; ++k) values.emplace_back(kValueBytes, static_cast<char>('a' + k));
    return values;
}

void BM_ComposeBlockLine(benchmark::State& state) {
    const std::vector<std::string> values = NineValues();
    SlotValues slots{};
    for (int k = 0; k < 9; ++k) slots[k] = values[k];
    for (auto _ : state) {
        auto line = ComposeDefinitionLine(EntryKind::Block, slots);
        benchmark::DoNotOptimize(line->data());
    }
    state.SetBytesProcessed(state.iterations() * 9 * kValueBytes);
}

void BM_CopyBaseline(benchmark::State& state) {
    const std::vector<std::string> values = NineValues();
    for (auto _ : state) {
        std::unique_ptr<char[]> copy(new char[9 * kValueBytes]);  // left uninitialised, as a copy needs
        char* out = copy.get();
        for (const std::string& v : values) {
            std::memcpy(out, v.data(), v.size());
            out += v.size();
        }
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetBytesProcessed(state.iterations() * 9 * kValueBytes);
}

}  // namespace

BENCHMARK(BM_ComposeBlockLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMillisecond);
