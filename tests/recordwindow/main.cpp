#include "support/OffscreenTests.h"

#include <QLocale>

int main(int argc, char** argv)
{
    // German conventions, as the program uses them where no other language
    // is chosen; a test of another language sets its own and restores this.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    return RunOffscreenTests(argc, argv);
}
