#pragma once

// Plays the user of the real Qt file dialog behind GetOpenFileNameA and
// GetSaveFileNameA: typing or pasting into its name box, clicking a file in
// its list, pressing Enter or the accept button, and reading what that did.
// Header-only; for GoogleTest programs with a QApplication.

#include "ModalDialogDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <chrono>

#include <gtest/gtest.h>

namespace FileDialogUser {

// The dialog's accept button (Open or Save).
inline QPushButton *acceptButton(QFileDialog *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!box)
        return nullptr;
    return box->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                       : QDialogButtonBox::Open);
}

inline QLineEdit *nameBox(QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

inline QStringList listedNames(QFileDialog *dialog)
{
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QStringList found;
    if (!view)
        return found;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        found << view->model()->index(row, 0, root).data().toString();
    found.sort();
    return found;
}

// Gives the emptied name box the focus once the folder shows, as a user
// does before typing; the dialog reads the folder meanwhile.
inline void focusEmptyNameBox(QFileDialog *dialog)
{
    QLineEdit *edit = nameBox(dialog);
    ASSERT_NE(edit, nullptr);
    (void)QTest::qWaitFor([dialog] { return !listedNames(dialog).isEmpty(); }, 1000);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// A list of completions that pops up while the user types is closed with
// Escape, as a user does before pressing Enter: while it shows, Enter goes
// to it. Then the box must hold `text`.
inline void closeCompletionsExpecting(QLineEdit *edit, const QString &text)
{
    if (QCompleter *completer = edit->completer();
        completer && completer->popup() && completer->popup()->isVisible())
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
    ASSERT_EQ(edit->text().toStdString(), text.toStdString());
}

// Clears the name box and types `text` into it key by key, as a user does.
inline void typeKeys(QFileDialog *dialog, const QString &text)
{
    focusEmptyNameBox(dialog);
    if (testing::Test::HasFatalFailure())
        return;
    QTest::keyClicks(nameBox(dialog), text);
    closeCompletionsExpecting(nameBox(dialog), text);
}

// Clears the name box and pastes `text` into it with Ctrl+V.
inline void pasteName(QFileDialog *dialog, const QString &text)
{
    focusEmptyNameBox(dialog);
    if (testing::Test::HasFatalFailure())
        return;
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(nameBox(dialog), Qt::Key_V, Qt::ControlModifier);
    closeCompletionsExpecting(nameBox(dialog), text);
}

// What one press of Enter (or one click of the accept button) did.
struct Press
{
    bool buttonEnabled = false; // just before
    QString message; // of a message box it brought up, answered with OK or No
    bool closed = false;
    QString folder; // the folder shown afterwards
    QString box; // the name box afterwards
    QStringList shown; // the list afterwards, sorted

    // Whether the press accepted the dialog or moved it on: closed it,
    // opened a folder or narrowed the list, without a message.
    bool acted(const Press &before) const
    {
        return message.isEmpty()
            && (closed || folder != before.folder || box != before.box || shown != before.shown);
    }
};

inline Press stateOf(QFileDialog *dialog)
{
    Press state;
    state.buttonEnabled = acceptButton(dialog) && acceptButton(dialog)->isEnabled();
    state.folder = dialog->directory().absolutePath();
    state.box = nameBox(dialog)->text();
    state.shown = listedNames(dialog);
    return state;
}

enum class By { Enter, Click };

// Presses Enter in the name box, or clicks the accept button when it can be
// clicked, answering any message box with `answer`.
inline Press press(
    QFileDialog *dialog, By by = By::Enter, QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    QPointer<QFileDialog> guard(dialog);
    Press result = stateOf(dialog);
    {
        const auto box = TestSupport::whenModalShown<QMessageBox>(
            [&result, answer](QMessageBox *b) {
                result.message = b->text();
                QAbstractButton *button = b->button(answer);
                if (!button)
                    button = b->button(QMessageBox::No);
                if (!button)
                    button = b->button(QMessageBox::Ok);
                button->click();
            },
            std::chrono::seconds(10), TestSupport::Shown::MayNot);
        if (by == By::Enter)
            QTest::keyClick(nameBox(dialog), Qt::Key_Return);
        else if (result.buttonEnabled)
            QTest::mouseClick(acceptButton(dialog), Qt::LeftButton);
        QTest::qWait(20);
    }
    result.closed = !guard || !guard->isVisible();
    if (!result.closed) {
        result.folder = dialog->directory().absolutePath();
        result.box = nameBox(dialog)->text();
        result.shown = listedNames(dialog);
    }
    return result;
}

// Clicks a name in the dialog's list, as a user picks a file with the
// mouse, and waits until the name box shows it.
inline void clickInList(QFileDialog *dialog, const QString &name)
{
    // The dialog shows its files as a list or with details.
    QAbstractItemView *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    if (!view->isVisible())
        view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listedNames(dialog).contains(name); }));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    const QModelIndexList found = view->model()->match(
        view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole, name);
    ASSERT_FALSE(found.isEmpty());
    // On a desktop the press takes the focus from the name box to the list;
    // the offscreen platform leaves it, so it is moved here.
    view->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, {}, view->visualRect(found.front()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nameBox(dialog)->text() == name; }));
}

// Waits until the list shows `expected` (sorted) or two seconds passed.
inline QStringList waitForList(QFileDialog *dialog, const QStringList &expected)
{
    (void)QTest::qWaitFor([&] { return listedNames(dialog) == expected; }, 2000);
    return listedNames(dialog);
}

// The entry points with a record of the caller's own making, so that every
// field that comes back can be read.
} // namespace FileDialogUser
