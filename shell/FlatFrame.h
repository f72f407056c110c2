#pragma once

#include <QGroupBox>

// A frame drawn flat: one thin line in the text colour around it, one device
// pixel thick at any display scale and broken at the top left by its caption,
// with no sunken or etched edge whatever the style. Children are placed by hand, in coordinates
// from the frame's outer top-left corner.
class FlatFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit FlatFrame(const QString &caption, QWidget *parent = nullptr);

    // Where the caption is drawn, in the frame's coordinates.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFrame();
};
