// The file dialogs with the real Qt dialog on the offscreen platform, driven
// the way a user would: typing a name, ticking the read-only box, answering
// the prompts.
#include "cCommonDialog.h"

#include "CommDlgError.h"
#include "FileDialogs.h"
#include "ModalDialogDriver.h"
#include "TemporaryFolder.h"
#include "WindowHandles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

using namespace std::string_literals;
using Runtime::TruthValue;

namespace {

void typeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // Typing happens with the focus in the box; only then does the dialog
    // drop a file that was selected in its list before.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    edit->setFocus();
    edit->setText(name);
}

// Types the name and presses the accept button.
void typeAndAccept(QFileDialog *dialog, const QString &name)
{
    typeName(dialog, name);
    static_cast<QDialog *>(dialog)->accept();
}

// Answers the next message box with `button`, keeping its text in `text`.
[[nodiscard]] TestSupport::ModalUser answerBox(
    QMessageBox::StandardButton button, QString *text = nullptr)
{
    return TestSupport::whenModalShown<QMessageBox>([button, text](QMessageBox *box) {
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

// Rows the dialog's file list shows once the folder has been read.
int shownRows(QFileDialog *dialog, int atLeast)
{
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!view)
        return -1;
    (void)QTest::qWaitFor(
        [&] { return view->model()->rowCount(view->rootIndex()) >= atLeast; }, 2000);
    QTest::qWait(50); // let any further rows arrive
    return view->model()->rowCount(view->rootIndex());
}

// The names the dialog's file list shows, sorted unless `inListOrder`, once
// they are `expected` or two seconds have passed.
QStringList shownNames(QFileDialog *dialog, const QStringList &expected, bool inListOrder = false)
{
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!view)
        return {};
    const auto names = [view, inListOrder] {
        QStringList found;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            found << view->model()->index(row, 0, root).data().toString();
        if (!inListOrder)
            found.sort();
        return found;
    };
    (void)QTest::qWaitFor([&] { return names() == expected; }, 2000);
    return names();
}

class FileDialogGui : public testing::Test
{
protected:
    TemporaryFolder folder;
    cCommonDialog dialog;
};

TEST_F(FileDialogGui, TypedNameComesBackAsTheFullPath)
{
    const std::string path = folder.writeFile("data.bin", "x");
    std::string filename;
    std::string fileTitle;
    std::string filter = "All (*.*)| *.*";
    std::int32_t filterIndex = 1;
    std::string initDir = folder.path();
    std::int32_t flags = 0;
    auto user = TestSupport::whenModalShown<QFileDialog>(
        [](QFileDialog *d) { typeAndAccept(d, QStringLiteral("data.bin")); });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, &fileTitle, nullptr, nullptr, nullptr, nullptr,
                  &filter, &filterIndex, &initDir, nullptr, nullptr, nullptr, &flags),
        Runtime::True);
    EXPECT_EQ(filename, path);
    EXPECT_EQ(fileTitle, "data.bin");
    EXPECT_EQ(filterIndex, 1);
    EXPECT_EQ(filter, "All (*.*)\0 *.*"s);
    EXPECT_EQ(flags, 0x1000);
    EXPECT_EQ(dialog.APIReturn(), 1);
}

