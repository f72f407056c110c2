#include "ChooseFont.h"

#include "AnsiText.h"
#include "ColorRef.h"
#include "CommDlgError.h"
#include "FontFace.h"
#include "MessageBox.h"
#include "Rounding.h"
#include "ScreenMetrics.h"
#include "Seam.h"
#include "WindowHandles.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace Platform {

PLATFORM_SEAM(seam, setChooseFontHandler, ChooseFontHandler);

namespace {

// The sixteen text colours a font dialog offers, in its order.
struct NamedColor
{
    const char *name;
    std::uint32_t value;
};
constexpr NamedColor TextColors[] = {
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
};

struct SizeRange
{
    std::optional<int> min;
    std::optional<int> max;

    bool contains(double points) const
    {
        return (!min || points >= *min) && (!max || points <= *max);
    }
};

// A bound of 0 or less is no bound; a range with nothing in it (minimum above
// maximum) would leave the user nothing to accept, so it limits nothing.
std::optional<SizeRange> sizeRangeOf(const CHOOSEFONT &record)
{
    if (!(record.Flags & CF_LIMITSIZE))
        return std::nullopt;
    SizeRange range;
    if (record.nSizeMin > 0)
        range.min = record.nSizeMin;
    if (record.nSizeMax > 0)
        range.max = record.nSizeMax;
    if ((!range.min && !range.max) || (range.min && range.max && *range.min > *range.max))
        return std::nullopt;
    return range;
}

QString outOfRangeMessage(const SizeRange &range)
{
    if (range.min && range.max)
        return QStringLiteral("Size must be between %1 and %2 points.")
            .arg(*range.min)
            .arg(*range.max);
    if (range.min)
        return QStringLiteral("Size must be at least %1 points.").arg(*range.min);
    return QStringLiteral("Size must be at most %1 points.").arg(*range.max);
}

// Refuses to close with a size outside the allowed range, as the user may
// type any size into the size field.
class FontDialog : public QFontDialog
{
public:
    using QFontDialog::QFontDialog;

    std::optional<SizeRange> range;

protected:
    void done(int result) override
    {
        if (result == QDialog::Accepted && range && !range->contains(currentFont().pointSize())) {
            const QByteArray text = toAnsi(outOfRangeMessage(*range));
            MsgBox(
                std::string(text.constData(), std::size_t(text.size())), StyleOkOnly, "Font", this);
            return;
        }
        QFontDialog::done(result);
    }
};

// The dialog's size list: the list whose entries are all whole numbers.
QListView *sizeListOf(QFontDialog &dialog)
{
    QListView *found = nullptr;
    for (QListView *list : dialog.findChildren<QListView *>(Qt::FindDirectChildrenOnly)) {
        const QAbstractItemModel *model = list->model();
        if (!model || model->rowCount() == 0)
            continue;
        bool allNumbers = true;
        for (int row = 0; row < model->rowCount() && allNumbers; ++row)
            model->index(row, 0).data().toString().toInt(&allNumbers);
        if (allNumbers)
            found = list;
    }
    return found;
}

void hideSizesOutside(QListView *list, const SizeRange &range)
{
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        list->setRowHidden(row, !range.contains(model->index(row, 0).data().toString().toInt()));
}

void limitOfferedSizes(FontDialog &dialog, const SizeRange &range)
{
    dialog.range = range;
    QListView *list = sizeListOf(dialog);
    if (!list)
        return;
    hideSizesOutside(list, range);
    // The dialog refills the list whenever the family or style changes.
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list,
        [list, range] { hideSizesOutside(list, range); });
}

QGroupBox *effectsGroupOf(QFontDialog &dialog)
{
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly)) {
        if (group->findChild<QCheckBox *>())
            return group;
    }
    return nullptr;
}

