#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// SDL2 and SDL2_mixer, loaded when the sound cues first need them rather
// than with the program: together they bring some 45 libraries, which would
// otherwise be mapped and relocated before the window can appear. Loaded
// once and kept for the process's life (SDL is never unloaded).
struct SdlLibrary {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_TLSCleanup) TLSCleanup;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;

    // The libraries, loaded by the first call (from any thread, which then
    // waits for the loading, a few milliseconds); nullptr when either of
    // them or one of its functions is missing.
    static const SdlLibrary* Get();
};
