#include "assets/PictureFile.h"

#include <QFile>

#include <cstdio>
#include <string_view>

namespace PictureFile {

Checked Check(const QString& path, PictureLimits::Format format, PictureLimits::Use use)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The first bytes hold the header of nearly every file; a camera's
    // segments before it (a preview picture, a colour profile) may take
    // more, which is then mapped, not read, so only its pages are touched.
    char head[4096];
    const qint64 got = file.read(head, sizeof head);
    if (got <= 0)
        return {};
    PictureLimits::Declared declared = PictureLimits::Read(std::string_view(head, size_t(got)), format);
    if (declared.incomplete && file.size() > got) {
        if (const uchar* bytes = file.map(0, file.size())) {
            declared = PictureLimits::Read(
                std::string_view(reinterpret_cast<const char*>(bytes), size_t(file.size())), format);
            file.unmap(const_cast<uchar*>(bytes));
        }
    }
    if (!declared.read)
        return {};
    if (!PictureLimits::Fits(declared, use)) {
        Report(QString::fromStdString(PictureLimits::RefusalText(path.toStdString(), declared, use)));
        return {false, QSize(), declared.progressive, true};
    }
    return {true, QSize(int(declared.width), int(declared.height)), declared.progressive};
}

QString UnreadableText(const QString& path, const QString& instead)
{
    return instead.isEmpty() ? QStringLiteral("picture %1 cannot be read; left out").arg(path)
                             : QStringLiteral("picture %1 cannot be read; %2 is used instead").arg(path, instead);
}

void Report(const QString& line)
{
    const QByteArray text = QByteArrayLiteral("Siravel 4: ") + line.toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

}  // namespace PictureFile
