#include "ChooseColor.h"

#include "ColorRef.h"
#include "CommDlgError.h"
#include "Seam.h"
#include "WindowHandles.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <array>

namespace Platform {

PLATFORM_SEAM(seam, setChooseColorHandler, ChooseColorHandler);

namespace {

// Qt's dialog has no collapsed state: its colour editor is always shown. To
// keep the user to the basic and custom colours, as a dialog that may not be
// opened fully does, the editor's parts and the two buttons that make new
// colours (screen picking, adding a custom colour) are hidden. The parts are
// found by their class names; should a later Qt rename them, the editor just
// stays visible.
void hideColorEditor(QColorDialog &dialog)
{
    const QList<QWidget *> children = dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        const QByteArray className = child->metaObject()->className();
        if (className == "QColorPicker" || className == "QColorLuminancePicker"
            || className == "QColorShower")
            child->hide();
        else if (qobject_cast<QPushButton *>(child))
            child->hide(); // OK and Cancel live in the button box, not here
    }
}

// Entry i of the caller's table is custom-colour box i in reading order:
// entries 0 to 7 along the top row from the left, 8 to 15 along the bottom
// row. Qt numbers its boxes down each column instead (its entry n is in row
// n % 2, column n / 2), so each table entry goes to Qt's entry for its box.
constexpr int CustomColorColumns = 8;
constexpr int CustomColorRows = CustomColorCount / CustomColorColumns;

int qtCustomIndex(int entry)
{
    const int row = entry / CustomColorColumns;
    const int column = entry % CustomColorColumns;
    return column * CustomColorRows + row;
}

std::int32_t showRealDialog(CHOOSECOLOR &record)
{
    QColorDialog dialog(WindowHandles::widgetOf(record.hwndOwner));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The dialog's custom colours are the application's; they are loaded from
    // the caller's table for each call, so the table stays the one source.
    std::array<std::uint32_t, CustomColorCount> shown {};
    if (record.lpCustColors) {
        for (int i = 0; i < CustomColorCount; ++i) {
            const QColor color = fromColorRef(std::uint32_t(record.lpCustColors[i]));
            QColorDialog::setCustomColor(qtCustomIndex(i), color);
            shown[std::size_t(i)] = toColorRef(color);
        }
    }
    dialog.setCurrentColor(
        record.Flags & CC_RGBINIT ? fromColorRef(record.rgbResult) : QColor(Qt::black));
    if ((record.Flags & CC_PREVENTFULLOPEN) && !(record.Flags & CC_FULLOPEN))
        hideColorEditor(dialog);

    const bool accepted = dialog.exec() == QDialog::Accepted;

    // An entry the user did not change keeps its exact value, high byte and
    // all; only edited entries are rewritten.
    if (record.lpCustColors) {
        for (int i = 0; i < CustomColorCount; ++i) {
            const std::uint32_t now = toColorRef(QColorDialog::customColor(qtCustomIndex(i)));
            if (now != shown[std::size_t(i)])
                record.lpCustColors[i] = std::int32_t(now);
        }
    }
    if (!accepted)
        return 0;
    record.rgbResult = toColorRef(dialog.selectedColor());
    return 1;
}

} // namespace

std::int32_t ChooseColorA(CHOOSECOLOR &record)
{
    return callDialog(seam, showRealDialog, record, ChooseColorRecordSize);
}

} // namespace Platform