// Qt's font dialog has no text colour; with effects asked for, a list of the
// sixteen text colours joins underline and strike-out, and its choice comes
// back in rgbColors.
QComboBox *addColorChoice(QFontDialog &dialog, QGroupBox *effects, std::uint32_t initial)
{
    if (!effects || !effects->layout())
        return nullptr;
    auto *combo = new QComboBox(effects);
    combo->setObjectName(QStringLiteral("fontColor"));
    combo->setAccessibleName(QStringLiteral("Color"));
    const auto swatch = [](std::uint32_t value) {
        QPixmap pixmap(16, 12);
        pixmap.fill(fromColorRef(value));
        return QIcon(pixmap);
    };
    for (const NamedColor &color : TextColors)
        combo->addItem(swatch(color.value), QString::fromLatin1(color.name), uint(color.value));
    int index = combo->findData(uint(initial));
    if (index < 0) {
        combo->insertItem(0, swatch(initial), QStringLiteral("Custom"), uint(initial));
        index = 0;
    }
    combo->setCurrentIndex(index);

    auto *label = new QLabel(QStringLiteral("Co&lor:"), effects);
    label->setBuddy(combo);
    effects->layout()->addWidget(label);
    effects->layout()->addWidget(combo);

    auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
    const auto showInSample = [sample, combo] {
        if (!sample)
            return;
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Text, fromColorRef(combo->currentData().toUInt()));
        sample->setPalette(palette);
    };
    showInSample();
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, showInSample);
    return combo;
}

QString faceNameOf(const LOGFONT &font)
{
    const auto *bytes = reinterpret_cast<const char *>(font.lfFaceName.data());
    const auto end = std::find(bytes, bytes + FaceNameDialogBytes, '\0');
    return fromAnsi(std::string_view(bytes, std::size_t(end - bytes)));
}

// Writes the name ended by a NUL within the dialog's 32 bytes: a longer name
// is cut to 31 bytes, at a character boundary. The field's 33rd byte is not
// the dialog's and stays as it was.
void setFaceName(LOGFONT &font, const QString &name)
{
    const QByteArray bytes = toAnsi(name);
    qsizetype length = std::min<qsizetype>(bytes.size(), FaceNameDialogBytes - 1);
    if (length < bytes.size()) {
        while (length > 0 && (std::uint8_t(bytes[length]) & 0xC0) == 0x80)
            --length;
    }
    std::fill_n(font.lfFaceName.begin(), FaceNameDialogBytes, std::uint8_t(0));
    std::memcpy(font.lfFaceName.data(), bytes.constData(), std::size_t(length));
}

// A rounded result that does not fit 32 bits (only an absurd size gives one)
// is held at the nearest end rather than wrapped.
std::int32_t roundedToInt32(double value)
{
    const double rounded = Runtime::roundHalfEven(value);
    constexpr std::int32_t limit = std::numeric_limits<std::int32_t>::max();
    if (!(rounded > -double(limit)))
        return -limit;
    if (rounded >= double(limit))
        return limit;
    return std::int32_t(rounded);
}

// The size the record gives, in points; 0 when it gives none. A negative
// height is the character height, a positive one the cell height; both are
// taken as the character height here. A height in whole pixels is coarser
// than the size in tenths that came with it (10 points are 13 pixels, which
// are 9.75 points): when that size gives the same height, it is the size the
// caller meant.
double pointsOf(const CHOOSEFONT &record, float twipsPerPixel)
{
    const std::int32_t heightField = record.lpLogFont->lfHeight;
    if (heightField != 0) {
        const double height = std::abs(double(heightField));
        if (record.iPointSize > 0
            && roundedToInt32(record.iPointSize / 10.0 * (20.0 / twipsPerPixel)) == height)
            return record.iPointSize / 10.0;
        return height * twipsPerPixel / 20.0;
    }
    return record.iPointSize > 0 ? record.iPointSize / 10.0 : 0.0;
}

// The font the record asks the dialog to open on, and what of it the dialog
// cannot show: Qt's dialog shows whole points from 1 up and one of the
// family's installed faces, while the caller may give any size, weight and
// slant.
struct InitialFont
{
    QFont font;
    double points = 0; // the size asked for; 0 for none
    // The record's face name when it names an installed family, with the
    // record's weight and slant.
    QString callerName;
    std::int32_t callerWeight = 0;
    std::uint8_t callerItalic = 0;
};

