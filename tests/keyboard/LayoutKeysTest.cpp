#include "window/FormFixture.h"
#include "gl/ShownWindow.h"

#include "widgets/TComboBox.h"
#include "widgets/TRadioGroup.h"
#include "engine/StimulusEngine.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSlider>

#include <ostream>
#include <vector>

namespace {

// Runs `program` to its end; true when it succeeded. The X tools run
// without what a sanitizer run preloads into this program.
bool RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Follows the keys the window system delivers to the program's windows:
// how many went up, and which are still down.
struct KeyWatch : QObject {
    int releases = 0;
    QSet<quint32> down;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (!watched->isWindowType() || (!press && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return false;
        if (press) {
            down.insert(key->nativeScanCode());
        } else {
            down.remove(key->nativeScanCode());
            ++releases;
        }
        return false;
    }
};

// What the window shows of the keys' effects.
struct Seen {
    int speed;
    int count;
    int background;
    int kind;
    int alertness;
    bool verfolger;
    bool zeit;
    bool running;
    int falseAlarms;
    size_t sounds;
    qsizetype messages;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "speed " << s.speed << ", count " << s.count << ", background " << s.background << ", kind " << s.kind
        << ", alertness " << s.alertness << ", verfolger " << s.verfolger << ", zeit " << s.zeit << ", running "
        << s.running << ", false alarms " << s.falseAlarms << ", sounds " << s.sounds << ", messages "
        << s.messages;
}

void Faster(Seen& s)
{
    ++s.speed;
}
void Slower(Seen& s)
{
    --s.speed;
}
void Nothing(Seen&) {}

// A keyboard layout and the X key codes of the keys the table names on it.
// + and - keys are listed by what they do; each one is pressed as given.
struct Layout {
    const char* name;
    const char* a;
    const char* h;
    const char* m;
    const char* v;
    const char* w;
    const char* z;
    std::vector<const char*> faster;
    std::vector<const char*> slower;
    std::vector<const char*> inert;  // keys that do nothing during a run
};

void PrintTo(const Layout& l, std::ostream* os)
{
    *os << l.name;
}

// Key codes of the keys that sit at the same place on all three layouts.
constexpr const char* kEsc = "Escape";  // a lone digit would be the digit's key
constexpr const char* kSpace = "65";
constexpr const char* kUp = "111";
constexpr const char* kLeft = "113";
constexpr const char* kRight = "114";
constexpr const char* kDown = "116";
constexpr const char* kKeypadPlus = "86";
constexpr const char* kKeypadMinus = "82";

QString Shifted(const char* key)
{
    return QStringLiteral("shift+") + key;
}

const Layout kLayouts[] = {
    // US: the = key (+ with Shift) and the - key (_ with Shift); ] } * ) do nothing.
    {"us", "38", "43", "58", "55", "25", "52", {"21", "shift+21"}, {"20", "shift+20"},
     {"35", "shift+35", "shift+17", "shift+19"}},
    // German: the + key right of Ü (* with Shift) and the - key (_ with Shift).
    // Shift + 0 is =, and the key right of ß a dead accent; Y sits where US has Z.
    {"de", "38", "43", "58", "55", "25", "29", {"35", "shift+35"}, {"61", "shift+61"},
     {"shift+19", "19", "21", "shift+21", "20", "52"}},
    // French: the = key (+ with Shift) and the 6 key (- without Shift); the
    // 8 key is _ without Shift. Q and the comma sit where US has A and M.
    {"fr", "24", "43", "47", "55", "52", "25", {"21", "shift+21"}, {"15", "shift+15"},
     {"17", "shift+17", "20", "shift+20", "38", "58"}},
};

// A shown, running window on a real X display; keys are pressed on the
// server's keyboard, so they reach the window as a person's would.
class RealKeys : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        qApp->installEventFilter(&watch);
    }
    void TearDown() override { qApp->removeEventFilter(&watch); }

    static bool SetLayout(const QStringList& arguments)
    {
        return RunTool(QStringLiteral("setxkbmap"), QStringList{QStringLiteral("-option"), QString()} + arguments);
    }

    // Starts a run in a shown and focused window, speed 10 and 40 stimuli.
    TForm1& Running()
    {
        TForm1& f = Make();
        EXPECT_TRUE(ShowAndWaitExposed(f));
        f.activateWindow();
        for (int i = 0; i < 500 && QGuiApplication::focusWindow() != f.windowHandle(); ++i) {
            QApplication::processEvents();
            QThread::msleep(2);
        }
        EXPECT_EQ(QGuiApplication::focusWindow(), f.windowHandle());
        f.TrackBarSpeed->setValue(10);
        f.btnStartStopClick();
        EXPECT_TRUE(f.Engine().IsRunning);
        return f;
    }

