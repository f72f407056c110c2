// The file dialogs with the real Qt dialog on the offscreen platform, driven
// the way a user would: typing a name, ticking the read-only box, answering
// the prompts.
#include "cCommonDialog.h"

#include "CommDlgError.h"
#include "FileDialogUser.h"
#include "FileDialogs.h"
#include "ModalDialogDriver.h"
#include "TemporaryFolder.h"
#include "WindowHandles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <unistd.h>

using namespace std::string_literals;
using Runtime::TruthValue;
using namespace FileDialogUser;

namespace {

// Fills the name box with `name` through setText, which replaces the whole text in one step and
// sends no key presses. A failed ASSERT here returns from this helper only, so typeAndAccept still
// goes on to accept.
void typeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // Typing happens with the focus in the box; only then does the dialog
    // drop a file that was selected in its list before.
    dialog->activateWindow();
    // Waiting until the dialog is the active window before setFocus lets the box really hold the
    // focus when its text changes, which the comment above says the dialog needs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    edit->setFocus();
    edit->setText(name);
}

// Types the name and presses the accept button.
void typeAndAccept(QFileDialog *dialog, const QString &name)
{
    typeName(dialog, name);
    // QFileDialog keeps its own accept() protected. Calling the public QDialog::accept reaches it
    // through the virtual call, so the dialog's checks still run: the file-must-exist warning, the
    // replace question and the refusals that the tests wait for.
    static_cast<QDialog *>(dialog)->accept();
}

// Answers the next message box with `button`, keeping its text in `text`.
[[nodiscard]] TestSupport::ModalUser answerBox(
    QMessageBox::StandardButton button, QString *text = nullptr)
{
    // The lambda keeps `text` as a pointer, so the caller's QString must outlive the box. A null
    // `text` just skips the copy.
    return TestSupport::whenModalShown<QMessageBox>([button, text](QMessageBox *box) {
        if (text)
            *text = box->text();
        // The box must offer `button`; QMessageBox::button gives null for a button it does not
        // have.
        box->button(button)->click();
    });
}

// Rows the dialog's file list shows once the folder has been read.
int shownRows(QFileDialog *dialog, int atLeast)
{
    // Returns -1 when no list view named "listView" is found. No test expects that count, so the
    // check fails with a visible number.
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!view)
        return -1;
    (void)QTest::qWaitFor(
        [&] { return view->model()->rowCount(view->rootIndex()) >= atLeast; }, 2000);
    QTest::qWait(50); // let any further rows arrive
    // Counts only the children of the view's root index, which are the entries of the folder
    // shown. For a.txt, b.md and README under "Text|*.txt;*.md", it waits up to 2000 ms for 2
    // rows, pauses 50 ms, and then reads 2.
    return view->model()->rowCount(view->rootIndex());
}

// The names the dialog's file list shows, sorted unless `inListOrder`, once
// they are `expected` or two seconds have passed.
QStringList shownNames(QFileDialog *dialog, const QStringList &expected, bool inListOrder = false)
{
    // Returns an empty list when there is no list view, so the comparison fails and shows nothing
    // was found.
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!view)
        return {};
    // Reads column 0 of each row under the root index, which is the shown name of each folder or
    // file.
    const auto names = [view, inListOrder] {
        QStringList found;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            found << view->model()->index(row, 0, root).data().toString();
        // QStringList::sort is case-sensitive and compares UTF-16 code units, so capitals come
        // first: "C.ÜBR" < "README" < "a(1).txt". In the same way "x1.md" sorts before "x[1].md",
        // since '1' comes before '['. The expected lists in the tests are written in this order.
        if (!inListOrder)
            found.sort();
        return found;
    };
    (void)QTest::qWaitFor([&] { return names() == expected; }, 2000);
    // Reads once more after the wait, so a timeout still returns what was shown at that moment and
    // the failure shows it.
    return names();
}

// Each test gets a new folder and a new cCommonDialog. The folder is built first and destroyed
// last, so it outlasts the dialog object.
class FileDialogGui : public testing::Test
{
protected:
    TemporaryFolder folder;
    cCommonDialog dialog;
};

TEST_F(FileDialogGui, TypedNameComesBackAsTheFullPath)
{
    // writeFile returns the file's full path, which is the value the call must give back for the
    // bare name that was typed.
    const std::string path = folder.writeFile("data.bin", "x");
    std::string filename;
    std::string fileTitle;
    // The caller's form uses '|' between description and pattern, with a blank before the pattern;
    // the check below shows that the blank is kept and a NUL takes the '|''s place.
    std::string filter = "All (*.*)| *.*";
    // Indexes count filter pairs from 1.
    std::int32_t filterIndex = 1;
    std::string initDir = folder.path();
    std::int32_t flags = 0;
    // The returned user is kept in a local until the entry point returns, so it is still there
    // when the dialog opens inside the call.
    auto user = TestSupport::whenModalShown<QFileDialog>(
        [](QFileDialog *d) { typeAndAccept(d, QStringLiteral("data.bin")); });

    // Arguments by position, as the tests in this file use them: filename, file title,
    // file-must-exist, an unused slot, read-only, hide-read-only, filter, filter index, initial
    // folder, title, default extension, owner, flags. Null leaves an argument out.
    EXPECT_EQ(dialog.VBGetOpenFileName(filename, &fileTitle, nullptr, nullptr, nullptr, nullptr,
                  &filter, &filterIndex, &initDir, nullptr, nullptr, nullptr, &flags),
        Runtime::True);
    // Only "data.bin" was typed; the path comes back joined with the initial folder.
    EXPECT_EQ(filename, path);
    EXPECT_EQ(fileTitle, "data.bin");
    EXPECT_EQ(filterIndex, 1);
    // The s suffix makes a std::string that keeps the embedded NUL. A plain literal would stop at
    // the NUL and compare only "All (*.*)".
    EXPECT_EQ(filter, "All (*.*)\0 *.*"s);
    // The flags go in as 0. The same 0x1000 also shows in every ReadOnlyBox case, with other bits
    // added there.
    EXPECT_EQ(flags, 0x1000);
    EXPECT_EQ(dialog.APIReturn(), 1);
}

TEST_F(FileDialogGui, CancelGivesFalseAndNoPath)
{
    folder.writeFile("data.bin", "x");
    // The name starts non-empty, so the check below shows that cancelling clears it rather than
    // leaving it alone.
    std::string filename = "data.bin";
    std::string initDir = folder.path();
    std::int32_t filterIndex = 1;
    auto user = TestSupport::whenModalShown<QFileDialog>([](QFileDialog *d) { d->reject(); });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, &filterIndex, &initDir),
        Runtime::False);
    EXPECT_EQ(filename, "");
    // Cancelling resets the index from 1 to -1 and does not keep the pair passed in.
    EXPECT_EQ(filterIndex, -1);
    EXPECT_EQ(dialog.APIReturn(), 0);
    // An extended error of 0 with APIReturn 0 marks a cancel rather than a failure.
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(FileDialogGui, NonUtf8NameRoundTrips)
{
    // The single byte 0xE9 before ".txt" is not a valid UTF-8 sequence, so the name cannot pass
    // through a UTF-8 QString unchanged.
    const std::string name = "caf\xE9.txt";
    const std::string path = folder.writeFile(name, "x");
    std::string filename = name;
    std::string fileTitle;
    std::string initDir = folder.path();
    QString shownName;
    // The handler accepts without typing, so the name box holds the starting filename that the
    // class put there.
    auto user = TestSupport::whenModalShown<QFileDialog>([&shownName](QFileDialog *d) {
        shownName = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        static_cast<QDialog *>(d)->accept();
    });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, &fileTitle, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, &initDir),
        Runtime::True);
    // Only "caf" is checked, because how the box draws the odd byte is left open; the check shows
    // the starting name did reach the box.
    EXPECT_TRUE(shownName.startsWith(QStringLiteral("caf"))) << shownName.toStdString();
    // The path and title come back byte for byte as the file was written on disk.
    EXPECT_EQ(filename, path);
    EXPECT_EQ(fileTitle, name);
}

