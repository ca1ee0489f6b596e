#include "CaptionFit.h"
#include "FormFixture.h"

#include "support/Translations.h"
#include "window/PanelDesign.h"
#include "window/PanelScaling.h"
#include "window/TForm2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <string_view>

// The panel's captions in every language at every scale the panel takes on
// a screen, and the sequence manager's at its design size.

namespace {

using PanelScaling::Scaled;

// The panel scaled by m/100 from its design the way the window scales it:
// its size and font, every control's place, size and own font.
void ScaleFromDesign(TForm1& f, const PanelDesign& design, int m)
{
    design.Restore();
    auto scaleFont = [m](QWidget* w) {
        QFont font = w->font();
        font.setPixelSize(std::max(1, Scaled(font.pixelSize(), m)));
        w->setFont(font);
    };
    QWidget* panel = f.PanelSettings;
    panel->resize(Scaled(panel->width(), m), Scaled(panel->height(), m));
    scaleFont(panel);
    for (QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = c->geometry();
        c->setGeometry(Scaled(g.x(), m), Scaled(g.y(), m), Scaled(g.width(), m), Scaled(g.height(), m));
        if (c->testAttribute(Qt::WA_SetFont))
            scaleFont(c);
        if (auto* l = qobject_cast<QLabel*>(c); l && l != f.Panel1 && !l->text().isEmpty())
            l->adjustSize();
    }
}

// Today's German captions that already overflow their controls on small
// screens, below M = 97 (a client area under about 1150 x 830): left as they
// are. Above it, and in English at every scale, every caption fits.
constexpr int kGermanFitsFrom = 97;
const char* const kGermanTight[] = {"Programm beenden",      "Sequenz erzeugen",       "Tastaturkomandos",
                                    "Verfolger an/ aus",     "Hintergrund 1 (fehlt)", "Hintergrund 72 (fehlt)"};

class CaptionFit : public Form {};

TEST_F(CaptionFit, EveryCaptionFitsAtEveryScaleOfTheScreensThePanelIsShownOn)
{
    // From a 800 x 600 screen with the panel in its own window to an 8K one.
    const QSize operatorRoom(800, 600 - 600 / 10);
    const int smallest = PanelScaling::ScaleMultiplier(operatorRoom.width(), operatorRoom.height(), 1078, 776);
    const int largest = PanelScaling::ScaleMultiplier(7680, 4320, 1078, 776);
    ASSERT_LT(smallest, 70);
    ASSERT_GT(largest, 500);
    for (const char* language : {"de", "en"}) {
        const test::InLanguage in(QString::fromLatin1(language));
        ASSERT_TRUE(in.Loaded) << language;
        // Too small a client area to scale: the panel keeps its design.
        canvas.width = 100;
        canvas.height = 70;
        TForm1& f = Make();
        f.show();
        QApplication::processEvents();
        f.FormResize();
        ASSERT_EQ(f.PanelSettings->size(), QSize(1078, 776));
        const PanelDesign design(*f.PanelSettings);

        // The scaling here is the window's own: on 1920 x 1080 it makes the same panel.
        ScaleFromDesign(f, design, PanelScaling::ScaleMultiplier(1920, 1080, 1078, 776));
        {
            FixedCanvas full{1920, 1080};
            TForm1Seams fullSeams = seams;
            fullSeams.Canvas = &full;
            fullSeams.NoRecord = true;
            TForm1 real(fullSeams);
            real.show();
            QApplication::processEvents();
            real.FormResize();
            const auto mine = f.PanelSettings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            const auto theirs = real.PanelSettings->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            ASSERT_EQ(mine.size(), theirs.size());
            for (qsizetype i = 0; i < mine.size(); ++i) {
                EXPECT_EQ(mine[i]->geometry(), theirs[i]->geometry()) << mine[i]->metaObject()->className();
                EXPECT_EQ(mine[i]->font(), theirs[i]->font()) << mine[i]->metaObject()->className();
            }
        }

        for (int m = smallest; m <= largest; ++m) {
            ScaleFromDesign(f, design, m);
            QStringList misfits = test::CaptionMisfits(f);
            if (language == std::string_view("de") && m < kGermanFitsFrom)
                misfits.removeIf([](const QString& misfit) {
                    return std::any_of(std::begin(kGermanTight), std::end(kGermanTight), [&](const char* text) {
                        return misfit.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(text)));
                    });
                });
            EXPECT_TRUE(misfits.isEmpty()) << language << ", M = " << m << ":\n"
                                           << misfits.join(QLatin1Char('\n')).toStdString();
            if (!misfits.isEmpty())
                break;  // one scale's report is enough
        }
        form.reset();
    }
}

TEST_F(CaptionFit, TheSequenceManagersCaptionsFitTheirControlsInEveryLanguage)
{
    for (const char* language : {"de", "en"}) {
        const test::InLanguage in(QString::fromLatin1(language));
        ASSERT_TRUE(in.Loaded) << language;
        TForm2 manager(dir.path(), dialogs, files);
        std::vector<std::pair<QWidget*, QString>> captions;
        for (QLabel* l : manager.findChildren<QLabel*>())
            captions.emplace_back(l, l->text());
        for (QPushButton* b : manager.findChildren<QPushButton*>())
            captions.emplace_back(b, b->text());
        ASSERT_EQ(captions.size(), 9u);
        for (const auto& [widget, text] : captions) {
            const QFontMetrics fm(widget->font());
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (const QString& line : lines)
                EXPECT_LE(fm.horizontalAdvance(line), widget->width()) << language << ": " << line.toStdString();
            EXPECT_LE(int(lines.size()) * fm.height(), widget->height()) << language << ": " << text.toStdString();
        }
    }
}

}  // namespace
