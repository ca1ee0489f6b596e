/*
 * Builds the operator's window and links it to the run through IConsoleRun. State flows in: a
 * timer calls Refresh, which takes a snapshot, has ConsoleTexts make lines of it and puts them
 * into reused labels. Pictures come by way of Tap, whose functions feed LivePicture, which hands
 * pictures back to ShowPicture. Commands flow out: buttons, key presses caught by an
 * application-wide filter and closing the window all end in ConsoleKey, and the note goes out at
 * each edit. RunStarts and RunEnds bracket the time in which the timer runs.
 */
#include "console/ConsoleWindow.h"

#include "console/ConsoleTexts.h"
#include "console/LivePicture.h"
#include "keys/KeyTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kGradientActiveCaption(185, 209, 234);  // the panel's colour

// Text stays the untranslated literal and is looked up by tr() when the button is made. The
// context in QT_TRANSLATE_NOOP therefore has to be the class name that tr() uses, ConsoleWindow.
struct ButtonRow {
    const char* Text;
    uint16_t Key;
};

// The key overview's commands, each with the code its key sends.
constexpr ButtonRow kButtons[] = {
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Hintergrund zurück (←)"), VK::Left},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Hintergrund vor (→)"), VK::Right},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Reize vor (↑)"), VK::Up},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Reize zurück (↓)"), VK::Down},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Alertness ein/aus (A)"), VK::A},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Verfolger ein/aus (V)"), VK::V},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Zeit ein/aus (Z)"), VK::Z},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Schneller (+)"), VK::OemPlus},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Langsamer (-)"), VK::OemMinus},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Mehr Reize (M)"), VK::M},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Weniger Reize (W)"), VK::W},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Tastaturkommandos (H)"), VK::H},
    {QT_TRANSLATE_NOOP("ConsoleWindow", "Beenden (Esc)"), VK::Escape},
};

std::vector<std::pair<QString, QString>> Pairs(const std::vector<ConsoleTexts::Line>& lines)
{
    std::vector<std::pair<QString, QString>> pairs;
    for (const ConsoleTexts::Line& l : lines)
        pairs.emplace_back(l.Caption, l.Value);
    return pairs;
}

}  // namespace