// A caller's "*.*" asks for every file, names without a dot included; ";"
// separates several patterns.
TEST_F(FileDialogGui, FiltersDecideWhatTheListShows)
{
    folder.writeFile("a.txt", "x");
    folder.writeFile("b.md", "x");
    folder.writeFile("README", "x");
    // Traced against a.txt, b.md and README: "*.*" shows all 3, README included though it has no
    // dot; "*.txt;*.md" shows 2; the first pair of "Text|*.txt|All|*.*" shows 1 and the second
    // pair shows 3.
    const struct
    {
        std::string filter;
        std::int32_t index;
        int rows;
    } cases[] = {
        {"All (*.*)| *.*", 1, 3},
        {"Text|*.txt;*.md", 1, 2},
        {"Text|*.txt|All|*.*", 1, 1},
        {"Text|*.txt|All|*.*", 2, 3},
    };
    for (const auto &c : cases) {
        std::string filename;
        std::string filter = c.filter;
        std::int32_t filterIndex = c.index;
        std::string initDir = folder.path();
        int rows = -1;
        // The expected count is captured by value, so shownRows waits for that many rows before
        // counting.
        auto user
            = TestSupport::whenModalShown<QFileDialog>([&rows, expected = c.rows](QFileDialog *d) {
                  rows = shownRows(d, expected);
                  d->reject();
              });
        // The result is ignored because the handler always rejects; only the number of rows
        // matters here.
        dialog.VBGetOpenFileName(
            filename, nullptr, nullptr, nullptr, nullptr, nullptr, &filter, &filterIndex, &initDir);
        EXPECT_EQ(rows, c.rows) << c.filter << " #" << c.index;
    }
}

// The caller's patterns are taken as written: only ";" separates them, and a
// blank, a bracket or any letter inside one is part of it; "*" and "?" are
// the only wildcards, letter case never counts, and folders always show.
TEST_F(FileDialogGui, PatternsAreTakenAsTheCallerWroteThem)
{
    // Traced: "x[1].md" shows only itself, since brackets are plain characters, and "x1.md" stays
    // hidden. "*.übr" also shows "C.ÜBR", so case is ignored beyond ASCII. "Blank|my" shows no
    // file, because "my" must match a whole name.
    for (const char *name : {"my file1.txt", "file2.txt", "a(1).txt", "a.txt", "b.übr", "C.ÜBR",
             "x[1].md", "x1.md", "README"})
        folder.writeFile(name, "x");
    // A folder is in the list for every filter, including "Blank|my", which shows no file at all.
    ASSERT_EQ(::mkdir(folder.filePath("sub dir").c_str(), 0755), 0);
    const struct
    {
        std::string filter;
        QStringList shown;
    } cases[] = {
        {"Mine|my file*.txt", {"my file1.txt", "sub dir"}},
        {"Copies|*(1).txt", {"a(1).txt", "sub dir"}},
        {"Packed|*.übr", {"C.ÜBR", "b.übr", "sub dir"}},
        {"Brackets|x[1].md", {"sub dir", "x[1].md"}},
        {"One letter|?.TXT", {"a.txt", "sub dir"}},
        {"Two|*.md; my file?.txt", {"my file1.txt", "sub dir", "x1.md", "x[1].md"}},
        {"Blank|my", {"sub dir"}},
        {"All (*.*)| *.*",
            {"C.ÜBR", "README", "a(1).txt", "a.txt", "b.übr", "file2.txt", "my file1.txt",
                "sub dir", "x1.md", "x[1].md"}},
    };
    // Every case runs in the open dialog and then in the save dialog, so both dialogs show the
    // same filtering.
    for (const bool save : {false, true}) {
        for (const auto &c : cases) {
            const std::string label = (save ? "save " : "open ") + c.filter;
            std::string filename;
            std::string filter = c.filter;
            std::int32_t filterIndex = 1;
            std::string initDir = folder.path();
            QStringList shown;
            QString description;
            auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
                shown = shownNames(d, c.shown);
                // When the combo box is missing, the description stays empty and the check below
                // fails.
                if (auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                    description = combo->currentText();
                d->reject();
            });
            if (save)
                dialog.VBGetSaveFileName(
                    filename, nullptr, nullptr, &filter, &filterIndex, &initDir);
            else
                dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                    &filter, &filterIndex, &initDir);
            // A blank right after ';' does not stop a match: the pattern " my file?.txt" in the
            // "Two" case still shows "my file1.txt".
            EXPECT_EQ(shown.join(u'|').toStdString(), c.shown.join(u'|').toStdString()) << label;
            // The combo box shows the text before the first '|' as it stands, for example "All
            // (*.*)" for the last case.
            EXPECT_EQ(description.toStdString(), c.filter.substr(0, c.filter.find('|'))) << label;
        }
    }
}

// Under a filter the list keeps its order: folders first, then files, each
// by name.
TEST_F(FileDialogGui, AFilteredListKeepsFoldersFirst)
{
    folder.writeFile("a.txt", "x");
    folder.writeFile("b.md", "x");
    ASSERT_EQ(::mkdir(folder.filePath("z").c_str(), 0755), 0);
    std::string filename;
    std::string filter = "Text|*.txt";
    std::string initDir = folder.path();
    // "z" before "a.txt" is the reverse of name order, so this order can only come from putting
    // folders first. b.md stays hidden by the filter.
    const QStringList expected {"z", "a.txt"};
    QStringList shown;
    auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
        // true keeps the list order, where a sort would put "a.txt" first.
        shown = shownNames(d, expected, true);
        d->reject();
    });
    dialog.VBGetOpenFileName(
        filename, nullptr, nullptr, nullptr, nullptr, nullptr, &filter, nullptr, &initDir);
    EXPECT_EQ(shown.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

// A name typed for saving takes the extension of each filter the user moves
// to, where that filter's first pattern has a plain one; an open dialog
// leaves the name alone.
TEST_F(FileDialogGui, SavingTakesTheExtensionOfThePickedFilter)
{
    const Qt::Key moves[]
        = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up};
    // Save traced from Text with "report.txt". Down to Log, whose first pattern "*.log" is plain,
    // gives report.log. Down to Any ("*.*") and to Odd ("*.t?t") keeps it, since neither is plain.
    // Up to Any keeps it, Up to Log gives report.log again, and Up to Text gives report.txt.
    const struct
    {
        bool save;
        QStringList names; // after each move
    } cases[] = {
        {true,
            {"report.log", "report.log", "report.log", "report.log", "report.log", "report.txt"}},
        {false,
            {"report.txt", "report.txt", "report.txt", "report.txt", "report.txt", "report.txt"}},
    };
    for (const auto &c : cases) {
        std::string filename;
        std::string filter = "Text|*.txt|Log|*.log;*.txt|Any|*.*|Odd|*.t?t";
        std::int32_t filterIndex = 1;
        std::string initDir = folder.path();
        // Must-exist is turned off, so the open dialog accepts report.txt although no such file is
        // in the folder.
        TruthValue mustExist = Runtime::False;
        QStringList names;
        auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(edit, nullptr);
            // The name is typed before any move, so every name read after a move shows what that
            // move did to it.
            typeName(d, QStringLiteral("report.txt"));
            for (const Qt::Key key : moves) {
                // An arrow key on the closed combo box moves its current entry one step and sends
                // no other key.
                QTest::keyClick(combo, key);
                names << edit->text();
            }
            static_cast<QDialog *>(d)->accept();
        });
        const TruthValue accepted = c.save
            ? dialog.VBGetSaveFileName(filename, nullptr, nullptr, &filter, &filterIndex, &initDir)
            : dialog.VBGetOpenFileName(filename, nullptr, &mustExist, nullptr, nullptr, nullptr,
                &filter, &filterIndex, &initDir);
        const char *label = c.save ? "save" : "open";
        EXPECT_EQ(accepted, Runtime::True) << label;
        EXPECT_EQ(names.join(u' ').toStdString(), c.names.join(u' ').toStdString()) << label;
        // After three moves down and three up, both dialogs end on Text, so the accepted name is
        // report.txt and the index is 1.
        EXPECT_EQ(filename, folder.filePath("report.txt")) << label;
        EXPECT_EQ(filterIndex, 1) << label;
    }
}

TEST_F(FileDialogGui, ChosenFilterComesBack)
{
    folder.writeFile("notes", "x");
    std::string filename;
    // "notes" has no dot, so it shows only under "*.*"; opening on pair 2 is what lets it be
    // accepted.
    std::string filter = "Text|*.txt|All|*.*";
    std::int32_t filterIndex = 2;
    std::string initDir = folder.path();
    QString selected;
    auto user = TestSupport::whenModalShown<QFileDialog>([&selected](QFileDialog *d) {
        // Read before typing, so it shows the filter the dialog opened on, which is the one set by
        // the index passed in.
        selected = d->selectedNameFilter();
        typeAndAccept(d, QStringLiteral("notes"));
    });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                  &filter, &filterIndex, &initDir),
        Runtime::True);
    EXPECT_TRUE(selected.startsWith(QStringLiteral("All"))) << selected.toStdString();
    EXPECT_EQ(filterIndex, 2);
    // The filter string comes back as the chosen pair alone, description and pattern split by a
    // NUL.
    EXPECT_EQ(filter, "All\0*.*"s);
}

