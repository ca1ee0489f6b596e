#pragma once

#include <QCheckBox>

// A check box that toggles on a click anywhere inside its rectangle, not only
// on its indicator and text, so that its whole place on the panel is its own.
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override;
};
