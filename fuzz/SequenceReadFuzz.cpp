// Reads arbitrary bytes as a sequence, writes the entries found and reads
// the written bytes again: they must give the same entries, without a type
// error. Names read from JSON are well-formed UTF-8, so the writer keeps
// them exactly.
#include "profiles/SequenceFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "sequence round trip: %s\n", what);
        std::abort();
    }
}

// One write holds one duration for every entry, so the entries are written
// in runs of equal duration and each run is checked on its own.
void CheckRun(const std::vector<TPlaylistItem>& items, size_t begin, size_t end)
{
    std::vector<std::string> names;
    for (size_t i = begin; i < end; ++i)
        names.push_back(items[i].FileName);
    const int32_t duration = items[begin].Duration;
    const SequenceRead again = SequenceFormat::Read(SequenceFormat::Write(names, duration));
    Check(!again.TypeError, "written sequence has a type error");
    Check(again.Items.size() == names.size(), "number of entries");
    for (size_t i = 0; i < names.size(); ++i) {
        Check(again.Items[i].FileName == names[i], "file name");
        Check(again.Items[i].Duration == duration, "duration");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(SequenceFormat::MaxFileBytes))
        return 0;  // refused unread by the program
    const SequenceRead read = SequenceFormat::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<TPlaylistItem>& items = read.Items;
    size_t begin = 0;
    for (size_t i = 1; i <= items.size(); ++i) {
        if (i == items.size() || items[i].Duration != items[begin].Duration) {
            CheckRun(items, begin, i);
            begin = i;
        }
    }

    // The writer must give valid JSON for any bytes, also malformed UTF-8:
    // the input itself, as one name, must come back as one entry.
    const std::string name(reinterpret_cast<const char*>(data), size);
    const SequenceRead raw = SequenceFormat::Read(SequenceFormat::Write({name}, 7));
    Check(!raw.TypeError && raw.Items.size() == 1 && raw.Items[0].Duration == 7, "raw name does not read back");
    return 0;
}