// Two pairs may share a description; the caller's index still means the
// pair at that position, going in and coming back.
TEST_F(FileDialogGui, FilterIndexCountsPairsByPosition)
{
    folder.writeFile("a.txt", "x");
    folder.writeFile("b.log", "x");
    enum class Kind { Open, Save };
    const struct
    {
        Kind kind;
        std::int32_t indexIn;
        // Holds a Qt::Key as an int, so 0 can mean "no move".
        int key; // the user moves through the filter list, or 0
        QStringList shown;
        std::int32_t indexOut;
        std::string filterOut;
    } cases[] = {
        {Kind::Open, 2, 0, {"b.log"}, 2, "Files\0*.log"s},
        {Kind::Save, 2, 0, {"b.log"}, 2, "Files\0*.log"s},
        {Kind::Open, 1, Qt::Key_Down, {"b.log"}, 2, "Files\0*.log"s},
        {Kind::Save, 2, Qt::Key_Up, {"a.txt"}, 1, "Files\0*.txt"s},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(c.kind == Kind::Open ? "open" : "save") + " #"
            + std::to_string(c.indexIn) + " key " + std::to_string(c.key);
        std::string filename;
        // Both descriptions read "Files", so only a pair's position tells them apart.
        std::string filter = "Files|*.txt|Files|*.log";
        std::int32_t filterIndex = c.indexIn;
        std::string initDir = folder.path();
        QStringList shown;
        auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(combo, nullptr);
            if (c.key)
                QTest::keyClick(combo, static_cast<Qt::Key>(c.key));
            // The list is read after any move, so it shows the pattern of the pair now chosen:
            // b.log under pair 2 and a.txt under pair 1.
            shown = shownNames(d, c.shown);
            // The open cases accept the existing b.log. Save types "new", since only the index and
            // filter that come back are checked.
            typeAndAccept(
                d, c.kind == Kind::Open ? QStringLiteral("b.log") : QStringLiteral("new"));
        });
        const TruthValue accepted = c.kind == Kind::Open
            ? dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                &filter, &filterIndex, &initDir)
            : dialog.VBGetSaveFileName(filename, nullptr, nullptr, &filter, &filterIndex, &initDir);
        EXPECT_EQ(accepted, Runtime::True) << label;
        EXPECT_EQ(shown.join(u' ').toStdString(), c.shown.join(u' ').toStdString()) << label;
        // In the last case the dialog opens on pair 2 and the user moves up, so 1 comes back with
        // "*.txt", though the description is the same as pair 2's.
        EXPECT_EQ(filterIndex, c.indexOut) << label;
        EXPECT_EQ(filter, c.filterOut) << label;
    }
}

TEST_F(FileDialogGui, FileMustExistRefusesAMissingFile)
{
    const std::string path = folder.writeFile("here.txt", "x");
    std::string filename;
    std::string initDir = folder.path();
    QString warning;
    bool stillOpen = false;
    auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
        // The box answerer is set up inside the handler before the first accept, so it is ready
        // for the warning that this accept brings up.
        const auto box = answerBox(QMessageBox::Ok, &warning);
        typeAndAccept(d, QStringLiteral("missing.txt"));
        // The dialog is still visible after the warning, so the missing name was refused rather
        // than accepted.
        stillOpen = d->isVisible();
        // The second accept names an existing file, so it closes the dialog and ends the call.
        typeAndAccept(d, QStringLiteral("here.txt"));
    });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, &initDir),
        Runtime::True);
    EXPECT_TRUE(warning.contains(QStringLiteral("missing.txt"))) << warning.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(filename, path);

    // Without the flag a new name is fine.
    TruthValue fileMustExist = Runtime::False;
    // With must-exist left null, "missing.txt" was refused above, so leaving the flag out means it
    // is on; only an explicit False lets a new name through.
    auto newName = TestSupport::whenModalShown<QFileDialog>(
        [](QFileDialog *d) { typeAndAccept(d, QStringLiteral("new.txt")); });
    EXPECT_EQ(dialog.VBGetOpenFileName(filename, nullptr, &fileMustExist, nullptr, nullptr, nullptr,
                  nullptr, nullptr, &initDir),
        Runtime::True);
    EXPECT_EQ(filename, folder.filePath("new.txt"));
}

TEST_F(FileDialogGui, ReadOnlyBox)
{
    folder.writeFile("data.bin", "x");
    // In the first three cases the box shows. In case 3 it starts ticked because readOnly was
    // True. Case one is ticked at accept and reports 0x1001; cases two and three end unticked and
    // report 0x1000. Hiding the box gives 0x1004.
    const struct
    {
        TruthValue readOnly, hideReadOnly;
        bool boxShown, startsTicked, tickTo;
        std::int32_t flags;
        TruthValue readOnlyAfter;
    } cases[] = {
        {Runtime::False, Runtime::False, true, false, true, 0x1001, Runtime::True},
        {Runtime::False, Runtime::False, true, false, false, 0x1000, Runtime::False},
        {Runtime::True, Runtime::False, true, true, false, 0x1000, Runtime::True},
        {Runtime::False, Runtime::True, false, false, false, 0x1004, Runtime::False},
    };
    for (const auto &c : cases) {
        std::string filename;
        std::string initDir = folder.path();
        TruthValue readOnly = c.readOnly;
        TruthValue hideReadOnly = c.hideReadOnly;
        std::int32_t flags = 0;
        bool shown = false;
        bool ticked = false;
        auto user
            = TestSupport::whenModalShown<QFileDialog>([&, tickTo = c.tickTo](QFileDialog *d) {
                  auto *box = d->findChild<QCheckBox *>(QStringLiteral("readOnlyBox"));
                  // A box that is missing and a box that exists but is hidden both count as not
                  // shown.
                  shown = box && box->isVisible();
                  if (box) {
                      ticked = box->isChecked();
                      // Clicks only when the state differs from tickTo, since a click toggles the
                      // box.
                      if (box->isChecked() != tickTo)
                          box->click();
                  }
                  typeAndAccept(d, QStringLiteral("data.bin"));
              });
        dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, &readOnly, &hideReadOnly,
            nullptr, nullptr, &initDir, nullptr, nullptr, nullptr, &flags);
        const std::string label = "readOnly " + std::to_string(c.readOnly) + ", hide "
            + std::to_string(c.hideReadOnly) + ", tick " + std::to_string(c.tickTo);
        EXPECT_EQ(shown, c.boxShown) << label;
        EXPECT_EQ(ticked, c.startsTicked) << label;
        // The flags go in as 0 each time, so every bit reported comes from the call.
        EXPECT_EQ(flags, c.flags) << label;
        EXPECT_EQ(readOnly, c.readOnlyAfter) << label;
    }
}

TEST_F(FileDialogGui, ModalToTheOwnerWithItsTitle)
{
    folder.writeFile("data.bin", "x");
    QWidget owner;
    owner.show();
    // handleOf gives the int32 handle the caller passes as owner. -1 in the second case names no
    // window.
    const std::int32_t handle = Platform::WindowHandles::handleOf(&owner);
    const struct
    {
        std::int32_t owner;
        QWidget *parent;
        Qt::WindowModality modality;
    } cases[] = {
        {handle, &owner, Qt::WindowModal},
        {-1, nullptr, Qt::ApplicationModal},
    };
    for (const auto &c : cases) {
        std::string filename;
        std::string initDir = folder.path();
        std::string title = "Pick the data";
        std::int32_t ownerArgument = c.owner;
        // Starts as a pointer no dialog can have, so if the handler never ran both cases fail,
        // including the one that expects null.
        QWidget *parent = reinterpret_cast<QWidget *>(1);
        // NonModal equals neither expected value, for the same reason.
        Qt::WindowModality modality = Qt::NonModal;
        QString shownTitle;
        auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
            parent = d->parentWidget();
            modality = d->windowModality();
            shownTitle = d->windowTitle();
            d->reject();
        });
        dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, &initDir, &title, nullptr, &ownerArgument);
        // An owner handle makes the dialog a child of that window and window-modal. With no owner
        // it has no parent and is application-modal.
        EXPECT_EQ(parent, c.parent) << c.owner;
        EXPECT_EQ(modality, c.modality) << c.owner;
        EXPECT_EQ(shownTitle, QStringLiteral("Pick the data"));
    }
}

TEST_F(FileDialogGui, SaveAsksBeforeReplacing)
{
    const std::string path = folder.writeFile("old.txt", "keep");
    std::string filename;
    std::string initDir = folder.path();
    QString question;
    bool openAfterNo = false;
    auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
        // Answers No to the replace question, and the dialog must stay up for another name.
        const auto no = answerBox(QMessageBox::No, &question);
        typeAndAccept(d, QStringLiteral("old.txt"));
        openAfterNo = d->isVisible();
        // A second answerer, set up after the first has been used, answers Yes to the question
        // asked again.
        const auto yes = answerBox(QMessageBox::Yes);
        // Accepts again without retyping, so "old.txt" is still in the box.
        static_cast<QDialog *>(d)->accept();
    });

    EXPECT_EQ(dialog.VBGetSaveFileName(filename, nullptr, nullptr, nullptr, nullptr, &initDir),
        Runtime::True);
    EXPECT_TRUE(question.contains(QStringLiteral("old.txt"))) << question.toStdString();
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(filename, path);

    // Without the prompt the name is taken as it is.
    TruthValue overWritePrompt = Runtime::False;
    // No answerer is set up here, so the accept must go through without any question.
    auto noPrompt = TestSupport::whenModalShown<QFileDialog>(
        [](QFileDialog *d) { typeAndAccept(d, QStringLiteral("old.txt")); });
    EXPECT_EQ(
        dialog.VBGetSaveFileName(filename, nullptr, &overWritePrompt, nullptr, nullptr, &initDir),
        Runtime::True);
    EXPECT_EQ(filename, path);
}

