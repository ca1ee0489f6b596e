/*
 * Picks the picture for each box of the settings panel from the loaded frame lists, turns it into
 * a QImage and works out where it goes in the box. The functions keep no state, and a missing
 * picture passes through them as null or an empty rectangle.
 */
#include "assets/SettingsPreview.h"

#include "assets/ImageConvert.h"
#include "engine/SpriteTypeTable.h"

ISkImage SettingsPreview::BackgroundPicture(const FrameLists& lists, int comboIndex)
{
    if (comboIndex < 0 || comboIndex >= static_cast<int>(lists.BackgroundImages.size()))
        return nullptr;
    return lists.BackgroundImages[static_cast<size_t>(comboIndex)];
}

ISkImage SettingsPreview::SpritePicture(const FrameLists& lists, int kind)
{
    const ImageList* list = SpriteTypeTable::BaseList(lists, kind);
    if (!list || list->empty())
        return nullptr;
    return list->front();
}

QImage SettingsPreview::BoxPicture(const ISkImage& image)
{
    // Opaque, the picture's premultiplied pixels are its straight colours:
    // the box shares them (a background's preview is some megabytes).
    if (image && image->isOpaque())
        return image->image();
    return ImageConvert::SkImageToBitmap(image);
}

QRect SettingsPreview::FitRect(QSize box, QSize picture)
{
    int w = picture.width();
    int h = picture.height();
    // Leaves before the division by `h` below.
    if (w <= 0 || h <= 0)
        return {};
    const int cw = box.width();
    const int ch = box.height();
    // The longer side is fitted first, and the other side only if it still sticks out. A 400 x 200
    // picture in a 200 x 80 box becomes 200 x 100, then 160 x 80, drawn at (20, 0).
    if (w > cw || h > ch) {
        const double aspect = static_cast<double>(w) / h;
        if (w > h) {
            w = cw;
            h = static_cast<int>(cw / aspect);
            if (h > ch) {
                h = ch;
                w = static_cast<int>(ch * aspect);
            }
        } else {
            h = ch;
            w = static_cast<int>(ch * aspect);
            if (w > cw) {
                w = cw;
                h = static_cast<int>(cw / aspect);
            }
        }
    }
    return QRect((cw - w) / 2, (ch - h) / 2, w, h);
}
