#include "alertness/SdlSoundCues.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_thread.h>
#include <SDL_mixer.h>

#include <utility>

namespace {

// Every cue plays on this one channel, so halting it stops whatever plays.
constexpr int CueChannel = 0;

constexpr int SampleRate = 44100;   // Hz
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;  // about 23 ms at 44.1 kHz

} // namespace

SdlSoundCues::SdlSoundCues(DataFolders Folders, bool StartHeld)
    : m_folders(std::move(Folders)), m_held(StartHeld)
{
    m_worker = std::thread([this] { Run(); });
}

SdlSoundCues::~SdlSoundCues()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    m_worker.join();
}

void SdlSoundCues::PlaySoundEffect(const QString& FileName)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(FileName);
        m_workerIdle = false;
    }
    m_wake.notify_one();
}

void SdlSoundCues::Release()
{
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_wake.notify_all();
}

void SdlSoundCues::WaitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_workerIdle && m_queue.empty(); });
}

void SdlSoundCues::Run()
{
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_held || m_stopping; });
        if (m_stopping)
            return;
    }
    const bool haveDevice = OpenDevice();

    for (;;) {
        std::deque<QString> waiting;
        {
            std::unique_lock lock(m_mutex);
            if (m_queue.empty()) {
                m_workerIdle = true;
                m_idle.notify_all();
            }
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                break;
            waiting.swap(m_queue);
            m_workerIdle = false;
        }
        // Each of these would cut off the one before it at once: only the
        // newest that plays is started, so none of the older ones sounds.
        if (haveDevice) {
            for (auto name = waiting.crbegin(); name != waiting.crend(); ++name)
                if (Play(*name))
                    break;
        }
    }

    if (haveDevice)
        CloseDevice();
    // SDL keeps per-thread data (its error text) that it frees by itself only
    // on threads it created.
    SDL_TLSCleanup();
}

bool SdlSoundCues::OpenDevice()
{
    // Without this, SDL's first subsystem installs handlers for SIGINT and
    // SIGTERM that only queue an event nobody reads, and the process would
    // no longer end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Without MP3 support the device still opens; the cues then fail to decode.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, OutputChannels, BufferFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SdlSoundCues::CloseDevice()
{
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : std::as_const(m_chunks))
        Mix_FreeChunk(chunk);
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundCues::Play(const QString& FileName)
{
    const QString path = m_folders.Sound(FileName);
    if (path.isEmpty())
        return false;

    Mix_Chunk* chunk = m_chunks.value(path, nullptr);
    if (!chunk) {
        // Decode before touching the channel: a damaged file must not stop the cue that plays.
        chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
        if (!chunk)
            return false;
        m_chunks.insert(path, chunk);
    }

    Mix_HaltChannel(CueChannel);
    Mix_PlayChannel(CueChannel, chunk, 0);
    return true;
}
