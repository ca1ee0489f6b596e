#include "assets/BackgroundDecoder.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr qint64 kPieceBytes = 4096;  // what the JPEG decoder asks for at a time
constexpr int kOpaqueRows = 64;       // rows per piece of the pass that marks pixels opaque

// A reader of the JPEG handler alone: nothing is guessed from the content,
// and a picture keeps the pixel size and orientation of its file.
void configure(QImageReader& reader)
{
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
}

// A file's bytes from memory, handed out at most 4 KB per read, each read
// after the turn agreed; once it refused, every read fails.
class PacedBytes : public QIODevice {
public:
    PacedBytes(QByteArray bytes, const BackgroundDecoder::Turn& turn) : m_bytes(std::move(bytes)), m_turn(turn) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool Abandoned() const { return m_abandoned; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_abandoned || (m_turn && !m_turn())) {
            m_abandoned = true;
            return -1;
        }
        const qint64 n = std::min({maxSize, kPieceBytes, m_bytes.size() - pos()});
        if (n <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    const BackgroundDecoder::Turn& m_turn;
    bool m_abandoned = false;
};

// `spare` as a picture of `size` in `format`, when it has that size and
// depth and shares its pixels with nothing; otherwise null.
QImage reuse(QImage& spare, QSize size, QImage::Format format)
{
    if (spare.isNull() || spare.size() != size || spare.depth() != 32 || !spare.isDetached())
        return {};
    QImage out = std::move(spare);
    spare = QImage();
    out.reinterpretAsFormat(format);
    return out;
}

}  // namespace

namespace BackgroundDecoder {

QSize ReducedSize(QSize file, int scale)
{
    return QSize((file.width() + scale - 1) / scale, (file.height() + scale - 1) / scale);
}

int ReductionFor(QSize file, QSize need, bool exactAspect)
{
    for (int scale : {8, 4, 2}) {
        if (exactAspect && (file.width() % scale != 0 || file.height() % scale != 0))
            continue;
        const QSize out = ReducedSize(file, scale);
        if (out.width() >= need.width() && out.height() >= need.height())
            return scale;
    }
    return 1;
}

QImage DecodeReduced(const QString& path, QSize file, int scale)
{
    QImageReader reader(path, "jpeg");
    configure(reader);
    if (scale > 1)
        reader.setScaledSize(ReducedSize(file, scale));  // the decoder's own reduced transform
    QImage image;
    try {
        if (!reader.read(&image))
            return {};
        if (image.format() != QImage::Format_RGB32)
            image.convertTo(QImage::Format_RGB32);
    } catch (const std::bad_alloc&) {
        return {};  // too large for memory: counts as broken
    }
    return image;
}

Decoded DecodeAt(const QString& path, QSize file, QSize target, const Turn& turn, QImage spare, QImage* scratch)
{
    const int scale = ReductionFor(file, target, false);
    const QSize decodedSize = scale > 1 ? ReducedSize(file, scale) : file;
    const bool scaled = decodedSize != target;
    QImage decoded;
    QImage out;
    // No picture: the memory handed in or taken goes back with the result.
    const auto none = [&](bool abandoned) {
        Decoded result{nullptr, abandoned, QImage()};
        for (QImage* memory : {&spare, &out, scaled ? nullptr : &decoded})
            if (memory && result.memory.isNull() && !memory->isNull())
                result.memory = std::move(*memory);
        if (scratch && scaled && !decoded.isNull())
            *scratch = std::move(decoded);
        return result;
    };
    try {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return none(false);
        PacedBytes bytes(in.readAll(), turn);
        in.close();
        bytes.open(QIODevice::ReadOnly | QIODevice::Unbuffered);

        QImageReader reader(&bytes, "jpeg");
        configure(reader);
        if (scale > 1)
            reader.setScaledSize(decodedSize);
        // Read into the spare when no scaling follows, else into the scratch:
        // the reader writes over a picture of the size and format it makes.
        decoded = !scaled ? reuse(spare, target, QImage::Format_RGB32)
                  : scratch ? reuse(*scratch, decodedSize, QImage::Format_RGB32)
                            : QImage();
        const bool read = reader.read(&decoded);
        if (bytes.Abandoned())
            return none(true);
        if (!read || decoded.isNull() || decoded.size() != decodedSize)
            return none(false);
        if (decoded.format() != QImage::Format_RGB32)
            decoded.convertTo(QImage::Format_RGB32);

        if (!scaled) {
            // Its own alpha bytes set, it is already the premultiplied picture.
            for (int top = 0; top < target.height(); top += kOpaqueRows) {
                if (turn && !turn())
                    return none(true);
                for (int y = top; y < std::min(top + kOpaqueRows, target.height()); ++y) {
                    auto* row = reinterpret_cast<quint32*>(decoded.scanLine(y));
                    for (int x = 0; x < target.width(); ++x)
                        row[x] |= 0xFF000000u;
                }
            }
            out = std::move(decoded);
            out.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        } else {
            out = reuse(spare, target, QImage::Format_ARGB32_Premultiplied);
            if (out.isNull())
                out = QImage(target, QImage::Format_ARGB32_Premultiplied);
            if (out.isNull())
                return none(false);
            // Band by band, each band exactly as the whole picture drawn
            // stretched would come out there.
            const QRectF whole(0, 0, target.width(), target.height());
            for (int top = 0; top < target.height(); top += BandRows) {
                if (turn && !turn())
                    return none(true);
                QPainter painter(&out);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.setClipRect(0, top, target.width(), BandRows);
                painter.drawImage(whole, decoded);
            }
            if (scratch)
                *scratch = std::move(decoded);
        }
        return {SkImage::MakeOpaque(std::move(out)), false, QImage()};
    } catch (const std::bad_alloc&) {
        return none(false);  // too large for memory: counts as broken
    }
}

}  // namespace BackgroundDecoder
