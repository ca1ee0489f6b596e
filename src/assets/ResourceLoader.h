#pragma once

#include "engine/FrameLists.h"

#include <QString>
#include <QStringList>

// Reads the pictures of the program from the folder "Grafik" below the
// program folder and fills the frame lists: every picture decoded at once.
//
// Backgrounds: Grafik/hgr01.jpg .. Grafik/hgr72.jpg, always 72 entries; a
// missing or undecodable file, or one whose header declares more than the
// background limit (PictureLimits.h), gets an 800 x 600 silver (192, 192, 192)
// substitute and the chooser item "Hintergrund N (fehlt)" instead of
// "Hintergrund N". Backgrounds carry no half-size levels (they are drawn
// near their own size).
//
// Frames: numbered PNG files per kind in their folder, each with an optional
// fallback name, appended in ascending number; a missing or undecodable file
// leaves no entry, and so does one above the frame limit (PictureLimits.h).
// A file that is there but gives no picture is named on stderr. Rightward lists are mirrors (or the very same images for
// kinds that are not mirrored), colour lists channel swaps of the file's
// picture. Frames carry half-size levels, as they are drawn at small scales.
//
// Files are decoded on several threads; the lists come out in the same order
// whatever the thread count. FrameLoading does the work; these wait for it.
class DataFolders;

class ResourceLoader {
public:
    static constexpr int BackgroundCount = 72;
    static constexpr int SubstituteWidth = 800;
    static constexpr int SubstituteHeight = 600;

    // Replaces the contents of `lists` and `backgroundItems` (one item per
    // background slot, item k for BackgroundImages entry k). The files are
    // found through `folders`.
    // `threadCount` 0 uses every core it may run on, 1 decodes on the calling
    // thread only.
    static void LoadResources(const DataFolders& folders, FrameLists& lists, QStringList& backgroundItems,
                              int threadCount = 0);

    // The frame files alone, the same way; `lists.BackgroundImages` stays
    // empty (the backgrounds are a BackgroundStore's, decoded when shown).
    static void LoadFrames(const DataFolders& folders, FrameLists& lists, int threadCount = 0);

    // The cores this process may run on.
    static int UsableCores();
};
