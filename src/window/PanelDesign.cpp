/*
 * Takes a snapshot of the panel in the constructor and writes it back in Restore, skipping
 * controls deleted in between, whose QPointer is null.
 */
#include "window/PanelDesign.h"

PanelDesign::PanelDesign(QWidget& panel) : m_panel(panel), m_size(panel.size()), m_font(panel.font())
{
    for (QWidget* c : panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        m_controls.push_back({c, c->geometry(), c->testAttribute(Qt::WA_SetFont), c->font()});
}

void PanelDesign::Restore() const
{
    m_panel.resize(m_size);
    m_panel.setFont(m_font);
    for (const Control& c : m_controls) {
        if (!c.Widget)
            continue;
        c.Widget->setGeometry(c.Geometry);
        // Setting a font on the others would end their inheriting from the panel.
        if (c.OwnFont)
            c.Widget->setFont(c.Font);
    }
}
