#pragma once

#include <QColor>
#include <QColorDialog>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <ostream>

// The open colour dialog's sixteen custom-colour boxes as a user sees them:
// two rows of eight, in the box area that the "Custom colors" label names.
// Boxes are numbered in reading order: 0 to 7 along the top row from the
// left, 8 to 15 along the bottom row.
namespace CustomColorBoxes {

inline constexpr int Rows = 2;
inline constexpr int Columns = 8;

// The field that the label reading `text` (without its mnemonic) names, found
// as a screen reader would; null when there is none.
inline QWidget *labelledBy(QWidget *dialog, QLatin1String text)
{
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text().remove(u'&').compare(text, Qt::CaseInsensitive) == 0)
            return label->buddy();
    }
    return nullptr;
}

// The widget that draws the boxes; null when the dialog has none.
inline QWidget *areaOf(QColorDialog *dialog)
{
    return labelledBy(dialog, QLatin1String("Custom colors"));
}

// The middle of box `box`, in the area's coordinates. The boxes fill the
// area's preferred size; the area itself may be drawn wider.
inline QPoint centreOf(const QWidget *area, int box)
{
    const QSize grid = area->sizeHint();
    const int width = grid.width() / Columns;
    const int height = grid.height() / Rows;
    return QPoint((box % Columns) * width + width / 2, (box / Columns) * height + height / 2);
}

// The colour that box `box` shows, read from the drawn pixels.
inline QColor shownIn(QWidget *area, int box)
{
    const QImage image = area->grab().toImage();
    return image.pixelColor(centreOf(area, box) * image.devicePixelRatio()).toRgb();
}

} // namespace CustomColorBoxes

// Lets a failed check name a colour as #rrggbb.
inline void PrintTo(const QColor &color, std::ostream *out)
{
    *out << color.name(QColor::HexRgb).toStdString();
}