TEST_F(FileDialogGui, SaveAddsTheDefaultExtension)
{
    std::string filename;
    std::string fileTitle;
    std::string initDir = folder.path();
    // Given without the dot; the save dialog adds ".txt" to "report", which has none.
    std::string defaultExt = "txt";
    auto user = TestSupport::whenModalShown<QFileDialog>(
        [](QFileDialog *d) { typeAndAccept(d, QStringLiteral("report")); });

    EXPECT_EQ(dialog.VBGetSaveFileName(
                  filename, &fileTitle, nullptr, nullptr, nullptr, &initDir, nullptr, &defaultExt),
        Runtime::True);
    // Both the full path and the title carry the added extension.
    EXPECT_EQ(filename, folder.filePath("report.txt"));
    EXPECT_EQ(fileTitle, "report.txt");
}

// A typed folder name opens that folder and the dialog stays up, with a
// default extension as without one; the extension goes only on a name that
// is no folder.
TEST_F(FileDialogGui, ATypedFolderNameOpensTheFolder)
{
    ASSERT_EQ(::mkdir(folder.filePath("sub").c_str(), 0755), 0);
    folder.writeFile("sub/x.txt", "x");
    enum class Kind { Open, Save };
    const struct
    {
        Kind kind;
        bool mustExist;
        std::string defaultExt;
        // Traced: save with "txt" gives sub/x.txt; save with no extension gives sub/x. Open, with
        // or without must-exist, gives sub/x.txt because x.txt exists there. In every case "sub"
        // itself takes no extension.
        std::string chosen;
    } cases[] = {
        {Kind::Save, false, "txt", "sub/x.txt"},
        {Kind::Save, false, "", "sub/x"},
        {Kind::Open, false, "txt", "sub/x.txt"},
        {Kind::Open, true, "txt", "sub/x.txt"},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(c.kind == Kind::Open ? "open" : "save")
            + (c.mustExist ? " must exist" : "") + " ext \"" + c.defaultExt + '"';
        std::string filename;
        std::string initDir = folder.path();
        std::string defaultExt = c.defaultExt;
        TruthValue mustExist = c.mustExist ? Runtime::True : Runtime::False;
        TruthValue overWritePrompt = Runtime::False;
        bool stillOpen = false;
        QString openedFolder;
        QString warning;
        auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            typeName(d, QStringLiteral("sub"));
            {
                // A message box here would be the fault; close it so that
                // the test goes on to say so.
                const auto box = TestSupport::whenModalShown<QMessageBox>(
                    [&warning](QMessageBox *b) {
                        // The text is kept, so the check that it is empty can show what the box
                        // said.
                        warning = b->text();
                        b->button(QMessageBox::Ok)->click();
                    },
                    std::chrono::seconds(10), TestSupport::Shown::MayNot);
                // Return in the name box goes through the dialog's own handling of a typed name,
                // unlike a direct accept.
                QTest::keyClick(edit, Qt::Key_Return);
                // Read while the MayNot answerer is still in scope, right after the key.
                stillOpen = d->isVisible();
                openedFolder = d->directory().absolutePath();
            }
            // After a warning, or if the dialog closed, it is rejected when still up so the entry
            // point returns, and the checks below report the fault.
            if (!warning.isEmpty() || !stillOpen) {
                if (d->isVisible())
                    d->reject();
                return;
            }
            // Types the second name inside the folder just opened, so the path that comes back is
            // under "sub".
            typeName(d, QStringLiteral("x"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // Replacement questions are turned off for save, because sub/x.txt already exists and
        // would be asked about.
        const TruthValue accepted = c.kind == Kind::Open
            ? dialog.VBGetOpenFileName(filename, nullptr, &mustExist, nullptr, nullptr, nullptr,
                nullptr, nullptr, &initDir, nullptr, &defaultExt)
            : dialog.VBGetSaveFileName(filename, nullptr, &overWritePrompt, nullptr, nullptr,
                &initDir, nullptr, &defaultExt);
        EXPECT_TRUE(stillOpen) << label;
        EXPECT_EQ(warning.toStdString(), "") << label;
        EXPECT_EQ(openedFolder.toStdString(), folder.filePath("sub")) << label;
        EXPECT_EQ(accepted, Runtime::True) << label;
        EXPECT_EQ(filename, folder.filePath(c.chosen)) << label;
    }
}

// The platform entry point itself: several files, and a buffer too small.
class GetOpenFileNameGui : public testing::Test
{
protected:
    using EntryPoint = std::int32_t (*)(Platform::OPENFILENAME &);

    // Builds a bare OPENFILENAME around a buffer of exactly bufferSize bytes and calls `entry`
    // directly, so the buffer and its size rules are tested without the class in between.
    std::int32_t run(std::uint32_t flags, std::uint32_t bufferSize,
        const std::function<void(QFileDialog *)> &act,
        EntryPoint entry = Platform::GetOpenFileNameA)
    {
        // The 0x7F fill shows which bytes the call wrote: every byte it leaves alone still holds
        // it.
        buffer.assign(bufferSize, '\x7F');
        initialDir = folder.path();
        Platform::OPENFILENAME record;
        record.lStructSize = Platform::OpenFileNameRecordSize;
        record.lpstrFile = buffer.data();
        // A NUL first byte means no starting name.
        record.lpstrFile[0] = '\0';
        record.nMaxFile = bufferSize;
        // initialDir is a member, so the pointer stored in the record stays valid for the whole
        // call.
        record.lpstrInitialDir = initialDir.c_str();
        record.Flags = flags;
        // Kept until entry returns, so the handler is still there when the dialog is shown inside
        // the call.
        auto user = TestSupport::whenModalShown<QFileDialog>(act);
        return entry(record);
    }

    std::int32_t run(std::uint32_t flags, std::uint32_t bufferSize, const QString &typed)
    {
        // Types `typed` and accepts, for the cases that need nothing more from the dialog.
        return run(flags, bufferSize, [typed](QFileDialog *d) { typeAndAccept(d, typed); });
    }

    TemporaryFolder folder;
    std::string buffer;
    std::string initialDir;
};

TEST_F(GetOpenFileNameGui, SeveralFilesComeBackAsFolderAndNames)
{
    folder.writeFile("a.txt", "x");
    folder.writeFile("b.txt", "x");
    ASSERT_EQ(run(Platform::OFN_ALLOWMULTISELECT | Platform::OFN_FILEMUSTEXIST, 260,
                  QStringLiteral("\"a.txt\" \"b.txt\"")),
        1);
    // The multi-file form: the folder, then each name, each ended by a NUL, and one more NUL to
    // end the list. The s suffix keeps the NULs in the string.
    const std::string expected = folder.path() + "\0a.txt\0b.txt\0\0"s;
    // Only the written part is compared; the rest of the 260 bytes still holds the fill.
    EXPECT_EQ(buffer.substr(0, expected.size()), expected);
}

// A dialog for one file takes one name. Several typed names, or the
// quoted list the name box's completer can leave behind, are refused in the
// dialog like any name it cannot use, and the dialog stays open for another.
TEST_F(GetOpenFileNameGui, OneFileOnlyRefusesSeveralNames)
{
    folder.writeFile("ab", "x");
    folder.writeFile("abc", "x");
    folder.writeFile("stat", "x");
    folder.writeFile("status", "x");
    const QString dir = QString::fromStdString(folder.path());
    // The first case lists two full paths, the second two names such as the completer may leave,
    // the third two new names without must-exist, and the last two existing names for save.
    const struct
    {
        const char *label;
        EntryPoint entry;
        std::uint32_t flags;
        QString typed;
    } cases[] = {
        {"open, full paths", Platform::GetOpenFileNameA, Platform::OFN_FILEMUSTEXIST,
            u'"' + dir + "/ab\" \"" + dir + "/abc\""},
        {"open, completer", Platform::GetOpenFileNameA, Platform::OFN_FILEMUSTEXIST,
            QStringLiteral("\"stat\" \"status\"")},
        {"open, new names", Platform::GetOpenFileNameA, 0, QStringLiteral("\"x\" \"y\"")},
        {"save", Platform::GetSaveFileNameA, 0, QStringLiteral("\"ab\" \"abc\"")},
    };
    for (const auto &c : cases) {
        QString warning;
        bool stillOpen = false;
        const std::int32_t result = run(
            c.flags, 260,
            [&](QFileDialog *d) {
                auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                {
                    // Kept only in this block, so it answers just the warning after the first
                    // Return; the second Return must close the dialog without any box.
                    const auto box = answerBox(QMessageBox::Ok, &warning);
                    typeName(d, c.typed);
                    QTest::keyClick(edit, Qt::Key_Return);
                    stillOpen = d->isVisible();
                }
                // Only when the list was refused and the dialog is still up does it type the
                // single name "ab" to end the call.
                if (stillOpen) {
                    typeName(d, QStringLiteral("ab"));
                    QTest::keyClick(edit, Qt::Key_Return);
                }
            },
            c.entry);
        EXPECT_EQ(result, 1) << c.label;
        EXPECT_TRUE(stillOpen) << c.label;
        // The warning must quote the whole typed text, quotes included.
        EXPECT_TRUE(warning.contains(c.typed)) << c.label << ": " << warning.toStdString();
        // The single-file form is the path and one NUL, with no folder/name split.
        const std::string expected = folder.filePath("ab") + '\0';
        EXPECT_EQ(buffer.substr(0, expected.size()), expected) << c.label;
    }
}

TEST_F(GetOpenFileNameGui, PathLongerThanTheBuffer)
{
    const std::string path = folder.writeFile("data.bin", "x");
    // With nMaxFile equal to the path's length n there is no room for the ending NUL, so the call
    // fails with 0 and FNERR_BUFFERTOOSMALL.
    EXPECT_EQ(run(Platform::OFN_FILEMUSTEXIST, static_cast<std::uint32_t>(path.size()),
                  QStringLiteral("data.bin")),
        0);
    EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::FNERR_BUFFERTOOSMALL);

    // n + 1 bytes hold the path and its NUL exactly, so the call succeeds.
    EXPECT_EQ(run(Platform::OFN_FILEMUSTEXIST, static_cast<std::uint32_t>(path.size() + 1),
                  QStringLiteral("data.bin")),
        1);
    // The whole buffer is compared, since n + 1 bytes leave no fill byte over.
    EXPECT_EQ(buffer, path + '\0');
    // The success also resets the extended error left by the failed call before it.
    EXPECT_EQ(Platform::CommDlgExtendedError(), 0u);
}

// ---- The name box decides ----

using EntryPoint = std::int32_t (*)(Platform::OPENFILENAME &);

// One call of an entry point, as the caller sets up its record.
struct Call
{
    // Only the entry point and flags are required. The rest default to an empty start, the
    // fixture's folder, no default extension, the default filter and the first pair.
    Call(EntryPoint entry, std::uint32_t flags, std::string start = {}, std::string initDir = {},
        std::string defaultExt = {}, std::string filter = {}, std::uint32_t filterIndex = 1)
        : entry(entry)
        , flags(flags)
        , start(std::move(start))
        , initDir(std::move(initDir))
        , defaultExt(std::move(defaultExt))
        , filter(std::move(filter))
        , filterIndex(filterIndex)
    {
    }
    EntryPoint entry;
    std::uint32_t flags;
    std::string start; // the starting Filename
    std::string initDir; // empty: the fixture's folder
    std::string defaultExt;
    std::string filter; // a filter list with its NULs, or empty
    // Counts filter pairs from 1.
    std::uint32_t filterIndex;
};

class NameBoxTest : public testing::Test
{
protected:
    std::int32_t run(const Call &call, const std::function<void(QFileDialog *)> &act)
    {
        // The buffer is 260 NULs, so a copied start name is NUL-ended without further work. It
        // must be shorter than 260 bytes.
        buffer.assign(260, '\0');
        title.assign(260, '\0');
        std::copy(call.start.begin(), call.start.end(), buffer.begin());
        initialDir = call.initDir.empty() ? folder.path() : call.initDir;
        defaultExt = call.defaultExt;
        // With no filter given, a single "*.*" pair is used. The s suffix keeps its NULs,
        // including the two at the end of the list.
        filterList = call.filter.empty() ? "All (*.*)\0*.*\0\0"s : call.filter;
        // Resetting the record drops anything a previous run in the same test's loop left in it.
        record = {};
        record.lStructSize = Platform::OpenFileNameRecordSize;
        record.lpstrFile = buffer.data();
        record.nMaxFile = 260;
        record.lpstrFileTitle = title.data();
        record.nMaxFileTitle = 260;
        record.lpstrInitialDir = initialDir.c_str();
        // An empty extension becomes null, so no default extension is given rather than an empty
        // one.
        record.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
        record.lpstrFilter = filterList.c_str();
        record.nFilterIndex = call.filterIndex;
        record.Flags = call.flags;
        // Whatever act leaves open is rejected, so every run ends: a case where the dialog must
        // stay up comes back as 0 instead of hanging.
        auto user = TestSupport::whenModalShown<QFileDialog>([&act](QFileDialog *d) {
            act(d);
            if (d->isVisible())
                d->reject();
        });
        // The buffer, title and record are members, so the checks after the call can read what it
        // wrote.
        return call.entry(record);
    }

    // The path in the buffer, up to its first NUL.
    std::string chosen() const { return buffer.substr(0, buffer.find('\0')); }

    // The call was accepted with `name` in the test folder as the path.
    void expectChosen(std::int32_t result, const std::string &name, const std::string &label) const
    {
        // Checks the result and the path together, so a refusal shows up as a wrong result and not
        // only as an empty path.
        EXPECT_EQ(result, 1) << label;
        EXPECT_EQ(chosen(), folder.filePath(name)) << label;
    }

    // Every entry point other than save counts as "open".
    static const char *kindOf(const Call &call)
    {
        return call.entry == Platform::GetSaveFileNameA ? "save" : "open";
    }

    TemporaryFolder folder;
    std::string buffer;
    std::string title;
    std::string initialDir;
    std::string defaultExt;
    std::string filterList;
    // A member, so tests can check nFileOffset and nFileExtension after the call.
    Platform::OPENFILENAME record;
};

// Short names for the flags and entry points, so the case tables stay readable.
constexpr std::uint32_t MustExist = Platform::OFN_FILEMUSTEXIST;
constexpr std::uint32_t Multi = Platform::OFN_ALLOWMULTISELECT;
constexpr std::uint32_t Prompt = Platform::OFN_OVERWRITEPROMPT;
constexpr EntryPoint Open = Platform::GetOpenFileNameA;
constexpr EntryPoint Save = Platform::GetSaveFileNameA;

// Every typed name comes back, is refused with a message naming it, or the
// whole list is refused; none is dropped without a word.
TEST_F(NameBoxTest, EveryTypedNameIsAccountedFor)
{
    folder.writeFile("notes.txt", "x");
    folder.writeFile("other.txt", "x");
    folder.writeFile("my notes.txt", "x");
    const std::string dir = folder.path();
    // Traced: with multi and must-exist, one missing name refuses the list and names that file.
    // Without must-exist both names come back in the folder-and-names form. Without multi, any
    // list is "not valid" for both open and save.
    const struct
    {
        Call call;
        QString typed;
        QString message; // a part of the message; empty: none
        std::string result; // empty: the dialog stays up
    } cases[] = {
        {{Open, Multi | MustExist}, "\"notes.txt\" \"missing.txt\"", "missing.txt", ""},
        {{Open, Multi}, "\"notes.txt\" \"new.txt\"", "", dir + "\0notes.txt\0new.txt\0\0"s},
        {{Open, Multi | MustExist}, "\"my notes.txt\" \"other.txt\"", "",
            dir + "\0my notes.txt\0other.txt\0\0"s},
        {{Open, MustExist}, "\"notes.txt\" \"missing.txt\"", "not valid", ""},
        {{Open, MustExist}, "\"notes.txt\" \"other.txt\"", "not valid", ""},
        {{Save, Prompt}, "\"new.txt\" \"notes.txt\"", "not valid", ""},
        {{Save, 0}, "\"notes.txt\" \"new.txt\"", "not valid", ""},
    };
    // Each case runs once typed key by key and once pasted, so both ways into the box give the
    // same answer.
    for (const bool pasted : {false, true}) {
        for (const auto &c : cases) {
            const std::string label = std::string(kindOf(c.call))
                + (pasted ? " pasted " : " typed ") + c.typed.toStdString();
            Press pressed;
            const std::int32_t result = run(c.call, [&](QFileDialog *d) {
                if (pasted)
                    pasteName(d, c.typed);
                else
                    typeKeys(d, c.typed);
                pressed = press(d);
            });
            EXPECT_TRUE(pressed.message.contains(c.message))
                << label << ": " << pressed.message.toStdString();
            // Checks the emptiness separately, since contains("") is true for any message.
            EXPECT_EQ(pressed.message.isEmpty(), c.message.isEmpty())
                << label << ": " << pressed.message.toStdString();
            // A case with an expected buffer must be accepted; all the others must leave the
            // dialog up, and run's reject makes the result 0.
            EXPECT_EQ(result, c.result.empty() ? 0 : 1) << label;
            if (!c.result.empty()) {
                // Only the expected length is compared, which covers the NUL-ended names and the
                // final NUL of the multi-file form.
                EXPECT_EQ(buffer.substr(0, c.result.size()), c.result) << label;
            }
        }
    }
}

// In the open dialog a name that is an existing file is that file, default
// extension or not; the extension goes only on a name that is no file. The
// save dialog puts it on every name without a dot.
TEST_F(NameBoxTest, AnExistingFileOpensAsNamedEvenWithADefaultExtension)
{
    folder.writeFile("README", "x");
    folder.writeFile("notes.txt", "x");
    // Traced with "txt": README exists, so open takes it as named whether typed or clicked.
    // "notes" is no file, so it becomes notes.txt, and "new" becomes new.txt. Save gives
    // README.txt because README has no dot.
    const struct
    {
        Call call;
        QString typed; // empty: README is clicked in the list
        By by;
        std::string result;
    } cases[] = {
        {{Open, MustExist, "", "", "txt"}, "README", By::Enter, "README"},
        {{Open, 0, "", "", "txt"}, "README", By::Enter, "README"},
        {{Open, MustExist, "", "", "txt"}, "", By::Click, "README"},
        {{Open, Multi | MustExist, "", "", "txt"}, "README", By::Click, "README"},
        {{Open, MustExist, "", "", "txt"}, "notes", By::Enter, "notes.txt"},
        {{Open, 0, "", "", "txt"}, "new", By::Enter, "new.txt"},
        {{Save, 0, "", "", "txt"}, "README", By::Enter, "README.txt"},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(kindOf(c.call)) + " " + c.typed.toStdString()
            + (c.by == By::Click ? " (click)" : "");
        Press pressed;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            // An empty typed name means README is picked by a click in the list instead of typed.
            if (c.typed.isEmpty()) {
                clickInList(d, QStringLiteral("README"));
            } else {
                typeKeys(d, c.typed);
            }
            pressed = press(d, c.by);
        });
        EXPECT_EQ(pressed.message.toStdString(), "") << label;
        expectChosen(result, c.result, label);
    }
}

