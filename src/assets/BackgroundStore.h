// Pictures: the backgrounds and the stimulus frames read from the picture folder and decoded off the frame path.
#pragma once

#include "assets/DecodeWorkers.h"
#include "engine/IBackgrounds.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class DataFolders;
class ICanvasSize;

// A background's preview decoded before the store is made (see
// BackgroundStore::DecodeEarlyPreview).
struct EarlyPreview {
    QString path;
    QSize size;  // the file's, from its header
    QSize bound;
    ISkImage picture;
};

// The 72 background slots, Grafik/hgr01.jpg .. Grafik/hgr72.jpg, decoded
// only when they are shown.
//
// Made at start-up from the files' headers alone: a slot whose file is
// missing or whose header does not read as a picture of a size within the
// background limit (PictureLimits.h) is missing from the start ("Hintergrund
// N (fehlt)", the 800 x 600 silver substitute). A slot whose pixels turn out
// not to decode becomes missing when that is found, and `OnMissing` tells
// the chooser. In the installed layout a slot's file in the user's folder
// that does not read or decode counts as absent: the installed file of that
// number takes its place under the same item text. Every file passed over
// that way, or left out, is named in one line on stderr.
//
// Pictures are held at the size they are drawn: for a run at the tile size
// of the canvas height (linear filter), for the preview at the smallest
// reduced decode that still covers the preview. Only a few are held: the
// chosen slot, during a run also the slots before and after it (the arrow
// keys step to them, wrapping) and one named ahead (the next sequence
// entry's) with its neighbours, and one preview. Run pictures are decoded on
// worker threads ahead of need, in small pieces that keep out of the way of
// the frames (FrameBegins); a frame that needs a picture that is not ready
// waits for it (or decodes it itself), so the chosen picture is always the
// one drawn. Pictures let go are handed to the workers, which reuse their
// memory for the next decode of that size or free it, so a frame never
// waits for a large picture to be freed.
//
// Everything but the decoding runs on the thread that made the store (the
// main thread); finished decodes are taken over there.
class BackgroundStore : public IBackgrounds {
public:
    static constexpr int SlotCount = 72;
    static constexpr int SubstituteWidth = 800;
    static constexpr int SubstituteHeight = 600;
    // Longest a worker is held back by a frame before it does a piece anyway.
    static constexpr std::chrono::milliseconds MaxHold = DecodeWorkers::MaxHold;

    // Reads the headers of the slots' files, each found through `folders`.
    // `canvas` gives the drawn height and must outlive the store.
    // `workerCount` 0 picks one per spare core (at least one, at most two).
    BackgroundStore(const DataFolders& folders, const ICanvasSize& canvas, int workerCount = 0);
    // Waits for the decodes under way; queued ones are dropped.
    ~BackgroundStore() override;

    BackgroundStore(const BackgroundStore&) = delete;
    BackgroundStore& operator=(const BackgroundStore&) = delete;

    // The file name of slot `index` (0-based) in the data folders, like
    // "Grafik/hgr05.jpg" for index 4.
    static QString SlotName(int index);
    // The silver substitute at `size`.
    static ISkImage Substitute(QSize size = QSize(SubstituteWidth, SubstituteHeight));

    int Count() const override { return SlotCount; }
    QSize PictureSize(int index) const override;
    ISkImage Drawn(int index, QSize drawn) override;

    // The name of background `number` (from 1), language-free as the record
    // keeps it: "Hintergrund N", or "Hintergrund N (fehlt)" when missing.
    static QString Name(int number, bool missing);
    // A language-free name as shown, in the program's language (context
    // "Backgrounds"); any other text unchanged.
    static QString ShownName(const QString& name);

    // The language-free name of slot `index`; empty outside the slots.
    QString ItemText(int index) const;
    QStringList ItemTexts() const;
    // The chooser items: the slots' names in the program's language.
    QString ShownItemText(int index) const { return ShownName(ItemText(index)); }
    QStringList ShownItemTexts() const;
    bool IsMissing(int index) const;

    // Slot `index` is the chosen one: its run picture is prepared at the
    // canvas's drawn size, with `withNeighbours` (during a run) also the
    // pictures of the slots before and after it and of the one named ahead.
    // Run pictures of every other slot are let go. An index outside the
    // slots lets go of all of them.
    void Choose(int index, bool withNeighbours);

