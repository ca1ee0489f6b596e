#pragma once

#include "engine/SkImage.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Decoding of the background JPEG files, in small pieces that a caller can
// space out. The file's bytes reach the decoder 4 KB at a time and the
// finishing pass (scaling, opaque pixels) runs over bands of rows; before
// every piece `turn` is asked, which may wait as long as it likes and
// returns false to give the decode up. A piece is short (about a tenth of a
// millisecond) and touches little memory. Any thread.
//
// A file that ends before its picture does counts as broken (the decoder
// would make up the missing rows). A decode given up prints nothing; the
// JPEG decoder's own messages about a broken file still reach stderr.
namespace BackgroundDecoder {

// Called before each piece; false abandons the decode.
using Turn = std::function<bool()>;

// Rows of one band of the finishing pass.
constexpr int BandRows = 16;

struct Decoded {
    ISkImage image;          // null: not decoded
    bool abandoned = false;  // null because `turn` said no, not because the pixels are broken
    QImage memory;           // without a picture: the memory it would have been made in
};

// The output size of the JPEG decoder at 1/`scale`.
QSize ReducedSize(QSize file, int scale);

// The largest reduction (1/8, 1/4, 1/2, none) whose output still covers
// `need` in both directions. With `exactAspect` only reductions that divide
// the file's size, so the output keeps the file's aspect exactly.
int ReductionFor(QSize file, QSize need, bool exactAspect);

// The file at `path` decoded at 1/`scale` in bitmap form (no alpha), in one
// go; null when its pixels do not decode.
QImage DecodeReduced(const QString& path, QSize file, int scale);

// The picture at exactly `target`, opaque: decoded at the smallest reduction
// that is still at least that large, the rest scaled with linear filtering.
// `file` is the size its header gives. `spare`, when it holds a picture of
// the size and depth needed that nothing else shares, is written over
// instead of taking fresh memory; so is `scratch` for the decoded picture
// before it is scaled, which is left there for the next decode.
Decoded DecodeAt(const QString& path, QSize file, QSize target, const Turn& turn, QImage spare = QImage(),
                 QImage* scratch = nullptr);

}  // namespace BackgroundDecoder
