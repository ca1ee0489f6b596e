/*
 * Reads the screens afresh from QGuiApplication on each call, so an index holds only until a
 * screen comes or goes.
 */
#include "screens/QtScreenList.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

std::vector<ScreenInfo> QtScreenList::Screens() const
{
    std::vector<ScreenInfo> list;
    for (const QScreen* s : QGuiApplication::screens())
        list.push_back({s->name(), s->geometry(), s->devicePixelRatio()});
    return list;
}

int QtScreenList::Primary() const
{
    // Without a primary screen IndexOf() gives -1, which becomes 0 here.
    return std::max(0, IndexOf(QGuiApplication::primaryScreen()));
}

QScreen* QtScreenList::At(int index)
{
    return QGuiApplication::screens().value(index, nullptr);
}

int QtScreenList::IndexOf(const QScreen* screen)
{
    return screen ? static_cast<int>(QGuiApplication::screens().indexOf(screen)) : -1;
}