    // Slot `index` is likely to be chosen next: during a run its run picture
    // and those of its neighbours are prepared as well, after the chosen
    // slot's, and held until another slot is named ahead or the run ends (a
    // Choose without neighbours). An index outside the slots names none.
    void PrepareAhead(int index);
    int Ahead() const { return m_ahead; }

    // A frame is being made, until the matching FrameEnds (frames may nest):
    // the workers keep out of its way (DecodeWorkers::FrameBegins).
    void FrameBegins() { m_workers.FrameBegins(); }
    void FrameEnds() { m_workers.FrameEnds(); }

    // The picture for the preview of slot `index`, made now when it is not
    // held: the file's aspect, at least as large as a box of `bound` shows
    // it (never larger than the file). Null outside the slots.
    ISkImage Preview(int index, QSize bound);

    // A preview decoded before the store is made, on any thread: that of the
    // first file of slot `index` in `folders` whose header fits, for `bound`
    // as Preview makes it. Empty when that file does not read.
    static EarlyPreview DecodeEarlyPreview(const DataFolders& folders, int index, QSize bound);
    // Holds `early` as slot `index`'s preview when it was made from the
    // slot's file as the store found it; otherwise lets it go.
    void AdoptPreview(int index, EarlyPreview early);

    // Called on the main thread when a slot is found broken while decoding,
    // after its item text has become the "(fehlt)" one.
    std::function<void(int index)> OnMissing;

    // Takes over the decodes finished on the workers. Also posted to the
    // main thread's event loop whenever one finishes.
    void Collect();

    // --- state, for tests and benchmarks --------------------------------------
    // Decoded pictures held by the slots (run and preview pictures; the
    // shared substitute not counted).
    int HeldCount() const;
    // The run picture of slot `index` is held at the canvas's drawn size now.
    bool IsPrepared(int index) const;
    // How often a frame had to wait for a picture or make it itself.
    int FrameWaits() const { return m_frameWaits; }
    // Longest a frame waits for a decode under way before it makes the
    // picture itself (DecodeWorkers::MaxWait unless set). A test on a machine
    // that other programs keep busy, where the idle-class workers get few
    // turns, lets the frame wait as long as the decode takes.
    void SetLongestWait(std::chrono::milliseconds longest) { m_longestWait = longest; }
    // Blocks until the workers have nothing left to do (they are not held
    // back meanwhile), then collects.
    void WaitUntilIdle();
    // What the workers have done so far.
    using WorkerCounts = DecodeWorkers::Counts;
    WorkerCounts Counts() const { return m_workers.Done(); }

private:
    struct Slot {
        QString path;       // empty once missing
        QStringList candidates;  // the slot's files in the folders after `path`, in their order
        QSize size;         // from the header; the substitute's when missing
        bool missing = true;
        ISkImage run;       // at runSize
        QSize runSize;
        QSize pendingSize;  // a worker job for this size is queued or under way
        uint64_t pendingJob = 0;  // that job's number
        ISkImage preview;   // for previewBound
        QSize previewBound;
    };

    bool inRange(int index) const { return index >= 0 && index < SlotCount; }
    QSize runTarget(const Slot& slot) const;
    std::vector<int> wanted() const;
    void requestWanted();
    void applyResult(DecodeWorkers::Result&& result);
    // The slot's next candidate file whose header reads takes the place of
    // `path`; false (and missing) when none is left. Files passed over are
    // named on stderr.
    bool takeNextFile(Slot& slot);
    // The slot's file does not decode: the next candidate, or missing.
    void markMissing(int index);
    ISkImage substituteAt(QSize size);

    const ICanvasSize& m_canvas;
    std::vector<Slot> m_slots;
    int m_current = -1;
    bool m_withNeighbours = false;
    int m_previewIndex = -1;
    int m_ahead = -1;
    int m_frameWaits = 0;
    std::chrono::milliseconds m_longestWait = DecodeWorkers::MaxWait;
    uint64_t m_nextJob = 0;
    ISkImage m_substituteRun;      // the substitute at the last drawn size asked for
    ISkImage m_substitutePreview;  // the substitute at its own size

    QObject m_context;        // lives on the main thread; finished decodes are posted to it
    DecodeWorkers m_workers;  // stopped first, before what it posts to goes
};
