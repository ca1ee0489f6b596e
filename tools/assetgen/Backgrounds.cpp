/*
 * Turns a 1-based background number into a zero-based scene or pattern index.
 */
#include "Backgrounds.h"

namespace assetgen {

QImage drawBackground(int number)
{
    const int i = number - 1;
    if (i < sceneCount())
        return drawScene(i);
    return drawPattern(i - sceneCount());
}

} // namespace assetgen