// A name holding "*" or "?" is a pattern: Enter narrows the list by the
// caller's matching rules, folders still show, and nothing comes back.
TEST_F(NameBoxTest, AWildcardNarrowsTheList)
{
    folder.writeFile("a.txt", "x");
    folder.writeFile("b.log", "x");
    folder.writeFile("C.TXT", "x");
    ASSERT_EQ(::mkdir(folder.filePath("sub").c_str(), 0755), 0);
    folder.writeFile("sub/c.log", "x");
    folder.writeFile("sub/d.txt", "x");
    const struct
    {
        Call call;
        QString typed; // empty: the starting name alone
        std::string folderShown;
        QStringList shown;
    } cases[] = {
        {{Open, MustExist}, "*.txt", "", {"C.TXT", "a.txt", "sub"}},
        {{Open, 0}, "*.txt", "", {"C.TXT", "a.txt", "sub"}},
        {{Save, Prompt}, "*.txt", "", {"C.TXT", "a.txt", "sub"}},
        {{Open, Multi}, "*.txt", "", {"C.TXT", "a.txt", "sub"}},
        {{Open, MustExist}, "?.log", "", {"b.log", "sub"}},
        {{Open, MustExist}, "*.log;a.*", "", {"a.txt", "b.log", "sub"}},
        {{Save, 0}, "*.txt; *.log", "", {"C.TXT", "a.txt", "b.log", "sub"}},
        {{Open, MustExist}, "sub/*.log", "sub", {"c.log"}},
        {{Save, 0}, "sub/*.log", "sub", {"c.log"}},
        {{Open, MustExist, "*.log"}, "", "", {"b.log", "sub"}},
        {{Save, 0, "sub/*.txt"}, "", "sub", {"d.txt"}},
    };
    // Nothing may come back and no message may show; only the folder and the list change.
    for (const auto &c : cases) {
        const std::string label = std::string(kindOf(c.call)) + " typed \"" + c.typed.toStdString()
            + "\" start \"" + c.call.start + '"';
        Press pressed;
        bool stillOpen = false;
        QStringList shown;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            if (!c.typed.isEmpty()) {
                typeKeys(d, c.typed);
                pressed = press(d);
            }
            // Read before the list wait, so it shows that the Enter itself left the dialog up.
            stillOpen = d->isVisible();
            shown = waitForList(d, c.shown);
            // The folder is stored in the Press record so the check below can compare it with the
            // expected folder.
            pressed.folder = d->directory().absolutePath();
        });
        EXPECT_EQ(pressed.message.toStdString(), "") << label;
        EXPECT_TRUE(stillOpen) << label;
        EXPECT_EQ(result, 0) << label;
        // An empty folderShown means the fixture's own folder.
        EXPECT_EQ(pressed.folder.toStdString(),
            c.folderShown.empty() ? folder.path() : folder.filePath(c.folderShown))
            << label;
        EXPECT_EQ(shown.join(u'|').toStdString(), c.shown.join(u'|').toStdString()) << label;
    }
}

