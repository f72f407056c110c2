#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <ostream>

// How many device pixels thick a widget's border line is on each side, read
// from the widget as drawn: from each edge inward, across the middle, the
// run of pixels in the border colour. The top line may stand lower than the
// widget's top edge (a frame's line runs through its caption): it is found
// going down the middle.
struct BorderWidths
{
    int left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const BorderWidths &) const = default;

    static BorderWidths of(QWidget *widget, const QColor &border)
    {
        const QImage image = widget->grab().toImage();
        const auto run = [&](int x, int y, int dx, int dy) {
            int length = 0;
            for (; image.valid(x, y) && image.pixelColor(x, y) == border; x += dx, y += dy)
                ++length;
            return length;
        };
        const int middleX = image.width() / 2;
        const int middleY = image.height() / 2;
        int lineTop = 0;
        while (lineTop < middleY && image.pixelColor(middleX, lineTop) != border)
            ++lineTop;
        return {run(0, middleY, 1, 0), run(image.width() - 1, middleY, -1, 0),
            run(middleX, lineTop, 0, 1), run(middleX, image.height() - 1, 0, -1)};
    }
};

inline std::ostream &operator<<(std::ostream &out, const BorderWidths &b)
{
    return out << "{left " << b.left << ", right " << b.right << ", top " << b.top << ", bottom "
               << b.bottom << "}";
}
