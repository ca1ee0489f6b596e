#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

// The settings panel's own window on the operator's screen while the run is
// shown on another one: framed and movable, the panel at its top, under it
// the field of the patient code for new runs. Closing it ends the program as
// Beenden does.
class PanelWindow : public QWidget {
public:
    // A window of its own, owned by `owner` (the presentation window).
    explicit PanelWindow(QWidget* owner);

    // The client area the panel is scaled for on a screen's `area`: the
    // area less a tenth of its height, the room of the window's frame and
    // of the patient's field under the panel.
    static QSize Room(const QRect& area) { return QSize(area.width(), area.height() - area.height() / 10); }

    // Called when the operator closes the window.
    std::function<void()> OnClose;

    // Holds `panel` at its top-left corner, the patient's field under it in
    // the panel's font and colours, the window centred in `area` (window
    // pixels of the screen).
    void Hold(QWidget& panel, const QRect& area);

    QLabel* LabelPatient = nullptr;
    QLineEdit* EditPatient = nullptr;  // the patient code for new runs

protected:
    void closeEvent(QCloseEvent* event) override;
};
