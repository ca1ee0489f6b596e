#pragma once

#include <QImage>
#include <QWidget>

// A picture on the panel. It keeps the picture assigned to it as it was
// then (pixels shared with another picture are copied before either is
// changed). Stretched: drawn over the whole box. Otherwise centred and kept in
// proportion, shrunk to fit when it is larger than the box, never enlarged.
class TPictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Stretch, CenterProportional };
    explicit TPictureBox(Mode mode, QWidget* parent = nullptr);

    // A null image empties the box.
    void SetPicture(QImage picture);
    const QImage& Picture() const { return m_picture; }

    // Where the picture is drawn, in box pixels; empty when the box is empty.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Mode m_mode;
    QImage m_picture;
};
