#include "FlatFrame.h"

#include "EventHandlers.h"
#include "HairlineBorder.h"

#include <QPainter>

namespace {
// The caption sits this far in from the left edge, with this much room on
// either side so the border line does not touch its letters.
constexpr int CaptionIndent = 8;
constexpr int CaptionGap = 2;
} // namespace

FlatFrame::FlatFrame(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setFlat(true);
}

QRect FlatFrame::captionRect() const
{
    const QFontMetrics metrics(font());
    return QRect(CaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());
}

void FlatFrame::paintEvent(QPaintEvent *)
{
    EventHandlers::run([this] { paintFrame(); });
}

void FlatFrame::paintFrame()
{
    QPainter painter(this);
    const QRect caption = captionRect();
    const int lineTop = caption.height() / 2;

    if (autoFillBackground())
        painter.fillRect(rect(), palette().color(backgroundRole()));

    HairlineBorder::draw(painter, QRect(0, lineTop, width(), height() - lineTop),
        palette().color(QPalette::WindowText));

    if (!title().isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.fillRect(
            caption.adjusted(-CaptionGap, 0, CaptionGap, 0), palette().color(backgroundRole()));
        painter.setFont(font());
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
    }
}
