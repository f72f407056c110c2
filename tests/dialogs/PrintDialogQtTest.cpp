// The print and page-setup dialogs with the real Qt dialogs on the offscreen
// platform: a user's choices travel through the platform entry points and
// come back through cCommonDialog, and nothing handed out is left behind.
#include "PrintTestSupport.h"
#include "RecordingPrinterObject.h"

#include "ModalDialogDriver.h"
#include "PrinterAdapter.h"
#include "PrinterDeviceContexts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <chrono>
#include <ostream>
#include <vector>

using Runtime::False;
using Runtime::True;
using Runtime::TruthValue;
using namespace std::chrono_literals;

// Margins as a failing check shows them.
inline void PrintTo(const QMarginsF &margins, std::ostream *out)
{
    *out << "(left " << margins.left() << ", top " << margins.top() << ", right " << margins.right()
         << ", bottom " << margins.bottom() << ")";
}

namespace {

template<typename W> W *child(QWidget &dialog, const char *name)
{
    W *widget = dialog.findChild<W *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The four margin fields of Qt's page-setup widget, as they read.
QMarginsF marginsShown(QWidget &dialog)
{
    auto value = [&dialog](const char *name) {
        auto *field = child<QDoubleSpinBox>(dialog, name);
        return field ? field->value() : -1.0;
    };
    return QMarginsF(
        value("leftMargin"), value("topMargin"), value("rightMargin"), value("bottomMargin"));
}

// Types `text` into a field as a user does who tabs into it: the field takes
// the focus with its number selected, and each key replaces or extends it.
void typeInto(QAbstractSpinBox *field, const QString &text)
{
    if (!field)
        return;
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Clicks a radio button where a user does, on its round box: Qt takes a
// click in the empty part of a wide button as a miss.
void clickRadio(QRadioButton *button)
{
    if (!button)
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect box
        = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, box.center());
}

// How the user closes a dialog with its accept button.
enum class Press { Enter, OkButton };

void pressOk(QDialog &dialog, Press how)
{
    if (how == Press::Enter) {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(
            focused && dialog.isAncestorOf(focused) ? focused : &dialog, Qt::Key_Return);
        return;
    }
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Keeps every message Qt's logging hands to the installed handler while it
// lives, in place of the handler before it, which it puts back.
class CapturedMessages
{
public:
    CapturedMessages()
        : m_previous(qInstallMessageHandler(capture))
    {
        s_messages.clear();
    }
    ~CapturedMessages() { qInstallMessageHandler(m_previous); }
    CapturedMessages(const CapturedMessages &) = delete;
    CapturedMessages &operator=(const CapturedMessages &) = delete;

    static const QStringList &messages() { return s_messages; }
    // Whether this is the handler in place; it is put in place either way.
    static bool isInstalled()
    {
        const QtMessageHandler current = qInstallMessageHandler(capture);
        return current == capture;
    }

private:
    static void capture(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_messages << message;
    }

    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// Points the home folder somewhere harmless for one test: the print dialog
// puts its PDF file there.
class TemporaryHome
{
public:
    TemporaryHome()
        : m_saved(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
    }
    ~TemporaryHome() { qputenv("HOME", m_saved); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

class RealDialogs : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        PrintDialogFixture::SetUp();
        m_contextsBefore = Platform::PrinterDeviceContexts::liveCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(Platform::PrinterDeviceContexts::liveCount(), m_contextsBefore);
        PrintDialogFixture::TearDown();
    }

private:
    std::size_t m_contextsBefore = 0;
};

} // namespace

TEST_F(RealDialogs, APrintDialogsChoicesComeBackThroughTheClass)
{
    const TemporaryHome home;
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    QString fileShown;
    auto user = TestSupport::whenModalShown<QPrintDialog>([&](QPrintDialog *shown) {
        QPrintDialog &dialog = *shown;
        if (auto *file = child<QLineEdit>(dialog, "filename"))
            fileShown = file->text();
        child<QRadioButton>(dialog, "printRange")->setChecked(true);
        child<QSpinBox>(dialog, "from")->setValue(2);
        child<QSpinBox>(dialog, "to")->setValue(5);
        child<QSpinBox>(dialog, "copies")->setValue(3);
        child<QCheckBox>(dialog, "collate")->setChecked(true);
        dialog.accept();
    });

    QPrinter target(QPrinter::HighResolution);
    target.setPageSize(QPageSize(QPageSize::A3));
    Platform::PrinterAdapter adapter(target);
    cCommonDialog dialog;
    std::int32_t hdc = 0;
    std::int32_t range = 0;
    std::int32_t from = 1;
    std::int32_t to = -1;
    std::int16_t copies = 0;
    TruthValue printToFile = False;
    TruthValue collate = False;
    const TruthValue accepted = dialog.VBPrintDlg(hdc, &range, nullptr, &from, &to, nullptr,
        &copies, nullptr, nullptr, &printToFile, &collate, nullptr, nullptr, &adapter);

    ASSERT_EQ(accepted, True);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(range, 1);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(collate, True);

    QPrinter *context = Platform::PrinterDeviceContexts::printerOf(hdc);
    ASSERT_NE(context, nullptr) << "the dialog returns a device context";
    EXPECT_EQ(context->copyCount(), 3);
    EXPECT_EQ(context->printRange(), QPrinter::PageRange);

    // The device mode's settings reached the printer object.
    EXPECT_EQ(target.copyCount(), 3);
    EXPECT_EQ(target.pageLayout().orientation(), context->pageLayout().orientation());
    EXPECT_EQ(target.pageLayout().pageSize().id(), context->pageLayout().pageSize().id());
    EXPECT_EQ(target.resolution(), context->resolution());

    if (noPrinter) {
        const QString expected = QDir(home.path()).filePath(QStringLiteral("print.pdf"));
        EXPECT_EQ(fileShown, expected);
        EXPECT_EQ(context->outputFileName(), expected);
        EXPECT_EQ(printToFile, True);
    }

    EXPECT_TRUE(Platform::DeleteDC(hdc));
    EXPECT_EQ(Platform::PrinterDeviceContexts::printerOf(hdc), nullptr);
}

TEST_F(RealDialogs, APrintDialogOpensWithTheCallersChoicesAndACancelLeavesEverything)
{
    bool collateShown = false;
    bool rangeShown = false;
    int fromShown = 0;
    int toShown = 0;
    auto user = TestSupport::whenModalShown<QPrintDialog>([&](QPrintDialog *shown) {
        QPrintDialog &dialog = *shown;
        collateShown = child<QCheckBox>(dialog, "collate")->isChecked();
        rangeShown = child<QRadioButton>(dialog, "printRange")->isChecked();
        fromShown = child<QSpinBox>(dialog, "from")->value();
        toShown = child<QSpinBox>(dialog, "to")->value();
        dialog.reject();
    });
    cCommonDialog dialog;
    std::int32_t hdc = 9;
    std::int32_t range = 1;
    std::int32_t from = 3;
    std::int32_t to = 9;
    std::int16_t copies = 4;
    TruthValue collate = True;
    RecordingPrinterObject printer;
    EXPECT_EQ(dialog.VBPrintDlg(hdc, &range, nullptr, &from, &to, nullptr, &copies, nullptr,
                  nullptr, nullptr, &collate, nullptr, nullptr, &printer),
        False);
    EXPECT_TRUE(collateShown);
    EXPECT_TRUE(rangeShown);
    EXPECT_EQ(fromShown, 3);
    EXPECT_EQ(toShown, 9);

    EXPECT_EQ(hdc, 9);
    EXPECT_EQ(range, 1);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 9);
    EXPECT_EQ(copies, 4);
    EXPECT_EQ(collate, True);
    EXPECT_TRUE(printer.tried.empty());
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(RealDialogs, APageSetupDialogsChoicesComeBackThroughTheClass)
{
    int shownTop = -1;
    auto user = TestSupport::whenModalShown<QPageSetupDialog>([&](QPageSetupDialog *shown) {
        QPageSetupDialog &dialog = *shown;
        child<QRadioButton>(dialog, "landscape")->click();
        auto *paper = child<QComboBox>(dialog, "pageSizeCombo");
        for (int i = 0; i < paper->count(); ++i) {
            if (paper->itemData(i).value<QPageSize>().id() == QPageSize::Letter)
                paper->setCurrentIndex(i);
        }
        auto *top = child<QDoubleSpinBox>(dialog, "topMargin");
        shownTop = int(top->value());
        top->setValue(25.5);
        child<QDoubleSpinBox>(dialog, "leftMargin")->setValue(24.5);
        child<QDoubleSpinBox>(dialog, "rightMargin")->setValue(7);
        child<QDoubleSpinBox>(dialog, "bottomMargin")->setValue(30.25);
        dialog.accept();
    });

    QPrinter target(QPrinter::HighResolution);
    Platform::PrinterAdapter adapter(target);
    cCommonDialog dialog;
    std::int32_t units = 1;
    std::int32_t left = 0;
    std::int32_t top = 20;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t minTop = 0;
    std::int32_t paperSize = 0;
    std::int32_t orientation = 0;
    std::int32_t quality = 0;
    const TruthValue accepted = dialog.VBPageSetupDlg(nullptr, nullptr, nullptr, nullptr, nullptr,
        &left, nullptr, &right, nullptr, &top, &minTop, &bottom, nullptr, &paperSize, &orientation,
        &quality, &units, &adapter);

    ASSERT_EQ(accepted, True);
    EXPECT_EQ(shownTop, 20) << "the dialog opens with the caller's margin";
    EXPECT_EQ(top, 26);
    EXPECT_EQ(left, 24);
    EXPECT_EQ(right, 7);
    EXPECT_EQ(bottom, 30);
    EXPECT_EQ(minTop, 0);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(paperSize, 1) << "Letter";
    EXPECT_GT(quality, 0) << "dots per inch";
    EXPECT_EQ(dialog.APIReturn(), 0);

    EXPECT_EQ(target.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(target.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(target.resolution(), quality);
}

// Qt's page-setup widget puts the printer's own minimum margins back on its
// fields whenever the paper, the orientation or the dialog's unit changes.
// The caller's minimums must still hold after such changes: on the fields
// while the dialog is open, and in the margins and minimums that come back.
TEST_F(RealDialogs, TheCallersMinimumMarginsHoldAfterThePaperChanges)
{
    const struct
    {
        const char *label;
        std::int32_t units; // the caller's: 0 inches, otherwise millimetres
        QPageSize::PageSizeId paper;
        bool landscape;
        QPageLayout::Unit shownIn; // the unit the user leaves the dialog in
        QMarginsF minimum; // the caller's, in whole units
        QMarginsF typed; // in shownIn; left and top below the minimum
        QMarginsF shown; // the fields after typing, in shownIn
        QMarginsF margins; // written back, in whole units
    } cases[] = {
        {"inches, Letter", 0, QPageSize::Letter, false, QPageLayout::Inch, {1, 2, 1, 1},
            {0.25, 0.5, 2, 3}, {1, 2, 2, 3}, {1, 2, 2, 3}},
        {"millimetres, A5 landscape", 1, QPageSize::A5, true, QPageLayout::Millimeter,
            {20, 15, 12, 18}, {5, 3, 30, 25}, {20, 15, 30, 25}, {20, 15, 30, 25}},
        {"inches shown in millimetres, Legal landscape", 0, QPageSize::Legal, true,
            QPageLayout::Millimeter, {1, 1, 2, 1}, {3, 10, 60, 30}, {25.4, 25.4, 60, 30},
            {1, 1, 2, 1}},
        {"millimetres shown in inches, Letter", 25, QPageSize::Letter, false, QPageLayout::Inch,
            {20, 15, 12, 18}, {0.25, 0.25, 1, 1}, {0.79, 0.6, 1, 1}, {20, 15, 25, 25}},
    };
    for (const auto &c : cases) {
        QMarginsF shown;
        auto user = TestSupport::whenModalShown<QPageSetupDialog>([&](QPageSetupDialog *dialog) {
            auto *paper = child<QComboBox>(*dialog, "pageSizeCombo");
            auto *unit = child<QComboBox>(*dialog, "unitCombo");
            auto *left = child<QDoubleSpinBox>(*dialog, "leftMargin");
            auto *top = child<QDoubleSpinBox>(*dialog, "topMargin");
            auto *right = child<QDoubleSpinBox>(*dialog, "rightMargin");
            auto *bottom = child<QDoubleSpinBox>(*dialog, "bottomMargin");
            auto *landscape = child<QRadioButton>(*dialog, "landscape");
            if (!paper || !unit || !left || !top || !right || !bottom || !landscape) {
                dialog->reject();
                return;
            }
            paper->setCurrentIndex(paper->findData(QVariant::fromValue(QPageSize(c.paper))));
            EXPECT_EQ(paper->currentData().value<QPageSize>().id(), c.paper) << c.label;
            if (c.landscape)
                landscape->click();
            // The widget follows a unit the user picks, not one set from code:
            // type the unit's first letter into the closed list.
            const int wanted = unit->findData(QVariant::fromValue(c.shownIn));
            if (wanted >= 0 && wanted != unit->currentIndex())
                QTest::keyClicks(unit, unit->itemText(wanted).left(1));
            EXPECT_EQ(unit->currentData().value<QPageLayout::Unit>(), c.shownIn) << c.label;
            left->setValue(c.typed.left());
            top->setValue(c.typed.top());
            right->setValue(c.typed.right());
            bottom->setValue(c.typed.bottom());
            shown = QMarginsF(left->value(), top->value(), right->value(), bottom->value());
            dialog->accept();
        });

        cCommonDialog dialog;
        std::int32_t units = c.units;
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        auto minLeft = std::int32_t(c.minimum.left());
        auto minTop = std::int32_t(c.minimum.top());
        auto minRight = std::int32_t(c.minimum.right());
        auto minBottom = std::int32_t(c.minimum.bottom());
        ASSERT_EQ(dialog.VBPageSetupDlg(nullptr, nullptr, nullptr, nullptr, nullptr, &left,
                      &minLeft, &right, &minRight, &top, &minTop, &bottom, &minBottom, nullptr,
                      nullptr, nullptr, &units),
            True)
            << c.label;

        EXPECT_DOUBLE_EQ(shown.left(), c.shown.left()) << c.label;
        EXPECT_DOUBLE_EQ(shown.top(), c.shown.top()) << c.label;
        EXPECT_DOUBLE_EQ(shown.right(), c.shown.right()) << c.label;
        EXPECT_DOUBLE_EQ(shown.bottom(), c.shown.bottom()) << c.label;
        EXPECT_EQ(left, c.margins.left()) << c.label;
        EXPECT_EQ(top, c.margins.top()) << c.label;
        EXPECT_EQ(right, c.margins.right()) << c.label;
        EXPECT_EQ(bottom, c.margins.bottom()) << c.label;
        EXPECT_EQ(minLeft, c.minimum.left()) << c.label;
        EXPECT_EQ(minTop, c.minimum.top()) << c.label;
        EXPECT_EQ(minRight, c.minimum.right()) << c.label;
        EXPECT_EQ(minBottom, c.minimum.bottom()) << c.label;
    }
}

TEST_F(RealDialogs, ThePageSetupDisableFlagsGreyOutTheirParts)
{
    bool marginsEnabled = true;
    bool orientationEnabled = true;
    bool paperEnabled = true;
    auto user = TestSupport::whenModalShown<QPageSetupDialog>([&](QPageSetupDialog *shown) {
        QPageSetupDialog &dialog = *shown;
        marginsEnabled = child<QDoubleSpinBox>(dialog, "topMargin")->isEnabled();
        orientationEnabled = child<QRadioButton>(dialog, "landscape")->isEnabled();
        paperEnabled = child<QComboBox>(dialog, "pageSizeCombo")->isEnabled();
        dialog.reject();
    });
    cCommonDialog dialog;
    TruthValue yes = True;
    std::int32_t left = 3;
    EXPECT_EQ(dialog.VBPageSetupDlg(nullptr, &yes, &yes, &yes, &yes, &left), False);
    EXPECT_FALSE(marginsEnabled);
    EXPECT_FALSE(orientationEnabled);
    EXPECT_FALSE(paperEnabled);
    EXPECT_EQ(left, 3);
}

// A caller that forbids page numbers or the selection must never get that
// range back, whatever the user does with the radio buttons.
TEST_F(RealDialogs, AForbiddenRangeCannotBeChosen)
{
    enum class Act { Nothing, ClickPages, CheckPages };
    const struct
    {
        TruthValue noPages, noSelection;
        std::int32_t rangeIn;
        Act act;
        bool pagesEnabled, selectionShown;
        std::int32_t rangeOut;
    } cases[] = {
        {True, False, 0, Act::ClickPages, false, true, 0},
        {True, False, 0, Act::CheckPages, false, true, 0},
        {True, True, 1, Act::Nothing, false, false, 0},
        {False, True, 2, Act::Nothing, true, false, 0},
        {False, True, 0, Act::ClickPages, true, false, 1},
        {False, False, 2, Act::Nothing, true, true, 2},
    };
    for (const auto &c : cases) {
        const std::string label = "no pages " + std::to_string(c.noPages) + ", no selection "
            + std::to_string(c.noSelection) + ", range " + std::to_string(c.rangeIn) + ", act "
            + std::to_string(static_cast<int>(c.act));
        bool pagesEnabled = !c.pagesEnabled;
        bool selectionShown = !c.selectionShown;
        auto user = TestSupport::whenModalShown<QPrintDialog>([&](QPrintDialog *dialog) {
            auto *pages = child<QRadioButton>(*dialog, "printRange");
            auto *selection = child<QRadioButton>(*dialog, "printSelection");
            if (!pages || !selection) {
                dialog->reject();
                return;
            }
            pagesEnabled = pages->isEnabled();
            selectionShown = !selection->isHidden();
            if (c.act == Act::ClickPages)
                pages->click();
            else if (c.act == Act::CheckPages)
                pages->setChecked(true);
            dialog->accept();
        });
        cCommonDialog dialog;
        std::int32_t hdc = 0;
        std::int32_t range = c.rangeIn;
        TruthValue noPages = c.noPages;
        TruthValue noSelection = c.noSelection;
        RecordingPrinterObject printer;
        EXPECT_EQ(dialog.VBPrintDlg(hdc, &range, &noPages, nullptr, nullptr, &noSelection, nullptr,
                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &printer),
            True)
            << label;
        EXPECT_EQ(pagesEnabled, c.pagesEnabled) << label;
        EXPECT_EQ(selectionShown, c.selectionShown) << label;
        EXPECT_EQ(range, c.rangeOut) << label;
        EXPECT_TRUE(Platform::DeleteDC(hdc)) << label;
    }
}

// Minimums that cannot lie side by side on the paper are cut down to whole
// units that leave some paper between them, for the paper as it lies when
// the user presses OK; the other margins keep the caller's values. The
// fields show what comes back, and the user changes no margin.
TEST_F(RealDialogs, MinimumsTooWideForThePaperAreCutDownAndTheOtherMarginsKept)
{
    const struct
    {
        const char *label;
        std::int32_t units; // 0 inches, otherwise millimetres
        QMarginsF margins; // the caller's, in whole units
        QMarginsF minimum; // the caller's
        bool landscape; // the user turns the paper
        Press press;
        QMarginsF shown; // the fields when OK is pressed
        QMarginsF written; // the margins written back
        QMarginsF minimumWritten;
    } cases[] = {
        {"millimetres, left and right 110", 1, {10, 10, 10, 10}, {110, 0, 110, 0}, false,
            Press::OkButton, {104, 10, 104, 10}, {104, 10, 104, 10}, {104, 0, 104, 0}},
        {"inches, left and right 5", 0, {1, 1, 1, 1}, {5, 0, 5, 0}, false, Press::Enter,
            {4, 1, 4, 1}, {4, 1, 4, 1}, {4, 0, 4, 0}},
        {"millimetres, top and bottom 150", 1, {10, 10, 10, 10}, {0, 150, 0, 150}, false,
            Press::Enter, {10, 148, 10, 148}, {10, 148, 10, 148}, {0, 148, 0, 148}},
        {"millimetres, left 200 and right 50", 1, {10, 20, 10, 20}, {200, 0, 50, 0}, false,
            Press::OkButton, {167, 20, 41, 20}, {167, 20, 41, 20}, {167, 0, 41, 0}},
        {"millimetres, left and right 110 on the paper turned", 1, {10, 10, 10, 10},
            {110, 0, 110, 0}, true, Press::Enter, {110, 10, 110, 10}, {110, 10, 110, 10},
            {110, 0, 110, 0}},
        {"millimetres, minimums that fit", 1, {20, 25, 30, 35}, {15, 15, 15, 15}, false,
            Press::OkButton, {20, 25, 30, 35}, {20, 25, 30, 35}, {15, 15, 15, 15}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QMarginsF shown;
        auto user = TestSupport::whenModalShown<QPageSetupDialog>([&](QPageSetupDialog *dialog) {
            auto *paper = child<QComboBox>(*dialog, "pageSizeCombo");
            EXPECT_EQ(paper ? paper->currentData().value<QPageSize>().id() : QPageSize::Custom,
                QPageSize::A4);
            if (c.landscape) {
                clickRadio(child<QRadioButton>(*dialog, "landscape"));
            }
            if (c.press == Press::Enter) {
                if (auto *top = child<QDoubleSpinBox>(*dialog, "topMargin"))
                    top->setFocus(Qt::TabFocusReason);
            }
            shown = marginsShown(*dialog);
            pressOk(*dialog, c.press);
        });

        cCommonDialog dialog;
        PageArgs args;
        args.Units = c.units;
        args.LeftMargin = std::int32_t(c.margins.left());
        args.TopMargin = std::int32_t(c.margins.top());
        args.RightMargin = std::int32_t(c.margins.right());
        args.BottomMargin = std::int32_t(c.margins.bottom());
        args.MinLeftMargin = std::int32_t(c.minimum.left());
        args.MinTopMargin = std::int32_t(c.minimum.top());
        args.MinRightMargin = std::int32_t(c.minimum.right());
        args.MinBottomMargin = std::int32_t(c.minimum.bottom());
        ASSERT_EQ(args.callOn(dialog), True);

        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(QMarginsF(args.LeftMargin, args.TopMargin, args.RightMargin, args.BottomMargin),
            c.written);
        EXPECT_EQ(QMarginsF(args.MinLeftMargin, args.MinTopMargin, args.MinRightMargin,
                      args.MinBottomMargin),
            c.minimumWritten);
        EXPECT_EQ(args.Orientation, c.landscape ? 2 : 1);
    }
}

// Qt warns on every page-setup dialog made for a printer of its own PDF
// kind, which is the dialog as it is meant to be here. That warning must not
// reach the program's error stream; every other message still must, and
// the handler in place before the dialog is in place again after it.
TEST_F(RealDialogs, ThePageSetupDialogWarnsOfNothingButOtherWarningsStillShow)
{
    const struct
    {
        const char *label;
        bool accept;
    } cases[] = {{"accepted", true}, {"cancelled", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const CapturedMessages captured;
        auto user = TestSupport::whenModalShown<QPageSetupDialog>([&](QPageSetupDialog *dialog) {
            qWarning("a warning while the dialog is up");
            if (c.accept)
                pressOk(*dialog, Press::OkButton);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        cCommonDialog dialog;
        PageArgs args;
        EXPECT_EQ(args.callOn(dialog), c.accept ? True : False);
        qWarning("a warning after the dialog");

        EXPECT_TRUE(CapturedMessages::isInstalled());
        const QStringList &messages = CapturedMessages::messages();
        const std::string all = messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages.filter(QStringLiteral("non-native")).isEmpty()) << all;
        EXPECT_TRUE(messages.contains(QStringLiteral("a warning while the dialog is up"))) << all;
        EXPECT_TRUE(messages.contains(QStringLiteral("a warning after the dialog"))) << all;
    }
}

// Margins that meet or cross, and a paper without a size, leave nothing to
// print on: OK gives a message and the dialog stays up until the user has
// put that right.
TEST_F(RealDialogs, MarginsThatLeaveNoPrintableAreaAreRefused)
{
    struct Typing
    {
        const char *field;
        const char *text;
    };
    const struct
    {
        const char *label;
        std::int32_t units; // 0 inches, otherwise millimetres
        QMarginsF margins; // the caller's
        const char *paper; // typed into the closed paper list, or nullptr
        std::vector<Typing> typed; // before OK is first pressed
        const char *refusal; // a part of the message, or nullptr for none
        std::vector<Typing> corrected; // after the message
        Press press;
        QMarginsF written; // the margins written back
        std::int32_t paperSize; // written back
        TruthValue disableMargins = False;
    } cases[] = {
        {"inches, left and right 6 on A4", 0, {1, 1, 1, 1}, nullptr,
            {{"leftMargin", "6"}, {"rightMargin", "6"}}, "overlap", {{"rightMargin", "2"}},
            Press::Enter, {6, 1, 2, 1}, 9},
        {"millimetres, top and bottom as high as A4", 1, {10, 10, 10, 10}, nullptr,
            {{"topMargin", "150"}, {"bottomMargin", "147"}}, "overlap", {{"bottomMargin", "146"}},
            Press::OkButton, {10, 150, 10, 146}, 9},
        {"inches, the caller's margins cross", 0, {5, 1, 5, 1}, nullptr, {}, "overlap",
            {{"leftMargin", "3"}}, Press::OkButton, {3, 1, 5, 1}, 9},
        // Qt's margin fields follow the paper down to nothing, and stay there.
        {"millimetres, a custom paper of 0 by 0", 1, {10, 10, 10, 10}, "Custom",
            {{"pageWidth", "0"}, {"pageHeight", "0"}}, "size",
            {{"pageWidth", "100"}, {"pageHeight", "150"}}, Press::Enter, {0, 0, 0, 0}, 256},
        {"inches, margins that leave a sliver", 0, {1, 1, 1, 1}, nullptr,
            {{"leftMargin", "4.13"}, {"rightMargin", "4.13"}}, nullptr, {}, Press::Enter,
            {4, 1, 4, 1}, 9},
        // The user could not put them right; they are the caller's to answer for.
        {"inches, crossing margins the user cannot change", 0, {5, 1, 5, 1}, nullptr, {}, nullptr,
            {}, Press::OkButton, {5, 1, 5, 1}, 9, True},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QString message;
        bool stayedUp = false;
        bool messageAfterCorrection = true;
        auto user = TestSupport::whenModalShown<QPageSetupDialog>([&](QPageSetupDialog *dialog) {
            if (c.paper) {
                if (auto *paper = child<QComboBox>(*dialog, "pageSizeCombo"))
                    QTest::keyClicks(paper, QString::fromLatin1(c.paper));
            }
            auto typeAll = [dialog](const std::vector<Typing> &typing) {
                for (const Typing &t : typing)
                    typeInto(
                        child<QAbstractSpinBox>(*dialog, t.field), QString::fromLatin1(t.text));
            };
            typeAll(c.typed);
            {
                auto box = TestSupport::whenModalShown<QMessageBox>(
                    [&](QMessageBox *shown) {
                        message = shown->text();
                        QTest::keyClick(shown, Qt::Key_Return);
                    },
                    10s, c.refusal ? TestSupport::Shown::Must : TestSupport::Shown::MayNot);
                pressOk(*dialog, c.press);
            }
            if (!c.refusal)
                return;
            stayedUp = dialog->isVisible();
            typeAll(c.corrected);
            auto box = TestSupport::whenModalShown<QMessageBox>(
                [](QMessageBox *shown) { QTest::keyClick(shown, Qt::Key_Return); }, 2s,
                TestSupport::Shown::MayNot);
            pressOk(*dialog, c.press);
            messageAfterCorrection = box.acted();
        });

        cCommonDialog dialog;
        PageArgs args;
        args.Units = c.units;
        args.DisableMargins = c.disableMargins;
        args.LeftMargin = std::int32_t(c.margins.left());
        args.TopMargin = std::int32_t(c.margins.top());
        args.RightMargin = std::int32_t(c.margins.right());
        args.BottomMargin = std::int32_t(c.margins.bottom());
        ASSERT_EQ(args.callOn(dialog), True);

        if (c.refusal) {
            EXPECT_TRUE(message.contains(QLatin1String(c.refusal))) << message.toStdString();
            EXPECT_TRUE(stayedUp);
            EXPECT_FALSE(messageAfterCorrection);
        } else {
            EXPECT_EQ(message, QString());
        }
        EXPECT_EQ(QMarginsF(args.LeftMargin, args.TopMargin, args.RightMargin, args.BottomMargin),
            c.written);
        EXPECT_EQ(args.PaperSize, c.paperSize);
    }
}
