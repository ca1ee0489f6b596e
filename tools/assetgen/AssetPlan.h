#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the generator makes: every file of the default set, under the names
// the program looks for ('/' separators, relative to the program folder).
namespace assetgen {

// One stimulus kind's numbered frame files Grafik/<folder>/1.png .. count.png.
struct SpriteKind {
    QString folder;            // below "Grafik/"
    int count;
    QSize size;                // pixel size of every frame
    double scale;              // the program's drawing scale for this kind
    bool animated;             // frames form an animation, not a set of pictures
    bool mainThread;           // drawn with fonts: only on the main thread
    QImage (*draw)(int frame, int count);
};

const std::vector<SpriteKind>& spriteKinds();

// "Grafik/hgr01.jpg" .. "Grafik/hgr72.jpg".
QString backgroundPath(int number);

inline const char* const kChimePath = "Sound/welldone.mp3";
inline const char* const kBuzzPath = "Sound/error.mp3";

// One file to write. `run` writes it to the given absolute path and returns
// an empty string, or a description of what went wrong.
struct Job {
    QString relPath;
    bool mainThread = false;
    QSize expectedSize;        // for pictures; invalid for sounds
    std::function<QString(const QString& path)> run;
};

// Every job of the set; with `only` non-empty, just the jobs whose relative
// path starts with one of its entries (for example "Grafik/Hummel/").
std::vector<Job> buildJobs(const QStringList& only = {});

// Checks that every job's file exists below `root` and is what it should be
// (pictures of the expected size, sounds that start with an MPEG frame or
// an ID3 tag). Returns one line per problem; empty when all is well.
QStringList checkComplete(const QString& root, const std::vector<Job>& jobs);

} // namespace assetgen
