#include "assets/BackgroundDecoder.h"

#include "assets/PictureLimits.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace {

constexpr qint64 kPieceBytes = 4096;  // what the JPEG decoder asks for at a time
constexpr int kOpaqueRows = 64;       // rows per piece of the pass that marks pixels opaque

// The JPEG decoder's own messages on stderr are left out on a thread while
// it gives up a decode on purpose: fed no more bytes, the decoder takes the
// picture for damaged and says so ("Corrupt JPEG data: premature end of data
// segment"), which is not true. Its other messages pass.
thread_local bool t_givingUp = false;
QtMessageHandler g_passOn = nullptr;

void quietWhileGivingUp(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (t_givingUp && context.category && std::strcmp(context.category, "qt.gui.imageio.jpeg") == 0)
        return;
    if (g_passOn)
        g_passOn(type, context, text);
}

void installQuietHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { g_passOn = qInstallMessageHandler(quietWhileGivingUp); });
}

// A reader of the JPEG handler alone: nothing is guessed from the content,
// a picture keeps the pixel size and orientation of its file, and no
// picture larger than a background may be is made (a backstop: the header
// was checked before).
void configure(QImageReader& reader)
{
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(PictureLimits::AllocationLimitMiB(PictureLimits::Use::Background));
}

// A file's bytes from memory, handed out at most 4 KB per read, each read
// after the turn agreed; once it refused, every read fails. A read at the
// end means the decoder wanted more than the file holds: it is truncated.
class PacedBytes : public QIODevice {
public:
    PacedBytes(QByteArray bytes, const BackgroundDecoder::Turn& turn) : m_bytes(std::move(bytes)), m_turn(turn) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool Abandoned() const { return m_abandoned; }
    bool Truncated() const { return m_truncated; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_abandoned || (m_turn && !m_turn())) {
            m_abandoned = true;
            t_givingUp = true;
            return -1;
        }
        const qint64 n = std::min({maxSize, kPieceBytes, m_bytes.size() - pos()});
        if (n <= 0) {
            m_truncated = m_truncated || maxSize > 0;
            return 0;
        }
        std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    const BackgroundDecoder::Turn& m_turn;
    bool m_abandoned = false;
    bool m_truncated = false;
};

enum class Outcome { Read, Broken, Abandoned };

// Decodes the JPEG file `bytes` into `image` at `size` (the decoder's own
// reduced transform when smaller than the file), paced by `turn`. Broken:
// the pixels do not decode, the file ends before its picture does, or the
// picture is not of `size`.
Outcome readJpeg(QByteArray bytes, QSize file, QSize size, const BackgroundDecoder::Turn& turn, QImage& image)
{
    installQuietHandler();
    PacedBytes device(std::move(bytes), turn);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QImageReader reader(&device, "jpeg");
    configure(reader);
    if (size != file)
        reader.setScaledSize(size);
    const bool read = reader.read(&image);
    t_givingUp = false;
    if (device.Abandoned())
        return Outcome::Abandoned;
    if (!read || device.Truncated() || image.isNull() || image.size() != size)
        return Outcome::Broken;
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return Outcome::Read;
}

// The whole file at `path`; null when it cannot be read.
QByteArray fileBytes(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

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
    QImage image;
    try {
        const QByteArray bytes = fileBytes(path);
        if (bytes.isEmpty() || readJpeg(bytes, file, scale > 1 ? ReducedSize(file, scale) : file, nullptr, image) !=
                                   Outcome::Read)
            return {};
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
        QByteArray bytes = fileBytes(path);
        if (bytes.isEmpty())
            return none(false);
        // Read into the spare when no scaling follows, else into the scratch:
        // the reader writes over a picture of the size and format it makes.
        decoded = !scaled ? reuse(spare, target, QImage::Format_RGB32)
                  : scratch ? reuse(*scratch, decodedSize, QImage::Format_RGB32)
                            : QImage();
        const Outcome outcome = readJpeg(std::move(bytes), file, decodedSize, turn, decoded);
        if (outcome != Outcome::Read)
            return none(outcome == Outcome::Abandoned);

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
