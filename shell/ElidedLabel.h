#pragma once

#include <QLabel>

// A one-line label that never ends its text mid-word: a text wider than the
// label is drawn shortened, with a trailing "…". text() stays the whole text,
// which is what accessibility and copying read, and the whole text is the
// label's tooltip. Place, size and font stay as set.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // Sets the text and, with it, the tooltip. Hides QLabel::setText, so
    // callers hold the label as an ElidedLabel.
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};
