#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// A panel's layout as it was when taken: the panel's size and font, and the
// place, size and own font of each control on it (its direct children). A
// panel taken before its scaling can be put back to its design and scaled
// anew for another client size.
class PanelDesign {
public:
    explicit PanelDesign(QWidget& panel);

    // Every control back at its taken place, size and font, the panel at its
    // taken size and font; the panel keeps its left and top. Controls made
    // after the taking are left as they are.
    void Restore() const;

private:
    struct Control {
        QPointer<QWidget> Widget;
        QRect Geometry;
        bool OwnFont;  // a font of its own, not the panel's
        QFont Font;
    };
    QWidget& m_panel;
    QSize m_size;
    QFont m_font;
    std::vector<Control> m_controls;
};
