#include "alertness/SdlSoundCues.h"

#include <QFile>
#include <QFileInfo>

#include "alertness/SdlLibrary.h"

#include <utility>

namespace {

// Every cue plays on this one channel, so halting it stops whatever plays.
constexpr int CueChannel = 0;

constexpr int SampleRate = 44100;   // Hz
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;  // about 23 ms at 44.1 kHz

} // namespace

SdlSoundCues::SdlSoundCues(DataFolders Folders, bool StartHeld, std::chrono::milliseconds IdleClose)
    : m_folders(std::move(Folders)), m_idleClose(IdleClose), m_held(StartHeld)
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

void SdlSoundCues::Prepare()
{
    {
        std::lock_guard lock(m_mutex);
        m_prepare = true;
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
    m_idle.wait(lock, [this] { return m_workerIdle && m_queue.empty() && !m_prepare; });
}

void SdlSoundCues::WaitUntilClosed()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_deviceOpen; });
}

void SdlSoundCues::Run()
{
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_held || m_stopping; });
        if (m_stopping)
            return;
    }
    bool haveDevice = false;
    auto lastSound = std::chrono::steady_clock::now();  // the last cue started, or the device prepared

    for (;;) {
        std::deque<QString> waiting;
        {
            std::unique_lock lock(m_mutex);
            const auto asked = [this] { return m_stopping || !m_queue.empty() || m_prepare; };
            if (!asked()) {
                m_workerIdle = true;
                m_idle.notify_all();
            }
            if (!haveDevice) {
                m_wake.wait(lock, asked);
            } else if (!m_wake.wait_until(lock, lastSound + m_idleClose, asked)) {
                // Quiet for a while: the device goes, unless a cue still plays.
                lock.unlock();
                if (m_sdl->Playing(-1) > 0) {
                    lastSound = std::chrono::steady_clock::now();
                    continue;
                }
                CloseDevice();
                haveDevice = false;
                lock.lock();
                m_deviceOpen = false;
                m_idle.notify_all();
                continue;
            }
            if (m_stopping)
                break;
            waiting.swap(m_queue);
            m_prepare = false;
        }
        if (!haveDevice) {
            haveDevice = OpenDevice();
            std::lock_guard lock(m_mutex);
            m_deviceOpen = haveDevice;
        }
        lastSound = std::chrono::steady_clock::now();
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
    {
        std::lock_guard lock(m_mutex);
        m_deviceOpen = false;
    }
    m_idle.notify_all();
    // SDL keeps per-thread data (its error text) that it frees by itself only
    // on threads it created.
    if (m_sdl)
        m_sdl->TLSCleanup();
}

bool SdlSoundCues::OpenDevice()
{
    m_sdl = SdlLibrary::Get();
    if (!m_sdl)
        return false;
    // Without this, SDL's first subsystem installs handlers for SIGINT and
    // SIGTERM that only queue an event nobody reads, and the process would
    // no longer end on them.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Without MP3 support the device still opens; the cues then fail to decode.
    m_sdl->Init(MIX_INIT_MP3);
    if (m_sdl->OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, OutputChannels, BufferFrames) != 0) {
        m_sdl->Quit();
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SdlSoundCues::CloseDevice()
{
    m_sdl->HaltChannel(-1);
    for (Mix_Chunk* chunk : std::as_const(m_chunks))
        m_sdl->FreeChunk(chunk);
    m_chunks.clear();
    m_sdl->CloseAudio();
    m_sdl->Quit();
    m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundCues::Play(const QString& FileName)
{
    const QString path = m_folders.Sound(FileName);
    if (path.isEmpty())
        return false;

    Mix_Chunk* chunk = m_chunks.value(path, nullptr);
    if (!chunk) {
        // Decode before touching the channel: a damaged file must not stop the cue that plays.
        chunk = m_sdl->LoadWAV(QFile::encodeName(path).constData());
        if (!chunk)
            return false;
        m_chunks.insert(path, chunk);
    }

    m_sdl->HaltChannel(CueChannel);
    m_sdl->PlayChannel(CueChannel, chunk, 0);
    return true;
}