    // Presses and releases `keys` (xdotool's names: X key codes or key
    // symbols, joined by +) and waits until the window has seen them, and the
    // modifiers xdotool added, go up again.
    void Press(const QString& keys)
    {
        const int before = watch.releases;
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys})) << keys.toStdString();
        QElapsedTimer waited;
        waited.start();
        while ((watch.releases == before || !watch.down.isEmpty()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_GT(watch.releases, before) << keys.toStdString();
        ASSERT_TRUE(watch.down.isEmpty()) << keys.toStdString();
    }

    Seen Look(TForm1& f)
    {
        const StimulusEngine& e = f.Engine();
        // The run follows the panel's controls.
        EXPECT_EQ(e.BaseSpeedFactor, f.TrackBarSpeed->value());
        EXPECT_EQ(f.LabelSpeed->text(), QStringLiteral("Geschwindigkeit: %1").arg(f.TrackBarSpeed->value()));
        EXPECT_EQ(e.CurrentBackgroundIndex, f.ComboBackground->ItemIndex());
        EXPECT_EQ(e.CurrentSpriteType, f.ComboSprite->ItemIndex());
        EXPECT_EQ(e.AlertnessVars.ActiveMode, f.RadioGroupAlertness->ItemIndex());
        return {f.TrackBarSpeed->value(),
                int(e.ActiveSprites.size()),
                f.ComboBackground->ItemIndex(),
                f.ComboSprite->ItemIndex(),
                f.RadioGroupAlertness->ItemIndex(),
                f.checkboxVerfolger->isChecked(),
                f.checkboxZeit->isChecked(),
                e.IsRunning,
                e.AlertnessVars.TotalFalseAlarms,
                sound.played.size(),
                dialogs.messages.size()};
    }

    // A key and what it changes in what the window shows.
    struct Step {
        QString keys;
        void (*change)(Seen&);
    };

    // Presses each key in turn; each must change exactly what its step says.
    void Play(TForm1& f, const std::vector<Step>& steps)
    {
        Seen expected = Look(f);
        for (const Step& step : steps) {
            ASSERT_NO_FATAL_FAILURE(Press(step.keys));
            step.change(expected);
            EXPECT_EQ(Look(f), expected) << "after " << step.keys.toStdString();
        }
    }

    KeyWatch watch;
};

class LayoutKeys : public RealKeys, public ::testing::WithParamInterface<Layout> {};

// The whole key table during a run, each key with and without Shift, then
// Esc to stop the run and Esc to end the program.
TEST_P(LayoutKeys, EveryKeyOfTheTableActsByItsKey)
{
    const Layout& l = GetParam();
    ASSERT_TRUE(SetLayout({QStringLiteral("-layout"), QString::fromLatin1(l.name)}));
    TForm1& f = Running();
    std::vector<Step> steps = {
        {l.v, [](Seen& s) { s.verfolger = true; }},
        {Shifted(l.v), [](Seen& s) { s.verfolger = false; }},
        {l.z, [](Seen& s) { s.zeit = true; }},
        {Shifted(l.z), [](Seen& s) { s.zeit = false; }},
        {kRight, [](Seen& s) { s.background = 1; }},
        {Shifted(kRight), [](Seen& s) { s.background = 2; }},
        {kLeft, [](Seen& s) { s.background = 1; }},
        {Shifted(kLeft), [](Seen& s) { s.background = 0; }},
        {kUp, [](Seen& s) { s.kind = 1; }},
        {Shifted(kUp), [](Seen& s) { s.kind = 2; }},
        {kDown, [](Seen& s) { s.kind = 1; }},
        {Shifted(kDown), [](Seen& s) { s.kind = 0; }},
        {kKeypadPlus, Faster},
        {Shifted(kKeypadPlus), Faster},
        {kKeypadMinus, Slower},
        {Shifted(kKeypadMinus), Slower},
    };
    for (const char* key : l.faster)
        steps.push_back({key, Faster});
    for (const char* key : l.slower)
        steps.push_back({key, Slower});
    for (const char* key : l.inert)
        steps.push_back({key, Nothing});
    const std::vector<Step> rest = {
        {l.m, [](Seen& s) { ++s.count; }},
        {Shifted(l.m), [](Seen& s) { ++s.count; }},
        {l.w, [](Seen& s) { --s.count; }},
        {Shifted(l.w), [](Seen& s) { --s.count; }},
        {kSpace, Nothing},  // the alertness task is off
        {l.a, [](Seen& s) { s.alertness = 1; }},
        {kSpace, [](Seen& s) { ++s.falseAlarms, ++s.sounds; }},  // no figure shown yet
        {Shifted(kSpace), [](Seen& s) { ++s.falseAlarms, ++s.sounds; }},
        {Shifted(l.a), [](Seen& s) { s.alertness = 0; }},
        {l.h, [](Seen& s) { ++s.messages; }},
        {Shifted(l.h), [](Seen& s) { ++s.messages; }},
        {Shifted(kEsc), [](Seen& s) { s.running = false; }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    Play(f, steps);
    EXPECT_EQ(dialogs.messages.value(0).left(18), QStringLiteral("TASTATURKOMMANDOS:"));
    EXPECT_TRUE(f.isVisible());
    ASSERT_NO_FATAL_FAILURE(Press(kEsc));
    EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keyboards, LayoutKeys, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// With two layouts, + and - follow the one in use. xdotool types a key
// symbol in the layout group that has it, so the symbols below press the
// French keys with the French group in use: the 6 key (- without Shift),
// the ) key, where US has its - key, and the = key.
TEST_F(RealKeys, PlusAndMinusFollowTheLayoutInUse)
{
    ASSERT_TRUE(SetLayout({QStringLiteral("-layout"), QStringLiteral("us,fr")}));
    TForm1& f = Running();
    Play(f, {
                {"fiveeighths", Slower},  // AltGr + Shift + 6 key
                {"braceright", Faster},   // AltGr + = key
                {"degree", Nothing},      // Shift + ) key
                {"20", Slower},           // the US - key, pressed in the US group
                {"15", Nothing},          // the US 6 key
            });
}

}  // namespace