// A starting name that ends in "/" is a folder: the dialog opens in it with
// an empty name box, and a name typed there is taken inside it.
TEST_F(NameBoxTest, AStartingNameEndingInASlashOpensThatFolder)
{
    ASSERT_EQ(::mkdir(folder.filePath("sub").c_str(), 0755), 0);
    folder.writeFile("sub/x.txt", "x");
    // Two cases give the folder as a full path and two as a relative one, for each dialog, with
    // and without the prompt or must-exist.
    const struct
    {
        Call call;
    } cases[] = {
        {{Open, MustExist, folder.filePath("sub/")}},
        {{Open, 0, "sub/"}},
        {{Save, Prompt, folder.filePath("sub/")}},
        {{Save, 0, "sub/"}},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(kindOf(c.call)) + " " + c.call.start;
        QString shownFolder;
        QString shownBox;
        Press pressed;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            shownFolder = d->directory().absolutePath();
            // The name box must be empty, so the "sub/" of the starting name does not stay in it
            // as a name.
            shownBox = nameBox(d)->text();
            typeKeys(d, QStringLiteral("x.txt"));
            // The save-with-prompt case asks about replacing sub/x.txt, which exists; it still
            // ends accepted.
            pressed = press(d, By::Enter, QMessageBox::Yes);
        });
        EXPECT_EQ(shownFolder.toStdString(), folder.filePath("sub")) << label;
        EXPECT_EQ(shownBox.toStdString(), "") << label;
        expectChosen(result, "sub/x.txt", label);
    }
}

// The path that comes back is the folder shown joined with the name, with
// no "." or ".." part and no doubled "/", even where ".." after a symbolic
// link would lead the kernel elsewhere; the offsets and the title follow it.
TEST_F(NameBoxTest, ThePathReturnedNamesTheFileShown)
{
    folder.writeFile("y.txt", "here");
    ASSERT_EQ(::mkdir(folder.filePath("other").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.filePath("other/deep").c_str(), 0755), 0);
    folder.writeFile("other/y.txt", "there");
    // d points to other/deep, so the kernel would take d/../y.txt to other/y.txt ("there"). The
    // expected file is the fixture's y.txt ("here"), so the path is worked out from the text
    // alone.
    ASSERT_EQ(::symlink("other/deep", folder.filePath("d").c_str()), 0);
    const std::string dir = folder.path();
    // Every case leads to the fixture's folder by way of "..", ".", "//" or the link, given either
    // in the start name or in the initial folder.
    const struct
    {
        Call call;
    } cases[] = {
        {{Open, MustExist, "d/../y.txt"}},
        {{Open, MustExist, dir + "/./d/../y.txt"}},
        {{Open, MustExist, "y.txt", dir + "/d/.."}},
        {{Open, MustExist, "y.txt", dir + "//"}},
        {{Open, 0, ".//y.txt", dir + "/."}},
        {{Save, Prompt, "d/../y.txt"}},
        {{Save, Prompt, "y.txt", dir + "/other/.."}},
    };
    const std::string expected = folder.filePath("y.txt");
    for (const auto &c : cases) {
        const std::string label
            = std::string(kindOf(c.call)) + " " + c.call.start + " in " + c.call.initDir;
        Press pressed;
        QString shownFolder;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            shownFolder = d->directory().absolutePath();
            pressed = press(d, By::Enter, QMessageBox::Yes);
        });
        EXPECT_EQ(shownFolder.toStdString(), dir) << label;
        // Each save case names y.txt, which exists, so the prompt must ask; its message quotes the
        // plain name.
        if (c.call.entry == Save) {
            EXPECT_TRUE(pressed.message.contains("y.txt already exists"))
                << label << ": " << pressed.message.toStdString();
        }
        EXPECT_EQ(result, 1) << label;
        EXPECT_EQ(chosen(), expected) << label;
        EXPECT_EQ(title.substr(0, title.find('\0')), "y.txt") << label;
        // For a folder path of n characters the path is that folder, '/', then "y.txt": the name
        // starts at n + 1 and its extension after "y." at n + 3.
        EXPECT_EQ(record.nFileOffset, dir.size() + 1) << label;
        EXPECT_EQ(record.nFileExtension, dir.size() + 3) << label;
    }
}

