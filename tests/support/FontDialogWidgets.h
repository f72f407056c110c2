#pragma once

// Header-only; needs Qt Widgets and Qt Test.

#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QString>
#include <QTest>

// The parts of Qt's own font dialog that a user works with. The dialog names
// none of them: its three lists are its direct QListView children, made in
// the order family, style, size, and the size field is the line edit that
// takes whole numbers only.
namespace TestSupport {

struct FontDialogWidgets
{
    QListView *family = nullptr;
    QListView *style = nullptr;
    QListView *size = nullptr;
    QLineEdit *sizeEdit = nullptr;

    bool complete() const { return family && style && size && sizeEdit; }
};

inline FontDialogWidgets fontDialogWidgets(QFontDialog *dialog)
{
    FontDialogWidgets widgets;
    const auto lists = dialog->findChildren<QListView *>(Qt::FindDirectChildrenOnly);
    if (lists.size() == 3) {
        widgets.family = lists[0];
        widgets.style = lists[1];
        widgets.size = lists[2];
    }
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        if (qobject_cast<const QIntValidator *>(edit->validator()))
            widgets.sizeEdit = edit;
    }
    return widgets;
}

inline QString currentText(const QListView *list)
{
    return list ? list->currentIndex().data().toString() : QString();
}

// Picks the entry that starts with `text` as a user does: focus the list and
// type, which moves the list to the first entry starting with what was typed.
inline void typeInto(QListView *list, const QString &text)
{
    list->setFocus();
    QTest::keyClicks(list, text);
}

} // namespace TestSupport
