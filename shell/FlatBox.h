#pragma once

#include <QFrame>

// A plain box frame, one line wide, whose line is one device pixel thick at
// any display scale. Its contents rectangle is that of a one-pixel Box frame.
class FlatBox : public QFrame
{
    Q_OBJECT

public:
    explicit FlatBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
