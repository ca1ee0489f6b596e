#include "app/QtDialogs.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(QtDialogs, PipeSeparatedFiltersBecomeQtFiltersThatMatchTheSameFiles)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        {"JSON Profile|*.json", "JSON Profile (*.json)"},
        {"Sequenz-Dateien (*.seq)|*.seq", "Sequenz-Dateien (*.seq)"},
        // Every file, also one without a dot in its name.
        {"Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*", "Sequenz-Dateien (*.seq);;Alle Dateien (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtDialogs::QtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.filter;
    EXPECT_TRUE(QDir::match(QStringLiteral("*"), QStringLiteral("Sequenz")));
}

}  // namespace