// Picking another filter in the save dialog swaps the name's extension for
// the new filter's whole extension; where the name ends in the whole
// extension of the filter picked before, all of that ending goes.
TEST_F(NameBoxTest, SavingSwapsOnlyTheExtension)
{
    // Pairs 1 to 3 are Text, Archive and Log. "*.tar.gz" gives a two-part whole extension.
    const std::string filters = "Text\0*.txt\0Archive\0*.tar.gz\0Log\0*.log\0\0"s;
    // Traced: "archive.tar.gz" on Archive going Up gives "archive.txt", so all of ".tar.gz" goes.
    // "my report.txt" on Log does not end in ".log", so only ".txt" is swapped. ".hidden" stays as
    // it is. A quoted name keeps its quotes in the box but comes back without them.
    const struct
    {
        QString typed;
        std::uint32_t from;
        std::vector<Qt::Key> moves;
        QString box;
        std::string result;
    } cases[] = {
        {"report.txt", 1, {Qt::Key_Down}, "report.tar.gz", "report.tar.gz"},
        {"archive.tar.gz", 2, {Qt::Key_Up}, "archive.txt", "archive.txt"},
        {"archive.tar.gz", 2, {Qt::Key_Down}, "archive.log", "archive.log"},
        {"report.txt", 1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, "report.txt",
            "report.txt"},
        {".hidden", 1, {Qt::Key_Down, Qt::Key_Down}, ".hidden", ".hidden"},
        {"\"report.txt\"", 1, {Qt::Key_Down, Qt::Key_Down}, "\"report.log\"", "report.log"},
        {"my report.txt", 3, {Qt::Key_Up}, "my report.tar.gz", "my report.tar.gz"},
    };
    for (const auto &c : cases) {
        const std::string label = c.typed.toStdString() + " from #" + std::to_string(c.from);
        QString box;
        Press pressed;
        const std::int32_t result
            = run({Save, 0, "", "", "", filters, c.from}, [&](QFileDialog *d) {
                  auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                  ASSERT_NE(combo, nullptr);
                  typeKeys(d, c.typed);
                  for (const Qt::Key key : c.moves)
                      QTest::keyClick(combo, key);
                  // Read before pressing, so the box shows what the moves alone did.
                  box = nameBox(d)->text();
                  pressed = press(d);
              });
        EXPECT_EQ(box.toStdString(), c.box.toStdString()) << label;
        expectChosen(result, c.result, label);
    }
}

// The accept button can be clicked exactly when Enter would do something:
// accept the dialog, open a folder, narrow the list, or say why the name
// is not taken. Clicking it then does what Enter does.
TEST_F(NameBoxTest, TheAcceptButtonAgreesWithEnter)
{
    folder.writeFile("notes.txt", "x");
    folder.writeFile("other.txt", "x");
    folder.writeFile(".hidden", "x");
    folder.writeFile("my notes.txt", "x");
    folder.writeFile("b.log", "x");
    ASSERT_EQ(::mkdir(folder.filePath("sub").c_str(), 0755), 0);
    // Covers names to accept, lists, a missing file, folders with and without a slash, a pattern,
    // an empty box and names in a missing folder. Only the empty box turns the button off.
    const struct
    {
        Call call;
        QString typed;
        bool enabled;
    } cases[] = {
        {{Open, Multi}, "new.txt", true},
        {{Open, Multi | MustExist}, ".hidden", true},
        {{Open, MustExist}, ".hidden", true},
        {{Open, Multi | MustExist}, "\"notes.txt\" \"other.txt\"", true},
        {{Open, Multi | MustExist}, "\"notes.txt\" \"missing.txt\"", true},
        {{Open, MustExist}, "\"notes.txt\" \"other.txt\"", true},
        {{Open, MustExist}, "notes.txt", true},
        {{Open, MustExist}, "my notes.txt", true},
        {{Open, MustExist}, "missing.txt", true},
        {{Open, MustExist}, "sub", true},
        {{Open, Multi | MustExist}, "sub/", true},
        {{Open, MustExist}, "*.log", true},
        {{Open, 0}, "newdir/", true},
        {{Open, MustExist}, "", false},
        {{Save, Prompt}, "new.txt", true},
        {{Save, 0}, "a \"b\" c", true},
        {{Save, 0}, "missing/new.txt", true},
        {{Save, 0}, "sub", true},
        {{Save, 0}, "\"x\" \"y\"", true},
    };
    for (const By by : {By::Enter, By::Click}) {
        for (const auto &c : cases) {
            const std::string label = std::string(kindOf(c.call)) + " flags "
                + std::to_string(c.call.flags) + " \"" + c.typed.toStdString() + '"'
                + (by == By::Click ? " (click)" : " (Enter)");
            Press before;
            Press pressed;
            run(c.call, [&](QFileDialog *d) {
                // .hidden is on disk but not in this list, so the wait also confirms that hidden
                // files are not shown.
                waitForList(d, {"b.log", "my notes.txt", "notes.txt", "other.txt", "sub"});
                if (c.typed.isEmpty())
                    typeKeys(d, QStringLiteral("x"));
                typeKeys(d, c.typed);
                // The state is taken after typing and before pressing, so it records whether the
                // button was enabled for this exact text.
                before = stateOf(d);
                pressed = press(d, by);
            });
            EXPECT_EQ(before.buttonEnabled, c.enabled) << label;
            // Enter and the button do the same: accept, move on, or say why
            // not; a grey button means Enter does nothing either.
            EXPECT_EQ(pressed.acted(before) || !pressed.message.isEmpty(), before.buttonEnabled)
                << label << ": " << pressed.message.toStdString();
        }
    }
}

// Only a text made wholly of quoted names separated by blanks is a list;
// any other text is one name, quotes and all.
TEST_F(NameBoxTest, QuotesInsideOneNameAreNotAList)
{
    folder.writeFile("say \"hi\".txt", "x");
    folder.writeFile("notes.txt", "x");
    // Traced: "a \"b\" c" and "x \"y\"" mix quoted and bare parts, so each is one name. A single
    // quoted name loses its quotes. A file whose real name holds quotes opens as named, with or
    // without multi.
    const struct
    {
        Call call;
        QString typed;
        std::string result;
    } cases[] = {
        {{Save, 0}, "a \"b\" c", "a \"b\" c"},
        {{Save, Prompt}, "\"a\" b", "\"a\" b"},
        {{Open, 0}, "x \"y\"", "x \"y\""},
        {{Open, MustExist}, "say \"hi\".txt", "say \"hi\".txt"},
        {{Open, Multi | MustExist}, "say \"hi\".txt", "say \"hi\".txt"},
        {{Open, MustExist}, "\"notes.txt\"", "notes.txt"},
        {{Save, 0}, "\"new.txt\"", "new.txt"},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(kindOf(c.call)) + " " + c.typed.toStdString();
        Press pressed;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            typeKeys(d, c.typed);
            pressed = press(d);
        });
        EXPECT_EQ(pressed.message.toStdString(), "") << label;
        expectChosen(result, c.result, label);
    }
}

// What comes back is the name the box shows, even when the file the user
// clicked has gone and the list's selection has moved on.
TEST_F(NameBoxTest, TheNameInTheBoxIsTheNameChosen)
{
    // Open with must-exist refuses b.txt with a message, since it is gone. Without must-exist, or
    // in save, the click on the button takes b.txt as shown in the box.
    const struct
    {
        Call call;
        By by;
        QString message;
        std::string result; // empty: the dialog stays up
    } cases[] = {
        {{Open, MustExist}, By::Enter, "b.txt", ""},
        {{Open, 0}, By::Click, "", "b.txt"},
        {{Save, 0}, By::Click, "", "b.txt"},
    };
    for (const auto &c : cases) {
        const std::string label
            = std::string(kindOf(c.call)) + " flags " + std::to_string(c.call.flags);
        // The files are written again in each case, because the last case removed b.txt and the
        // cleanup below removed the others.
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            folder.writeFile(name, "x");
        Press pressed;
        QString boxBefore;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            waitForList(d, {"a.txt", "b.txt", "c.txt"});
            clickInList(d, QStringLiteral("b.txt"));
            // Deleting the file after the click leaves its name in the box while the list loses
            // the row.
            ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.filePath("b.txt"))));
            waitForList(d, {"a.txt", "c.txt"});
            boxBefore = nameBox(d)->text();
            pressed = press(d, c.by);
        });
        EXPECT_EQ(boxBefore.toStdString(), "b.txt") << label;
        EXPECT_TRUE(pressed.message.contains(c.message))
            << label << ": " << pressed.message.toStdString();
        EXPECT_EQ(pressed.message.isEmpty(), c.message.isEmpty()) << label;
        EXPECT_EQ(result, c.result.empty() ? 0 : 1) << label;
        if (!c.result.empty()) {
            EXPECT_EQ(chosen(), folder.filePath(c.result)) << label;
        }
        // Removes the two files left over, so the next case starts from three new files.
        for (const char *name : {"a.txt", "c.txt"})
            QFile::remove(QString::fromStdString(folder.filePath(name)));
    }
}

