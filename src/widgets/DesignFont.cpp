/*
 * Asks the font database for the family and builds the font from it or from the substitute; only
 * the substitute is stretched.
 */
#include "widgets/DesignFont.h"

#include <QFontDatabase>

QFont DesignFont(const QString& family, const QString& substitute, int pixelSize, bool bold, int substituteStretch)
{
    const bool installed = QFontDatabase::hasFamily(family);
    QFont f(installed ? family : substitute);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (!installed)
        f.setStretch(substituteStretch);
    return f;
}