TEST_F(FileDialogGui, CancelGivesFalseAndNoPath)
{
    folder.writeFile("data.bin", "x");
    std::string filename = "data.bin";
    std::string initDir = folder.path();
    std::int32_t filterIndex = 1;
    auto user = TestSupport::whenModalShown<QFileDialog>([](QFileDialog *d) { d->reject(); });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, &filterIndex, &initDir),
        Runtime::False);
    EXPECT_EQ(filename, "");
    EXPECT_EQ(filterIndex, -1);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(FileDialogGui, NonUtf8NameRoundTrips)
{
    const std::string name = "caf\xE9.txt";
    const std::string path = folder.writeFile(name, "x");
    std::string filename = name;
    std::string fileTitle;
    std::string initDir = folder.path();
    QString shownName;
    auto user = TestSupport::whenModalShown<QFileDialog>([&shownName](QFileDialog *d) {
        shownName = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        static_cast<QDialog *>(d)->accept();
    });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, &fileTitle, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, &initDir),
        Runtime::True);
    EXPECT_TRUE(shownName.startsWith(QStringLiteral("caf"))) << shownName.toStdString();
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
        auto user
            = TestSupport::whenModalShown<QFileDialog>([&rows, expected = c.rows](QFileDialog *d) {
                  rows = shownRows(d, expected);
                  d->reject();
              });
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
    for (const char *name : {"my file1.txt", "file2.txt", "a(1).txt", "a.txt", "b.übr", "C.ÜBR",
             "x[1].md", "x1.md", "README"})
        folder.writeFile(name, "x");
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
            EXPECT_EQ(shown.join(u'|').toStdString(), c.shown.join(u'|').toStdString()) << label;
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
    const QStringList expected {"z", "a.txt"};
    QStringList shown;
    auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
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
        TruthValue mustExist = Runtime::False;
        QStringList names;
        auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(edit, nullptr);
            typeName(d, QStringLiteral("report.txt"));
            for (const Qt::Key key : moves) {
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
        EXPECT_EQ(filename, folder.filePath("report.txt")) << label;
        EXPECT_EQ(filterIndex, 1) << label;
    }
}

TEST_F(FileDialogGui, ChosenFilterComesBack)
{
    folder.writeFile("notes", "x");
    std::string filename;
    std::string filter = "Text|*.txt|All|*.*";
    std::int32_t filterIndex = 2;
    std::string initDir = folder.path();
    QString selected;
    auto user = TestSupport::whenModalShown<QFileDialog>([&selected](QFileDialog *d) {
        selected = d->selectedNameFilter();
        typeAndAccept(d, QStringLiteral("notes"));
    });

    EXPECT_EQ(dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                  &filter, &filterIndex, &initDir),
        Runtime::True);
    EXPECT_TRUE(selected.startsWith(QStringLiteral("All"))) << selected.toStdString();
    EXPECT_EQ(filterIndex, 2);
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
        std::string filter = "Files|*.txt|Files|*.log";
        std::int32_t filterIndex = c.indexIn;
        std::string initDir = folder.path();
        QStringList shown;
        auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *d) {
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(combo, nullptr);
            if (c.key)
                QTest::keyClick(combo, static_cast<Qt::Key>(c.key));
            shown = shownNames(d, c.shown);
            typeAndAccept(
                d, c.kind == Kind::Open ? QStringLiteral("b.log") : QStringLiteral("new"));
        });
        const TruthValue accepted = c.kind == Kind::Open
            ? dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, nullptr, nullptr,
                &filter, &filterIndex, &initDir)
            : dialog.VBGetSaveFileName(filename, nullptr, nullptr, &filter, &filterIndex, &initDir);
        EXPECT_EQ(accepted, Runtime::True) << label;
        EXPECT_EQ(shown.join(u' ').toStdString(), c.shown.join(u' ').toStdString()) << label;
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
        const auto box = answerBox(QMessageBox::Ok, &warning);
        typeAndAccept(d, QStringLiteral("missing.txt"));
        stillOpen = d->isVisible();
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
                  shown = box && box->isVisible();
                  if (box) {
                      ticked = box->isChecked();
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
        EXPECT_EQ(flags, c.flags) << label;
        EXPECT_EQ(readOnly, c.readOnlyAfter) << label;
    }
}

