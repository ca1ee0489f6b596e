/*
 * Settles the start screen by trying a number, an exact name, a name ignoring case and last the
 * primary screen; with nothing wanted, the remembered name is tried before the primary one. The
 * list may change between two runs, so Remember() stores a name instead of an index, and IndexOf()
 * finds its place again at the next start.
 */
#include "screens/ViewerScreen.h"

#include <cmath>

namespace {

// The list's primary index, kept within the list.
int PrimaryOf(const IScreenList& list, int count)
{
    const int primary = list.Primary();
    // An index outside the list becomes 0, which is valid only because StartIndex() has already
    // returned for an empty list.
    return primary >= 0 && primary < count ? primary : 0;
}

}  // namespace

int ViewerScreen::StartIndex(const QString& wanted, QString* warning) const
{
    if (warning)
        warning->clear();
    const std::vector<ScreenInfo> screens = m_screens.Screens();
    const int count = static_cast<int>(screens.size());
    if (count == 0)
        return -1;
    const int primary = PrimaryOf(m_screens, count);
    if (wanted.isEmpty()) {
        const int remembered = IndexOf(m_memory.Load());
        return remembered >= 0 ? remembered : primary;
    }
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    // With three screens "2" gives index 1, while "0" or "4" goes on to be compared as a name.
    if (isNumber && number >= 1 && number <= count)
        return number - 1;
    if (const int exact = IndexOf(wanted); exact >= 0)
        return exact;
    for (int i = 0; i < count; ++i)
        if (screens[static_cast<size_t>(i)].Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    // The three texts go in with one arg() call, so a "%2" typed in `wanted` stays plain text.
    if (warning)
        *warning = QStringLiteral("Siravel 4: no screen '%1' (there are %2); showing on the primary screen %3")
                       .arg(wanted, ItemTexts().join(QStringLiteral(", ")), screens[static_cast<size_t>(primary)].Name);
    return primary;
}

int ViewerScreen::IndexOf(const QString& name) const
{
    // Nothing remembered must not match a screen whose name is empty.
    if (name.isEmpty())
        return -1;
    const std::vector<ScreenInfo> screens = m_screens.Screens();
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

QStringList ViewerScreen::ItemTexts() const
{
    QStringList texts;
    int number = 1;
    for (const ScreenInfo& s : m_screens.Screens()) {
        // A width of 1280 at ratio 1.5 gives 1920.
        const long w = std::lround(s.Geometry.width() * s.PixelRatio);
        const long h = std::lround(s.Geometry.height() * s.PixelRatio);
        texts << QStringLiteral("%1: %2 (%3 × %4)").arg(number++).arg(s.Name).arg(w).arg(h);
    }
    return texts;
}

bool ViewerScreen::OffersChoice() const
{
    return m_screens.Screens().size() >= 2;
}

void ViewerScreen::Remember(int index)
{
    const std::vector<ScreenInfo> screens = m_screens.Screens();
    if (index >= 0 && index < static_cast<int>(screens.size()))
        m_memory.Save(screens[static_cast<size_t>(index)].Name);
}
