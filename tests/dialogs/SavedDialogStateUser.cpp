// A user of the program's dialogs in a process of its own, started by
// SavedDialogStateTest with a configuration folder that test prepared: the
// program's "&Browse...", then the open, save, colour and font dialogs of the
// class, each as a user would close it. It checks that nothing a Qt program
// saved earlier shows in them; the test that started it checks what is left
// on disk afterwards.
//
// It is no test of its own: the tests' usual main would hide the fault by
// giving every test a private configuration folder, and run by itself it
// would use the real one. It therefore runs only when given its two folders.
#include "cCommonDialog.h"

#include "ChooseColor.h"
#include "ColorRef.h"
#include "StdFont.h"
#include "frmCRC32.h"

#include "CustomColorBoxes.h"
#include "ModalDialogDriver.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

using Runtime::TruthValue;

namespace {

// The folder the class's file dialogs are opened in, and the folder that the
// saved state in the configuration folder names.
QString startFolder;
QString otherFolder;

// Checks what saved state would change in a file dialog: its folder history,
// its sidebar and its view.
void expectNothingSavedShows(QFileDialog *dialog)
{
    const QStringList history = dialog->history();
    EXPECT_FALSE(history.contains(otherFolder))
        << "the folder history shows " << history.join(QLatin1String(", ")).toStdString();
    QStringList sidebar;
    for (const QUrl &url : dialog->sidebarUrls())
        sidebar << url.toString();
    EXPECT_FALSE(dialog->sidebarUrls().contains(QUrl::fromLocalFile(otherFolder)))
        << "the sidebar shows " << sidebar.join(QLatin1String(", ")).toStdString();
    // Qt shows the detail view unless told otherwise; the saved state asks
    // for the list.
    EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail) << "it shows the saved view";
}

[[nodiscard]] TestSupport::ModalUser cancelFileDialog()
{
    return TestSupport::whenModalShown<QFileDialog>([](QFileDialog *dialog) {
        expectNothingSavedShows(dialog);
        dialog->reject();
    });
}

TEST(DialogUser, UsesEveryDialogAndSeesNothingSavedBefore)
{
    {
        SCOPED_TRACE("the program's \"&Browse...\"");
        frmCRC32 window;
        window.show();
        auto user = cancelFileDialog();
        window.Command1->click();
        EXPECT_TRUE(user.acted());
    }

    cCommonDialog dialog;
    std::string initDir = QFile::encodeName(startFolder).toStdString();
    {
        SCOPED_TRACE("open, cancelled");
        auto user = cancelFileDialog();
        std::string file;
        EXPECT_EQ(dialog.VBGetOpenFileName(file, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, &initDir),
            Runtime::False);
    }
    {
        SCOPED_TRACE("save, accepted");
        auto user = TestSupport::whenModalShown<QFileDialog>([](QFileDialog *d) {
            expectNothingSavedShows(d);
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("new.txt"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        std::string file;
        EXPECT_EQ(dialog.VBGetSaveFileName(file, nullptr, nullptr, nullptr, nullptr, &initDir),
            Runtime::True);
        EXPECT_EQ(file, initDir + "/new.txt");
    }
    {
        SCOPED_TRACE("colour, accepted");
        std::array<QColor, Platform::CustomColorCount> table;
        for (int entry = 0; entry < Platform::CustomColorCount; ++entry)
            table[std::size_t(entry)]
                = Platform::fromColorRef(std::uint32_t(dialog.CustomColor(std::int16_t(entry))));
        auto user = TestSupport::whenModalShown<QColorDialog>([&table](QColorDialog *d) {
            QWidget *area = CustomColorBoxes::areaOf(d);
            ASSERT_NE(area, nullptr);
            for (int box = 0; box < Platform::CustomColorCount; ++box) {
                SCOPED_TRACE(box);
                EXPECT_EQ(CustomColorBoxes::shownIn(area, box), table[std::size_t(box)]);
            }
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        std::int32_t color = 0x00336699;
        EXPECT_EQ(dialog.VBChooseColor(color), Runtime::True);
    }
    {
        SCOPED_TRACE("font, cancelled");
        auto user = TestSupport::whenModalShown<QFontDialog>([](QFontDialog *d) { d->reject(); });
        Platform::StdFont font("Sans Serif", Runtime::Currency::fromDouble(10));
        EXPECT_EQ(dialog.VBChooseFont(&font), Runtime::False);
    }
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
            "usage: %s START_FOLDER OTHER_FOLDER\n"
            "Started by test_dialog_saved_state in a configuration folder of its own.\n",
            argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    startFolder = QDir(QFile::decodeName(argv[1])).absolutePath();
    otherFolder = QDir(QFile::decodeName(argv[2])).absolutePath();
    return RUN_ALL_TESTS();
}
