// Draws the program's icon from its logo: a scalable SVG and PNGs of the
// usual sizes, in the layout of an icon theme.
//
//   siravel_icongen <folder> <name>
//     <folder>/scalable/apps/<name>.svg
//     <folder>/<N>x<N>/apps/<name>.png   for N = 16 ... 512
//
// Exits non-zero when a file could not be written.

#include "window/Logo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cstdio>

namespace {

// The SVG's own user units; its width and height say the same in pixels.
constexpr int kSvgSide = 256;
constexpr int kPngSides[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

bool MakeFolder(const QString& path)
{
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "siravel_icongen: cannot create %s\n", qPrintable(path));
    return false;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    std::fprintf(stderr, "siravel_icongen: cannot write %s\n", qPrintable(path));
    return false;
}

QByteArray Svg()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kSvgSide, kSvgSide));
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setTitle(QStringLiteral("Siravel 4"));
    svg.setDescription(QStringLiteral("Stimuli drifting across a sky"));
    {
        QPainter p(&svg);
        PaintLogo(p, kSvgSide, kSvgSide, false);
    }
    // Qt states the size in millimetres; icon themes expect pixels.
    QString text = QString::fromUtf8(buffer.data());
    text.replace(QRegularExpression(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"")),
                 QStringLiteral("<svg width=\"%1\" height=\"%1\"").arg(kSvgSide));
    return text.toUtf8();
}

QByteArray Png(int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        PaintLogo(p, side, side, false);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: siravel_icongen <folder> <name>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    const QString scalable = folder + QStringLiteral("/scalable/apps");
    ok = MakeFolder(scalable) && WriteFile(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"), Svg()) && ok;
    for (int side : kPngSides) {
        const QString dir = folder + QStringLiteral("/%1x%1/apps").arg(side);
        ok = MakeFolder(dir) && WriteFile(dir + QLatin1Char('/') + name + QStringLiteral(".png"), Png(side)) && ok;
    }
    return ok ? 0 : 1;
}
