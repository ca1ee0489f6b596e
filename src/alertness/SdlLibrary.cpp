/*
 * Opens the two sound libraries on the first request and fills a table of function pointers that
 * later requests share. A failed attempt is remembered as well and not repeated.
 */
#include "alertness/SdlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace {

// The libraries by their run-time names (their ABI versions).
constexpr const char* SdlName = "libSDL2-2.0.so.0";
constexpr const char* MixerName = "libSDL2_mixer-2.0.so.0";

// F is deduced from the table's field, so the cast gives each pointer its declared signature.
template <typename F>
bool Find(void* library, const char* name, F& into)
{
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

std::optional<SdlLibrary> Load()
{
    // RTLD_NOW resolves symbols here, so an unusable library fails now and not at a later call.
    void* sdl = dlopen(SdlName, RTLD_NOW | RTLD_LOCAL);
    void* mixer = sdl ? dlopen(MixerName, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!mixer)
        return std::nullopt;
    SdlLibrary l{};
    // Stops at the first missing function; the partly filled table is then dropped.
    const bool all = Find(sdl, "SDL_SetHint", l.SetHint) && Find(sdl, "SDL_InitSubSystem", l.InitSubSystem) &&
                     Find(sdl, "SDL_QuitSubSystem", l.QuitSubSystem) && Find(sdl, "SDL_TLSCleanup", l.TLSCleanup) &&
                     Find(mixer, "Mix_Init", l.Init) && Find(mixer, "Mix_Quit", l.Quit) &&
                     Find(mixer, "Mix_OpenAudio", l.OpenAudio) && Find(mixer, "Mix_CloseAudio", l.CloseAudio) &&
                     Find(mixer, "Mix_LoadWAV", l.LoadWAV) && Find(mixer, "Mix_FreeChunk", l.FreeChunk) &&
                     Find(mixer, "Mix_PlayChannel", l.PlayChannel) &&
                     Find(mixer, "Mix_HaltChannel", l.HaltChannel) && Find(mixer, "Mix_Playing", l.Playing);
    if (!all)
        return std::nullopt;
    return l;
}

}  // namespace

const SdlLibrary* SdlLibrary::Get()
{
    // Initialising a local static is thread-safe and happens once, so the returned pointer stays
    // the same.
    static const std::optional<SdlLibrary> library = Load();
    return library ? &*library : nullptr;
}