InitialFont initialFontOf(const CHOOSEFONT &record, float twipsPerPixel)
{
    InitialFont initial;
    initial.font = QApplication::font();
    initial.points = initial.font.pointSizeF();
    QString face;
    if (record.Flags & CF_INITTOLOGFONTSTRUCT) {
        const LOGFONT &logFont = *record.lpLogFont;
        initial.callerWeight = logFont.lfWeight;
        initial.callerItalic = logFont.lfItalic;
        face = faceNameOf(logFont);
        if (!face.isEmpty())
            initial.font.setFamily(face);
        initial.points = pointsOf(record, twipsPerPixel);
        if (initial.points > 0)
            initial.font.setPointSizeF(initial.points);
        const std::int32_t weight = logFont.lfWeight;
        initial.font.setWeight(
            weight >= 1 && weight <= 1000 ? QFont::Weight(weight) : QFont::Normal);
        initial.font.setItalic(logFont.lfItalic != 0);
        initial.font.setUnderline(logFont.lfUnderline != 0);
        initial.font.setStrikeOut(logFont.lfStrikeOut != 0);
    }

    // Qt's dialog finds the family and style to open on by their exact names
    // as it lists them: a family it lists only with its foundry ("C059
    // [urw]") or in other letter case would open on some other family, and a
    // style it does not list (DejaVu names its regular style "Book") on the
    // family's first style, which may be italic or bold. Naming the listed
    // face nearest to the weight and slant avoids both.
    if (const auto nearest
        = FontFace::nearest(initial.font.family(), initial.font.weight(), initial.font.italic())) {
        initial.font.setFamily(nearest->family);
        initial.font.setStyleName(nearest->style);
        initial.callerName = face;
    }
    if (initial.font.pointSizeF() > 0 && initial.font.pointSize() < 1)
        initial.font.setPointSize(1);
    return initial;
}

std::int32_t showRealDialog(CHOOSEFONT &record)
{
    if (!record.lpLogFont) {
        setCommDlgExtendedError(CDERR_INITIALIZATION);
        return 0;
    }
    float twipsPerPixel = twipsPerPixelY();
    if (!(twipsPerPixel > 0) || !std::isfinite(twipsPerPixel))
        twipsPerPixel = 15.0f;
    const InitialFont initial = initialFontOf(record, twipsPerPixel);

    FontDialog dialog(WindowHandles::widgetOf(record.hwndOwner));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(initial.font);
    const QFont opened = dialog.currentFont();

    QGroupBox *effects = effectsGroupOf(dialog);
    QComboBox *colorChoice = nullptr;
    if (record.Flags & CF_EFFECTS)
        colorChoice = addColorChoice(dialog, effects, record.rgbColors);
    else if (effects)
        effects->hide();
    const auto range = sizeRangeOf(record);
    if (range)
        limitOfferedSizes(dialog, *range);

    if (dialog.exec() != QDialog::Accepted)
        return 0;

    // What the user left as the dialog opened it is the caller's own: the
    // family by the caller's name, the face with the caller's weight and
    // slant, the size with its fraction. A size outside the allowed range
    // is the exception: 8.6 points, shown as 9 with sizes from 9 up, come
    // back as the 9 that was shown.
    const QFont chosen = dialog.selectedFont();
    const bool sameFamily = chosen.family() == opened.family();
    const bool sameFace = sameFamily && chosen.styleName() == opened.styleName();
    const bool callersFamily = sameFamily && !initial.callerName.isEmpty();

    double points = chosen.pointSizeF();
    if (chosen.pointSize() == opened.pointSize() && (!range || range->contains(initial.points)))
        points = initial.points;
    std::int32_t weight = chosen.weight();
    bool italic = chosen.italic();
    if (callersFamily && sameFace) {
        weight = initial.callerWeight;
        italic = initial.callerItalic != 0;
    }

    LOGFONT &logFont = *record.lpLogFont;
    logFont.lfHeight = -roundedToInt32(points * (20.0 / twipsPerPixel));
    logFont.lfWidth = 0;
    logFont.lfWeight = weight;
    logFont.lfItalic = italic ? 255 : 0;
    logFont.lfUnderline = chosen.underline() ? 255 : 0;
    logFont.lfStrikeOut = chosen.strikeOut() ? 255 : 0;
    setFaceName(
        logFont, callersFamily ? initial.callerName : FontFace::plainFamily(chosen.family()));
    record.iPointSize = roundedToInt32(points * 10.0);
    record.nFontType = weight >= QFont::DemiBold ? BOLD_FONTTYPE : 0;
    if (colorChoice)
        record.rgbColors = colorChoice->currentData().toUInt();
    return 1;
}

} // namespace

std::int32_t ChooseFontA(CHOOSEFONT &record)
{
    return callDialog(seam, showRealDialog, record, ChooseFontRecordSize);
}

} // namespace Platform