// The window keeps a reference to `run` and calls it from the timer, the buttons and the filter,
// so the run object must outlive it.
ConsoleWindow::ConsoleWindow(IConsoleRun& run, QWidget* owner)
    : QWidget(owner, Qt::Window), m_run(run), m_words(ConsoleTexts::Words::Now())
{
    setWindowTitle(tr("Siravel 4 - Laufende Darbietung"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGradientActiveCaption);
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(1000, 600);  // laid out for 1280 x 720 and up

    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(tr("Laufende Darbietung"), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() * 3 / 2);
    big.setBold(true);
    heading->setFont(big);
    root->addWidget(heading);

    auto* upper = new QHBoxLayout;
    root->addLayout(upper, 1);
    Picture = new QLabel(this);
    Picture->setFixedSize(kPictureWidth, kPictureWidth * 9 / 16);
    Picture->setAlignment(Qt::AlignCenter);
    Picture->setStyleSheet(QStringLiteral("background: black;"));
    upper->addWidget(Picture, 0, Qt::AlignTop);
    auto* state = new QVBoxLayout;
    upper->addLayout(state, 1);
    // In both boxes the empty column 2 takes the spare width, which keeps the values right beside
    // their captions.
    auto* runGroup = new QGroupBox(tr("Darbietung"), this);
    m_runBox = runGroup;
    (new QGridLayout(runGroup))->setColumnStretch(2, 1);  // captions and values side by side
    state->addWidget(runGroup);
    auto* alertGroup = new QGroupBox(tr("Alertness"), this);
    m_alertnessBox = alertGroup;
    (new QGridLayout(alertGroup))->setColumnStretch(2, 1);
    state->addWidget(alertGroup);
    state->addStretch(1);

    auto* buttons = new QGridLayout;
    root->addLayout(buttons);
    int i = 0;
    for (const ButtonRow& row : kButtons) {
        auto* b = new QPushButton(tr(row.Text), this);
        b->setAutoDefault(false);
        b->setMinimumHeight(33);
        // Seven buttons to a row: the 13 commands fill one row of seven and one of six, with index
        // 7 starting the second row.
        buttons->addWidget(b, i / 7, i % 7);
        const uint16_t key = row.Key;
        connect(b, &QPushButton::clicked, this, [this, key] { m_run.ConsoleKey(key, std::nullopt); });
        Buttons.push_back({b, key});
        ++i;
    }

    root->addWidget(new QLabel(tr("Notiz zum Lauf"), this));
    EditNote = new QPlainTextEdit(this);
    EditNote->setFixedHeight(QFontMetrics(font()).height() * 4);
    root->addWidget(EditNote);
    connect(EditNote, &QPlainTextEdit::textChanged, this, [this] { m_run.ConsoleNote(EditNote->toPlainText()); });

    StateTimer = new QTimer(this);
    StateTimer->setInterval(kStateIntervalMs);
    connect(StateTimer, &QTimer::timeout, this, [this] { Refresh(); });
    // Installed on the application, the filter sees the events of all its widgets, before the
    // focused button or field gets them; eventFilter picks out those of this window.
    qApp->installEventFilter(this);
    m_clock.start();
    m_live = std::make_unique<LivePicture>(kPictureWidth, this, [this](const QImage& p) { ShowPicture(p); });
}

ConsoleWindow::~ConsoleWindow()
{
    // Released first, while Picture and the other members that its callback reaches through
    // ShowPicture still exist.
    m_live.reset();
}

FrameTap ConsoleWindow::Tap()
{
    FrameTap tap;
    tap.Width = kPictureWidth;
    // The visibility test comes first, so a hidden console asks for no pictures. Wanted and Take
    // read the same clock, so LivePicture gets times on one scale. Both hold `this`: the tap must
    // be taken off its host before the window is destroyed.
    tap.Wanted = [this] { return isVisible() && m_live->Wanted(m_clock.elapsed()); };
    tap.Take = [this](const QImage& frame) { m_live->Offer(frame, m_clock.elapsed()); };
    return tap;
}

void ConsoleWindow::RunStarts()
{
    m_words = ConsoleTexts::Words::Now();
    {
        // Without the blocker, clearing the field would emit textChanged and send the new run an
        // empty note through ConsoleNote.
        const QSignalBlocker quiet(EditNote);
        EditNote->clear();
    }
    Picture->clear();
    // Shows the new run's state at once; otherwise the old values would stand until the timer's
    // first tick.
    Refresh();
    StateTimer->start();
}

void ConsoleWindow::RunEnds()
{
    // Only the updates stop: the last values, picture and note stay on view until the next
    // RunStarts.
    StateTimer->stop();
}

void ConsoleWindow::Refresh()
{
    // One snapshot serves both boxes, so their lines belong to the same moment.
    const ConsoleRunState s = m_run.RunState();
    ShowLines(m_runBox, m_runCaptions, m_runValues, Pairs(ConsoleTexts::RunLines(s, m_words)));
    ShowLines(m_alertnessBox, m_alertCaptions, m_alertValues, Pairs(ConsoleTexts::AlertnessLines(s, m_words)));
}

void ConsoleWindow::ShowLines(QWidget* box, std::vector<QLabel*>& captions, std::vector<QLabel*>& values,
                              const std::vector<std::pair<QString, QString>>& lines)
{
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // Labels are only added, never removed, and captions and values grow together so that one
    // index fits both. When the alertness task goes from eight lines to one, the other seven rows
    // are hidden and used again later.
    while (captions.size() < lines.size()) {
        const int row = int(captions.size());
        captions.push_back(new QLabel(box));
        values.push_back(new QLabel(box));
        grid->addWidget(captions.back(), row, 0);
        grid->addWidget(values.back(), row, 1);
    }
    for (size_t i = 0; i < captions.size(); ++i) {
        const bool used = i < lines.size();
        captions[i]->setVisible(used);
        values[i]->setVisible(used);
        if (!used)
            continue;
        const QString caption = m_words.CaptionFormat.arg(lines[i].first);
        // Only texts that differ are set, so a refresh with an unchanged state leaves the labels
        // alone.
        if (captions[i]->text() != caption)
            captions[i]->setText(caption);
        if (values[i]->text() != lines[i].second)
            values[i]->setText(lines[i].second);
    }
}

void ConsoleWindow::ShowPicture(const QImage& picture)
{
    ++m_picturesShown;
    Picture->setPixmap(QPixmap::fromImage(picture));
}

QString ConsoleWindow::ValueOf(const QString& caption) const
{
    // Takes the bare caption, as in Words, and adds the format the labels carry. The answer is
    // what the last Refresh put there; rows hidden as unused are skipped, while isVisibleTo lets
    // it work even if the console itself is not shown. An unknown caption gives an empty string.
    const QString wanted = m_words.CaptionFormat.arg(caption);
    for (const auto* list : {&m_runCaptions, &m_alertCaptions}) {
        const auto& values = list == &m_runCaptions ? m_runValues : m_alertValues;
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]->isVisibleTo(this) && (*list)[i]->text() == wanted)
                return values[i]->text();
    }
    return QString();
}

QPushButton* ConsoleWindow::ButtonFor(uint16_t key) const
{
    for (const Button& b : Buttons)
        if (b.Key == key)
            return b.Widget;
    return nullptr;
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    // Seen once, at its first receiver (the console's focus widget); what
    // is typed into the note is text.
    QWidget* focus = focusWidget();
    // A key press that a widget ignores travels on to its parents and would pass this filter again
    // at each, sending one key several times. With no focus widget, the window itself is the first
    // receiver.
    const bool firstReceiver = focus ? widget == focus : widget == this;
    if (!firstReceiver || EditNote->isAncestorOf(widget) || widget == EditNote)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const uint16_t code = KeyTable::VirtualKeyOf(*key);
    // Keys without a command are let through and keep their usual effect in the window.
    if (KeyTable::Lookup(code, true) == KeyCommand::None)
        return false;
    // Passes the event's own time stamp, so the delay until the filter runs does not count as part
    // of the key's time.
    m_run.ConsoleKey(code, key->timestamp());
    return true;  // a key of the run, not of the focused button
}

void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    // Closing the console ends the run, as Esc does; the window itself
    // goes when the run has ended.
    event->ignore();
    m_run.ConsoleKey(VK::Escape, std::nullopt);
}
