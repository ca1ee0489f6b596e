#pragma once

#include "engine/FrameLists.h"

#include <QImage>
#include <QRect>
#include <QSize>

// The two small pictures of the settings panel: which picture each box shows
// and where inside the box it is drawn. Works on the pictures already in
// memory; nothing here touches a run.
class SettingsPreview {
public:
    // The background entry `comboIndex` of the chooser; none when the index
    // is outside the list or the entry holds no picture.
    static ISkImage BackgroundPicture(const FrameLists& lists, int comboIndex);

    // The first frame of the stimulus kind `kind` as stored on disk (its base
    // leftward list, base colours); none for a kind outside the table or an
    // empty list.
    static ISkImage SpritePicture(const FrameLists& lists, int kind);

    // What a box shows of `image`: an opaque picture's own pixels (shared,
    // never written), else a copy in straight colour; a null QImage when
    // there is nothing to show.
    static QImage BoxPicture(const ISkImage& image);

    // Where a picture of size `picture` is drawn in a box of size `box`, in
    // box pixels: centred, aspect kept, shrunk only when it is wider or
    // higher than the box, never enlarged. Sizes are truncated to whole
    // pixels and the offsets are (box - picture) div 2. Empty for an empty
    // picture.
    static QRect FitRect(QSize box, QSize picture);
};
