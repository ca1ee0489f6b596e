#pragma once

#include "engine/FrameLists.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The decoding of the program's picture files (see ResourceLoader for the
// files and what is made of them), on worker threads while the caller goes
// on: begun at construction, or, deferred, when the caller says so. The lists are handed over complete by Finish;
// meanwhile First gives the picture a list will begin with, decoding just
// the files it needs. The calls come from one thread at a time (the thread
// that made the loading may hand it over, as a thread's result).
class DataFolders;

class FrameLoading {
public:
    // Finds the files through `folders` and starts decoding them. `threadCount` 0 uses every core the
    // process may run on, 1 decodes on the calling thread only (in Finish or
    // First); the caller's thread counts as one. With `withBackgrounds` the
    // 72 background slots are decoded too. `deferred`: no worker starts
    // before StartWorkers; until then only First and Finish decode, on the
    // calling thread.
    FrameLoading(const DataFolders& folders, int threadCount, bool withBackgrounds, bool deferred = false);
    // Takes no further files and waits for the ones being decoded.
    ~FrameLoading();
    FrameLoading(const FrameLoading&) = delete;
    FrameLoading& operator=(const FrameLoading&) = delete;

    // The first entry `pick` chooses of the finished lists (`pick` is shown
    // a FrameLists and returns one of its lists, or nullptr); nullptr when
    // that list will be empty. Waits only for the files of that list up to
    // the first one that decodes, decoding them here if no worker has begun.
    ISkImage First(const std::function<const ImageList*(const FrameLists&)>& pick);

    // Starts the workers of a deferred loading, in the idle class (they run
    // only on cores nothing else wants); as many as `threadCount` says, the
    // calling thread not counted, since it takes no part until Finish. Only
    // the first call of a deferred loading does anything.
    void StartWorkers();

    // Every file decoded (Finish would not wait).
    bool Done() const;

    // Decodes what is left on this thread too, waits for the workers and
    // replaces `lists` with the pictures in load order, and `backgroundItems`
    // (when given and with backgrounds) with the chooser items. Only the
    // first call hands anything over.
    void Finish(FrameLists& lists, QStringList* backgroundItems = nullptr);

private:
    struct State;
    std::unique_ptr<State> m;
};
