// Reads arbitrary bytes as a profile. Besides crashes and sanitizer reports
// it checks that what was read, written back, reads the same again.
#include "profiles/ProfileFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Aborting makes the fuzzer keep the input as a crash, and unlike an assert it also works in
// builds with NDEBUG.
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "profile round trip: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(ProfileFormat::MaxFileBytes))
        return 0;  // refused unread by the program
    const std::optional<ProfileRead> read =
        ProfileFormat::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read)
        return 0;

    // A field the input did not give keeps the default of ProfileSettings, so the whole set can be
    // written: an input with only a speed of 13 gives 13 and defaults elsewhere. The defaults must
    // therefore survive the round trip too.
    ProfileSettings s;
    s.background_index = read->background_index.value_or(s.background_index);
    s.sprite_index = read->sprite_index.value_or(s.sprite_index);
    s.speed = read->speed.value_or(s.speed);
    s.count = read->count.value_or(s.count);
    s.showtime = read->showtime.value_or(s.showtime);
    s.direction_index = read->direction_index.value_or(s.direction_index);
    s.variance_index = read->variance_index.value_or(s.variance_index);
    s.alertness_index = read->alertness_index.value_or(s.alertness_index);
    // Taken over without a fallback, unlike the fields above: whatever Read left in these two is
    // what must come back.
    s.verfolger = read->verfolger;
    s.show_timer = read->show_timer;

    const std::optional<ProfileRead> again = ProfileFormat::Read(ProfileFormat::Write(s));
    // Has to come first, as the checks below dereference the result.
    Check(again.has_value(), "written profile does not read");
    // An empty optional equals no value, so a field the writer leaves out fails here just as a
    // changed one does.
    Check(again->background_index == s.background_index, "background_index");
    Check(again->sprite_index == s.sprite_index, "sprite_index");
    Check(again->speed == s.speed, "speed");
    Check(again->count == s.count, "count");
    Check(again->showtime == s.showtime, "showtime");
    Check(again->direction_index == s.direction_index, "direction_index");
    Check(again->variance_index == s.variance_index, "variance_index");
    Check(again->alertness_index == s.alertness_index, "alertness_index");
    Check(again->verfolger == s.verfolger, "verfolger");
    Check(again->show_timer == s.show_timer, "show_timer");
    return 0;
}