// A typed name ending in "/" names a folder: an existing one opens with an
// empty name box, anything else is refused with a message.
TEST_F(NameBoxTest, ATypedNameEndingInASlashNamesAFolder)
{
    ASSERT_EQ(::mkdir(folder.filePath("sub").c_str(), 0755), 0);
    folder.writeFile("x.txt", "x");
    // Traced: "newdir/" is missing and "x.txt/" is a file, so both are refused with a message
    // naming them and "folder". "sub/" exists, so it opens with an empty box, default extension or
    // not.
    const struct
    {
        Call call;
        QString typed;
        bool opens;
    } cases[] = {
        {{Open, 0, "", "", "txt"}, "newdir/", false},
        {{Save, 0, "", "", "txt"}, "newdir/", false},
        {{Open, MustExist}, "newdir/", false},
        {{Open, 0}, "x.txt/", false},
        {{Save, Prompt}, "x.txt/", false},
        {{Open, Multi | MustExist}, "sub/", true},
        {{Save, Prompt, "", "", "txt"}, "sub/", true},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(kindOf(c.call)) + " " + c.typed.toStdString();
        Press pressed;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            typeKeys(d, c.typed);
            pressed = press(d);
        });
        EXPECT_EQ(result, 0) << label;
        EXPECT_FALSE(pressed.closed) << label;
        if (c.opens) {
            EXPECT_EQ(pressed.message.toStdString(), "") << label;
            EXPECT_EQ(pressed.folder.toStdString(), folder.filePath("sub")) << label;
            EXPECT_EQ(pressed.box.toStdString(), "") << label;
        } else {
            EXPECT_TRUE(pressed.message.contains(c.typed) && pressed.message.contains("folder"))
                << label << ": " << pressed.message.toStdString();
            EXPECT_EQ(pressed.folder.toStdString(), folder.path()) << label;
        }
    }
}

// A folder opened by its typed name leaves the name box empty, so that a
// second Enter takes nothing from it.
TEST_F(NameBoxTest, AFolderOpenedByNameLeavesTheBoxEmpty)
{
    ASSERT_EQ(::mkdir(folder.filePath("sub").c_str(), 0755), 0);
    // The last case has a default extension, so an empty box must not turn into ".txt" on the
    // second press.
    const Call cases[] = {{Open, MustExist}, {Open, 0}, {Save, 0}, {Save, Prompt, "", "", "txt"}};
    for (const auto &call : cases) {
        const std::string label
            = std::string(kindOf(call)) + " flags " + std::to_string(call.flags);
        Press first;
        Press second;
        const std::int32_t result = run(call, [&](QFileDialog *d) {
            typeKeys(d, QStringLiteral("sub"));
            first = press(d);
            // The second press acts on the empty box left by the first one.
            second = press(d);
        });
        EXPECT_EQ(first.folder.toStdString(), folder.filePath("sub")) << label;
        EXPECT_EQ(first.box.toStdString(), "") << label;
        EXPECT_FALSE(second.closed) << label;
        EXPECT_EQ(second.message.toStdString(), "") << label;
        // Nothing was accepted; 0 comes from run's reject. chosen() is added to the failure text
        // to show what was left in the buffer.
        EXPECT_EQ(result, 0) << label << ": " << chosen();
    }
}

// A save name in a folder that does not exist is refused with a message,
// and nothing is created to find that out.
TEST_F(NameBoxTest, ASaveNameInAMissingFolderIsRefused)
{
    folder.writeFile("x.txt", "x");
    // Traced: the missing folder is one or two levels deep, reached with or without a default
    // extension, and "x.txt/new.txt" goes through a file. All are refused as "does not exist".
    const struct
    {
        QString typed;
        std::string defaultExt;
    } cases[] = {
        {"missing/new.txt", ""},
        {"missing/new", "txt"},
        {"x.txt/new.txt", ""},
        {"missing/deeper/new.txt", ""},
    };
    for (const auto &c : cases) {
        const std::string label = c.typed.toStdString();
        Press pressed;
        const std::int32_t result = run({Save, Prompt, "", "", c.defaultExt}, [&](QFileDialog *d) {
            typeKeys(d, c.typed);
            pressed = press(d);
        });
        EXPECT_EQ(result, 0) << label;
        EXPECT_FALSE(pressed.closed) << label;
        EXPECT_TRUE(pressed.message.contains("does not exist"))
            << label << ": " << pressed.message.toStdString();
        struct stat info;
        // "missing" must still be absent after the check, so refusing the name did not create the
        // folder.
        EXPECT_NE(::stat(folder.filePath("missing").c_str(), &info), 0) << label;
    }
}

// A save name that cannot be written is refused with a message: a new file
// in a folder the user may not write to, or a file the user may not change.
// The superuser may write anywhere, so as the superuser the test runs once
// more in a child that has dropped to the unprivileged "nobody".
TEST_F(NameBoxTest, ASaveNameThatCannotBeWrittenIsRefused)
{
    // As the superuser the body below would find every file writable, so this run only starts the
    // child and reports its result.
    if (::geteuid() == 0) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            // The uid of the unprivileged "nobody" user, also used as its group id.
            constexpr uid_t Nobody = 65534;
            // The extra groups and the group id are dropped before the user id, since once the
            // user id is dropped they can no longer be changed. If setuid(0) still succeeds
            // afterwards, privileges were not dropped, and exit code 3 says so. The program then
            // runs itself again through /proc/self/exe, filtered to this one test; exit code 4
            // means that start failed. _exit leaves the forked copy's atexit handlers unrun.
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0
                || ::setuid(0) == 0)
                ::_exit(3);
            ::execl("/proc/self/exe", "unprivileged",
                "--gtest_filter=NameBoxTest.ASaveNameThatCannotBeWrittenIsRefused",
                static_cast<char *>(nullptr));
            ::_exit(4);
        }
        int status = 0;
        // waitpid is retried only when a signal interrupts it.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal";
        // Exit codes 3 and 4 come only from the child's own setup, so they skip the test rather
        // than failing it.
        if (WEXITSTATUS(status) == 3)
            GTEST_SKIP() << "the superuser's privileges cannot be dropped here";
        if (WEXITSTATUS(status) == 4)
            GTEST_SKIP() << "this test program cannot be run again as \"nobody\"";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its output is above)";
        // The superuser run stops here, so the body runs only in the unprivileged child.
        return;
    }
    ASSERT_EQ(::mkdir(folder.filePath("locked").c_str(), 0755), 0);
    folder.writeFile("locked/old.txt", "x");
    // old.txt is written before the folder is made read-only; afterwards nothing new can be
    // created in it.
    ASSERT_EQ(::chmod(folder.filePath("locked").c_str(), 0555), 0);
    folder.writeFile("readonly.txt", "x");
    // An existing file with no write permission for anyone.
    ASSERT_EQ(::chmod(folder.filePath("readonly.txt").c_str(), 0444), 0);
    const struct
    {
        Call call;
        QString typed;
    } cases[] = {
        {{Save, Prompt}, "locked/new.txt"},
        {{Save, 0}, "readonly.txt"},
        {{Save, 0, "", "", "txt"}, "locked/new"},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(kindOf(c.call)) + " " + c.typed.toStdString();
        Press pressed;
        const std::int32_t result = run(c.call, [&](QFileDialog *d) {
            typeKeys(d, c.typed);
            pressed = press(d);
        });
        EXPECT_EQ(result, 0) << label;
        EXPECT_FALSE(pressed.closed) << label;
        EXPECT_TRUE(pressed.message.contains(c.typed))
            << label << ": " << pressed.message.toStdString();
        // A file that cannot be written must be refused as such; it must not reach the replace
        // question.
        EXPECT_FALSE(pressed.message.contains("already exists")) << label;
    }
    // A folder that can be written takes the name.
    EXPECT_EQ(run({Save, 0},
                  [](QFileDialog *d) {
                      // Checks that the refusals above come from the permissions: the same fixture
                      // accepts a new name in a folder it can write to.
                      typeKeys(d, QStringLiteral("new.txt"));
                      // The Press result is dropped; only the accept returned by run is checked.
                      press(d);
                  }),
        1);
}

} // namespace