TEST_F(FileDialogGui, ModalToTheOwnerWithItsTitle)
{
    folder.writeFile("data.bin", "x");
    QWidget owner;
    owner.show();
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
        QWidget *parent = reinterpret_cast<QWidget *>(1);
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
        const auto no = answerBox(QMessageBox::No, &question);
        typeAndAccept(d, QStringLiteral("old.txt"));
        openAfterNo = d->isVisible();
        const auto yes = answerBox(QMessageBox::Yes);
        static_cast<QDialog *>(d)->accept();
    });

    EXPECT_EQ(dialog.VBGetSaveFileName(filename, nullptr, nullptr, nullptr, nullptr, &initDir),
        Runtime::True);
    EXPECT_TRUE(question.contains(QStringLiteral("old.txt"))) << question.toStdString();
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(filename, path);

    // Without the prompt the name is taken as it is.
    TruthValue overWritePrompt = Runtime::False;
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
    std::string defaultExt = "txt";
    auto user = TestSupport::whenModalShown<QFileDialog>(
        [](QFileDialog *d) { typeAndAccept(d, QStringLiteral("report")); });

    EXPECT_EQ(dialog.VBGetSaveFileName(
                  filename, &fileTitle, nullptr, nullptr, nullptr, &initDir, nullptr, &defaultExt),
        Runtime::True);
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
                        warning = b->text();
                        b->button(QMessageBox::Ok)->click();
                    },
                    std::chrono::seconds(10), TestSupport::Shown::MayNot);
                QTest::keyClick(edit, Qt::Key_Return);
                stillOpen = d->isVisible();
                openedFolder = d->directory().absolutePath();
            }
            if (!warning.isEmpty() || !stillOpen) {
                if (d->isVisible())
                    d->reject();
                return;
            }
            typeName(d, QStringLiteral("x"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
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

    std::int32_t run(std::uint32_t flags, std::uint32_t bufferSize,
        const std::function<void(QFileDialog *)> &act,
        EntryPoint entry = Platform::GetOpenFileNameA)
    {
        buffer.assign(bufferSize, '\x7F');
        initialDir = folder.path();
        Platform::OPENFILENAME record;
        record.lStructSize = Platform::OpenFileNameRecordSize;
        record.lpstrFile = buffer.data();
        record.lpstrFile[0] = '\0';
        record.nMaxFile = bufferSize;
        record.lpstrInitialDir = initialDir.c_str();
        record.Flags = flags;
        auto user = TestSupport::whenModalShown<QFileDialog>(act);
        return entry(record);
    }

    std::int32_t run(std::uint32_t flags, std::uint32_t bufferSize, const QString &typed)
    {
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
    const std::string expected = folder.path() + "\0a.txt\0b.txt\0\0"s;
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
                    const auto box = answerBox(QMessageBox::Ok, &warning);
                    typeName(d, c.typed);
                    QTest::keyClick(edit, Qt::Key_Return);
                    stillOpen = d->isVisible();
                }
                if (stillOpen) {
                    typeName(d, QStringLiteral("ab"));
                    QTest::keyClick(edit, Qt::Key_Return);
                }
            },
            c.entry);
        EXPECT_EQ(result, 1) << c.label;
        EXPECT_TRUE(stillOpen) << c.label;
        EXPECT_TRUE(warning.contains(c.typed)) << c.label << ": " << warning.toStdString();
        const std::string expected = folder.filePath("ab") + '\0';
        EXPECT_EQ(buffer.substr(0, expected.size()), expected) << c.label;
    }
}

TEST_F(GetOpenFileNameGui, PathLongerThanTheBuffer)
{
    const std::string path = folder.writeFile("data.bin", "x");
    EXPECT_EQ(run(Platform::OFN_FILEMUSTEXIST, static_cast<std::uint32_t>(path.size()),
                  QStringLiteral("data.bin")),
        0);
    EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::FNERR_BUFFERTOOSMALL);

    EXPECT_EQ(run(Platform::OFN_FILEMUSTEXIST, static_cast<std::uint32_t>(path.size() + 1),
                  QStringLiteral("data.bin")),
        1);
    EXPECT_EQ(buffer, path + '\0');
    EXPECT_EQ(Platform::CommDlgExtendedError(), 0u);
}

} // namespace
