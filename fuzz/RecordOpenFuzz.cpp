// Opens arbitrary bytes as the record file, for reading only and then for
// writing, and reads whatever is let through. Besides crashes, sanitizer
// reports and hangs (every query has its budget) it checks that a file
// opened for reading, or refused as not ours, is left byte for byte.
#include "record/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "record open: %s\n", what);
        std::abort();
    }
}

// In memory where there is such a file system: the writable open syncs.
std::string Folder()
{
    std::error_code ec;
    const fs::path where = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string name = (where / "record-open-fuzz-XXXXXX").string();
    Check(mkdtemp(name.data()) != nullptr, "no folder for the file");
    static std::string made;
    made = name;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(made, ignored);
    });
    return name;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Read(RecordStore& store)
{
    const std::vector<RunSummary> runs = store.ListRuns();
    for (size_t i = 0; i < runs.size() && i < 4; ++i)
        store.LoadRun(runs[i].Id);
    size_t visited = 0;
    store.ForEachRun([&](const RunRecord&) { ++visited; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = Folder();
    const std::string path = folder + "/Protokoll.sqlite";
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        fs::remove_all(e.path());
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary).write(input.data(), std::streamsize(input.size()));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);  // as the program makes it

    StoreReport report;
    if (auto store = RecordStore::OpenReadOnly(path, report))
        Read(*store);
    Check(Bytes(path) == input, "a file opened for reading was changed");

    if (auto store = RecordStore::Open(path, report)) {
        Read(*store);
    } else if (report.What == StoreReport::Kind::Foreign || report.What == StoreReport::Kind::NewerVersion) {
        Check(Bytes(path) == input, "a file refused was changed");
    }
    return 0;
}
