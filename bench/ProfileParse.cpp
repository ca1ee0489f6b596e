// Reading profiles and sequences of 1x, 4x and 16x as many members, in the
// same run: the time per member must stay flat (a linear reader), which the
// "per_member" counter and the fitted complexity show. The largest size is
// about the 1 MB a crafted profile of 88 000 keys has; files that large are
// refused before they are read (ProfileFormat::MaxFileBytes), so this
// measures the reader alone.

#include "profiles/ProfileFormat.h"
#include "profiles/SequenceFormat.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kBase = 5500;  // x16: 88 000 members

// A profile object of `members` keys, each "k<n>":<n>, then the real members.
std::string profileOf(int members)
{
    std::string text = "\xEF\xBB\xBF{";
    for (int k = 0; k < members; ++k)
        text += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
    text += "\"speed\":7}";
    return text;
}

// A sequence of `entries` elements.
std::string sequenceOf(int entries)
{
    std::vector<std::string> files;
    for (int k = 0; k < entries; ++k)
        files.push_back("Profil" + std::to_string(k) + ".json");
    return SequenceFormat::Write(files, 20);
}

// Reads `text` of `members` members with `read` for every iteration.
template <typename Read>
void measure(benchmark::State& state, const std::string& text, int members, Read read)
{
    for (auto _ : state) {
        auto result = read(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(members);
    state.counters["bytes"] = double(text.size());
    state.counters["per_member"] =
        benchmark::Counter(double(members), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProfileRead(benchmark::State& state)
{
    const int members = kBase * int(state.range(0));
    measure(state, profileOf(members), members, [](const std::string& t) { return ProfileFormat::Read(t); });
}

void BM_SequenceRead(benchmark::State& state)
{
    const int entries = kBase / 2 * int(state.range(0));
    measure(state, sequenceOf(entries), entries, [](const std::string& t) { return SequenceFormat::Read(t); });
}

}  // namespace

BENCHMARK(BM_ProfileRead)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SequenceRead)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
