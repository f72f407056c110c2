#pragma once

#include <QLineEdit>

// A one-line text box drawn flat: a single thin border line in the text
// colour, one device pixel thick at any display scale, with no sunken edge
// whatever the style.
class FlatTextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit FlatTextBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
