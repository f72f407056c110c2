// The colour and font dialogs with the real Qt dialogs on the offscreen
// platform: a scripted user acts on the open dialog, and the choice has to
// come back through the class.
#include "cCommonDialog.h"

#include "ChooseColor.h"
#include "ColorRef.h"
#include "Currency.h"
#include "CurrencyPrinting.h"
#include "MessageBox.h"
#include "StdFont.h"

#include "CustomColorBoxes.h"
#include "FontDialogWidgets.h"
#include "ModalDialogDriver.h"
#include "ScriptedMessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Platform::StdFont;
using Runtime::Currency;
using Runtime::TruthValue;

namespace {

// The editor part of QColorDialog is detected by its spin boxes. The function returns true as soon
// as any QSpinBox is visible relative to the dialog, and false when none is.
bool editorVisible(QColorDialog *dialog)
{
    for (const QSpinBox *spin : dialog->findChildren<QSpinBox *>()) {
        if (spin->isVisibleTo(dialog))
            return true;
    }
    return false;
}

TEST(QtColorDialogTest, TheChosenColourComesBackAndUntouchedCustomColoursStay)
{
    cCommonDialog dialog;
    // Entry 3 is set to red before the dialog opens, and the user never touches it, so it must
    // come back unchanged.
    dialog.setCustomColor(3, 0x000000FF);
    // Entry 15 is never set, and the test expects it to read as the palette's button colour,
    // converted to a colour reference.
    const std::int32_t buttonFace
        = std::int32_t(Platform::toColorRef(QApplication::palette().color(QPalette::Button)));
    // In colour-reference order, 0x00336699 is red 0x99, green 0x66, blue 0x33. The scripted user
    // checks that the dialog opens on exactly this colour.
    std::int32_t color = 0x00336699;
    // The lambda runs once the modal QColorDialog is showing. It picks 0x11,0x22,0x33 and accepts,
    // so VBChooseColor should return 0x00332211.
    auto user = TestSupport::whenModalShown<QColorDialog>([](QColorDialog *d) {
        EXPECT_EQ(d->currentColor(), QColor(0x99, 0x66, 0x33));
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        d->accept();
    });
    EXPECT_EQ(dialog.VBChooseColor(color), Runtime::True);
    EXPECT_EQ(color, 0x00332211);
    // After an acceptance, APIReturn reads 1.
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.CustomColor(3), 0x000000FF);
    EXPECT_EQ(dialog.CustomColor(15), buttonFace);
}

// A colour for every custom-colour entry, each different from the others and
// from Qt's basic colours, so that a box shows whose colour it is.
std::int32_t entryColor(int entry)
{
    // Each entry adds 0x00090B05, so no byte carries over. For example, entry 0 gives 0x00280000,
    // entry 1 gives 0x00310B05 and entry 15 gives 0x00AFA54B.
    return 0x00280000 + entry * 0x00090B05;
}

// Fills every entry with its own colour and gives entry 3 red.
void fillCustomColors(cCommonDialog &dialog)
{
    for (int entry = 0; entry < Platform::CustomColorCount; ++entry)
        dialog.setCustomColor(std::int16_t(entry), entryColor(entry));
    // Entry 3 is overwritten after the loop, so it holds red instead of entryColor(3).
    dialog.setCustomColor(3, 0x000000FF);
}

TEST(QtColorDialogTest, CustomColourEntriesShowInTheBoxesInReadingOrder)
{
    cCommonDialog dialog;
    fillCustomColors(dialog);
    std::vector<QColor> shown;
    auto user = TestSupport::whenModalShown<QColorDialog>([&shown](QColorDialog *d) {
        // If the box area is not found, shown stays empty, and the ASSERT after the dialog reports
        // "no custom-colour boxes" instead of indexing an empty vector.
        if (QWidget *area = CustomColorBoxes::areaOf(d)) {
            for (int box = 0; box < Platform::CustomColorCount; ++box)
                shown.push_back(CustomColorBoxes::shownIn(area, box));
        }
        // Rejecting means VBChooseColor returns False. The boxes were already read while the
        // dialog was open.
        d->reject();
    });
    std::int32_t color = 0x00336699;
    EXPECT_EQ(dialog.VBChooseColor(color), Runtime::False);
    ASSERT_EQ(shown.size(), std::size_t(Platform::CustomColorCount)) << "no custom-colour boxes";
    EXPECT_EQ(shown[3], QColor(Qt::red)) << "entry 3 is the fourth box of the top row";
    for (int box = 0; box < Platform::CustomColorCount; ++box) {
        SCOPED_TRACE(box);
        // Box n must show custom-colour entry n, converted with fromColorRef. This ties Qt's box
        // order to the entry numbering.
        EXPECT_EQ(shown[std::size_t(box)],
            Platform::fromColorRef(std::uint32_t(dialog.CustomColor(std::int16_t(box)))));
    }
}

// The user clicks a box, types a colour and adds it to the custom colours:
// it lands in the box clicked, which is the entry of that number.
TEST(QtColorDialogTest, AColourTheUserPutsInABoxComesBackAsThatEntry)
{
    // Box numbers from 0 to 7 are named as the top row and those from 8 as the bottom row. The
    // cases cover both ends of the top row and points inside both rows.
    const struct
    {
        const char *where;
        int box;
    } cases[] = {
        {"first box of the top row", 0},
        {"fourth box of the top row", 3},
        {"last box of the top row", 7},
        {"first box of the bottom row", 8},
        {"sixth box of the bottom row", 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        // A new dialog is made for each case, so one case's added colour cannot reach the next.
        cCommonDialog dialog;
        fillCustomColors(dialog);
        // This is the entry's colour before the user acts: red for box 3, entryColor(box) for the
        // others. Clicking the box should make it the current colour.
        const std::int32_t before = dialog.CustomColor(std::int16_t(c.box));
        QColor currentAfterClick;
        auto user = TestSupport::whenModalShown<QColorDialog>([&](QColorDialog *d) {
            QWidget *area = CustomColorBoxes::areaOf(d);
            // labelledBy finds the widget labelled "HTML:". It is cast to a line edit so that text
            // can be typed into it.
            auto *html = qobject_cast<QLineEdit *>(
                CustomColorBoxes::labelledBy(d, QLatin1String("HTML:")));
            QPushButton *add = nullptr;
            for (QPushButton *button : d->findChildren<QPushButton *>()) {
                if (button->text() == QLatin1String("&Add to Custom Colors"))
                    add = button;
            }
            auto *buttons = d->findChild<QDialogButtonBox *>();
            // If any widget is missing, the lambda records a failure and rejects. It returns
            // before the null pointers below could be used.
            if (!area || !html || !add || !buttons) {
                ADD_FAILURE() << "the dialog lacks the boxes, the colour field or a button";
                d->reject();
                return;
            }
            // centreOf gives the click point for the box. The click selects that box as the target
            // of "Add to Custom Colors".
            QTest::mouseClick(
                area, Qt::LeftButton, Qt::NoModifier, CustomColorBoxes::centreOf(area, c.box));
            currentAfterClick = d->currentColor();
            html->setFocus();
            html->selectAll();
            // "#1a2b3c" is red 0x1a, green 0x2b, blue 0x3c. As a colour reference that is
            // 0x003C2B1A, the value expected in both the returned colour and the clicked entry.
            QTest::keyClicks(html, QStringLiteral("#1a2b3c"));
            add->click();
            // The OK button of the button box accepts the dialog, so VBChooseColor returns True.
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        std::int32_t color = 0x00336699;
        EXPECT_EQ(dialog.VBChooseColor(color), Runtime::True);
        EXPECT_EQ(currentAfterClick, Platform::fromColorRef(std::uint32_t(before)))
            << "clicking the box makes its colour the current one";
        EXPECT_EQ(color, 0x003C2B1A);
        for (int entry = 0; entry < Platform::CustomColorCount; ++entry) {
            SCOPED_TRACE(entry);
            // Only the clicked entry takes the new colour. Entry 3 stays red unless box 3 was the
            // one clicked, and every other entry keeps entryColor.
            const std::int32_t expected = entry == c.box ? 0x003C2B1A
                : entry == 3                             ? 0x000000FF
                                                         : entryColor(entry);
            EXPECT_EQ(dialog.CustomColor(std::int16_t(entry)), expected);
        }
    }
}

TEST(QtColorDialogTest, TheEditorIsHiddenOnlyWhenFullOpenIsPrevented)
{
    struct Case
    {
        TruthValue fullOpen;
        TruthValue disableFullOpen;
        bool editorShown;
    };
    // The editor is expected to be hidden only when FullOpen is False and DisableFullOpen is True.
    // When both are True, the editor is shown.
    const Case cases[] = {
        {Runtime::False, Runtime::False, true},
        {Runtime::False, Runtime::True, false},
        {Runtime::True, Runtime::True, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.disableFullOpen);
        SCOPED_TRACE(c.fullOpen);
        cCommonDialog dialog;
        // shown starts as the opposite of the expected answer, so a lambda that never runs makes
        // the check below fail.
        bool shown = !c.editorShown;
        auto user = TestSupport::whenModalShown<QColorDialog>([&shown](QColorDialog *d) {
            shown = editorVisible(d);
            d->reject();
        });
        std::int32_t color = 0x00123456;
        TruthValue fullOpen = c.fullOpen, disable = c.disableFullOpen;
        // The colour, FullOpen and DisableFullOpen are passed by pointer. Owner is left null.
        EXPECT_EQ(dialog.VBChooseColor(color, nullptr, &fullOpen, &disable), Runtime::False);
        EXPECT_EQ(shown, c.editorShown);
        // After a reject, the colour argument is overwritten with -1 and APIReturn reads 0.
        EXPECT_EQ(color, -1);
        EXPECT_EQ(dialog.APIReturn(), 0);
    }
}

// Every font test needs both DejaVu families. The fixture skips when either is missing, before any
// message-box script is set up.
class QtFontDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QStringList families = QFontDatabase::families();
        if (!families.contains(QStringLiteral("DejaVu Sans"))
            || !families.contains(QStringLiteral("DejaVu Serif")))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
        // The optional is filled only after the skip check, because GTEST_SKIP returns from SetUp.
        // Any message box the test has not scripted is answered with OK.
        boxes.emplace().answerUnscriptedBoxesWith(Platform::AnswerOk);
    }

    std::optional<ScriptedMessageBoxes> boxes;
};

TEST_F(QtFontDialogTest, TheChoiceComesBackIntoTheFontObject)
{
    StdFont font("DejaVu Sans", Currency::fromDouble(8.25));
    font.setItalic(Runtime::True);
    // A colour is passed, and the test expects the dialog to show effects with a colour choice.
    // Red 0x000000FF should open as "Red".
    std::int32_t color = 0x000000FF, flags = 0;
    auto user = TestSupport::whenModalShown<QFontDialog>([](QFontDialog *d) {
        const QFont shown = d->currentFont();
        EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_TRUE(shown.italic());
        // The record's size of 8.25 points is shown as 8 whole points.
        EXPECT_EQ(shown.pointSize(), 8);
        if (auto *combo = d->findChild<QComboBox *>(QStringLiteral("fontColor"))) {
            EXPECT_EQ(combo->currentText(), QStringLiteral("Red"));
            // Blue is picked in the colour list, so the colour comes back as 0x00FF0000 (blue in
            // the high byte).
            combo->setCurrentIndex(combo->findText(QStringLiteral("Blue")));
        } else {
            ADD_FAILURE() << "no colour choice with effects asked for";
        }
        // The chosen font sets no italic, so Italic comes back False even though the font started
        // italic.
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(12);
        chosen.setWeight(QFont::Bold);
        chosen.setUnderline(true);
        d->setCurrentFont(chosen);
        d->accept();
    });
    cCommonDialog dialog;
    EXPECT_EQ(dialog.VBChooseFont(&font, nullptr, nullptr, &color, nullptr, nullptr, &flags),
        Runtime::True);
    EXPECT_EQ(font.Name(), "DejaVu Serif");
    EXPECT_EQ(font.Size(), Currency::fromDouble(12));
    EXPECT_EQ(font.Bold(), Runtime::True);
    EXPECT_EQ(font.Weight(), 700);
    EXPECT_EQ(font.Italic(), Runtime::False);
    EXPECT_EQ(font.Underline(), Runtime::True);
    EXPECT_EQ(font.Strikethrough(), Runtime::False);
    EXPECT_EQ(color, 0x00FF0000);
    // This is the flags value expected after the acceptance.
    EXPECT_EQ(flags, 0x141);
    EXPECT_EQ(dialog.APIReturn(), 1);
}

TEST_F(QtFontDialogTest, AFontAcceptedAsShownComesBackAsItWas)
{
    struct Case
    {
        const char *family;
        std::int16_t weight;
        TruthValue italic;
    };
    // DejaVu names its regular style "Book", which Qt's dialog does not
    // find by itself.
    const Case cases[] = {
        {"DejaVu Sans", 400, Runtime::False},
        {"DejaVu Sans", 700, Runtime::False},
        {"DejaVu Sans", 400, Runtime::True},
        {"DejaVu Serif", 700, Runtime::True},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        SCOPED_TRACE(c.weight);
        SCOPED_TRACE(c.italic);
        StdFont font(c.family, Currency::fromDouble(8.25));
        font.setWeight(c.weight);
        font.setItalic(c.italic);
        // effectsShown starts true and the lambda clears it before scanning. A lambda that never
        // runs therefore leaves it true and fails the check below.
        bool effectsShown = true;
        auto user = TestSupport::whenModalShown<QFontDialog>([&effectsShown](QFontDialog *d) {
            effectsShown = false;
            // The effects are taken to be shown when any group box holding a check box is visible
            // relative to the dialog.
            for (const QGroupBox *group : d->findChildren<QGroupBox *>()) {
                if (group->findChild<QCheckBox *>() && group->isVisibleTo(d))
                    effectsShown = true;
            }
            d->accept();
        });
        cCommonDialog dialog;
        // No colour argument is passed, so the effects group is expected to stay hidden.
        EXPECT_EQ(dialog.VBChooseFont(&font), Runtime::True);
        EXPECT_FALSE(effectsShown) << "underline and strike-out come only with effects";
        EXPECT_EQ(font.Name(), c.family);
        EXPECT_EQ(font.Weight(), c.weight);
        EXPECT_EQ(font.Italic(), c.italic);
        // The dialog offers whole points; the size it showed (8) is taken as
        // the font's own 8.25, which the record carries in tenths.
        EXPECT_EQ(font.Size(), Currency::fromDouble(8.2));
    }
}

// The record carries the size twice: as a height in whole pixels and in
// tenths of a point. A height alone would turn 10 points into 9.75 (13
// pixels), which the dialog shows as 10 and an acceptance would bring back
// as 9.8.
TEST_F(QtFontDialogTest, AWholePointSizeAcceptedAsShownKeepsItsSize)
{
    struct Case
    {
        double size;
        int shown;
        double after;
    };
    // Whole sizes come back unchanged. 9.75 is shown as 10 and 8.25 as 8, and these come back as
    // 9.8 and 8.2 because the record keeps tenths of a point.
    const Case cases[] = {
        {10, 10, 10},
        {11, 11, 11},
        {14, 14, 14},
        {9.75, 10, 9.8},
        {8.25, 8, 8.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        StdFont font("DejaVu Sans", Currency::fromDouble(c.size));
        int shown = 0;
        // pointSize() is a whole number, which is the size the dialog shows.
        auto user = TestSupport::whenModalShown<QFontDialog>([&shown](QFontDialog *d) {
            shown = d->currentFont().pointSize();
            d->accept();
        });
        cCommonDialog dialog;
        EXPECT_EQ(dialog.VBChooseFont(&font), Runtime::True);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(font.Size(), Currency::fromDouble(c.after));
    }
}

TEST_F(QtFontDialogTest, ALimitedSizeRangeIsAllThatIsOfferedAndAccepted)
{
    StdFont font("DejaVu Sans", Currency::fromDouble(10));
    std::int32_t minSize = 8, maxSize = 12;
    QStringList offered, offeredAfterFamilyChange;
    bool stayedOpen = false;
    auto user = TestSupport::whenModalShown<QFontDialog>([&](QFontDialog *d) {
        const TestSupport::FontDialogWidgets widgets = TestSupport::fontDialogWidgets(d);
        QListView *sizes = widgets.size;
        QLineEdit *sizeEdit = widgets.sizeEdit;
        // The lambda collects the text of every unhidden row of the size list, which is the set of
        // sizes the user is offered. A null list gives an empty list.
        const auto visibleSizes = [&sizes] {
            QStringList shown;
            for (int row = 0; sizes && row < sizes->model()->rowCount(); ++row) {
                if (!sizes->isRowHidden(row))
                    shown << sizes->model()->index(row, 0).data().toString();
            }
            return shown;
        };
        offered = visibleSizes();
        // The family is changed while the dialog is open, to check that the size list is filtered
        // again after it is rebuilt.
        d->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 10));
        offeredAfterFamilyChange = visibleSizes();
        if (!sizeEdit) {
            ADD_FAILURE() << "no size field";
            d->reject();
            return;
        }
        // A size of 20 lies outside 8 to 12, so the first accept must leave the dialog open and
        // show the range prompt. The second accept, with 11, goes through.
        sizeEdit->setText(QStringLiteral("20"));
        d->accept();
        stayedOpen = d->isVisible();
        sizeEdit->setText(QStringLiteral("11"));
        d->accept();
    });
    cCommonDialog dialog;
    EXPECT_EQ(
        dialog.VBChooseFont(&font, nullptr, nullptr, nullptr, &minSize, &maxSize), Runtime::True);
    const QStringList expected = {"8", "9", "10", "11", "12"};
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(offeredAfterFamilyChange, expected);
    EXPECT_TRUE(stayedOpen);
    // The scripted message boxes record every prompt. Exactly one range prompt is expected.
    EXPECT_EQ(boxes->prompts(), std::vector<std::string> {"Size must be between 8 and 12 points."});
    EXPECT_EQ(font.Size(), Currency::fromDouble(11));
    // The family change made while the dialog was open comes back along with the size.
    EXPECT_EQ(font.Name(), "DejaVu Serif");
}

// The dialog shows whole points, so a starting size just outside the limits
// shows as the bound itself; accepting it must not bring the fraction back.
TEST_F(QtFontDialogTest, ASizeAcceptedAsShownLiesWithinTheLimits)
{
    struct Case
    {
        double size;
        int shown;
        double after;
    };
    // Minimum 9 and maximum 20 apply to every case. An outside size shown as a bound comes back as
    // that bound. An inside size shown as a bound keeps its fraction.
    const Case cases[] = {
        {8.6, 9, 9}, // below the lower limit
        {20.4, 20, 20}, // above the upper limit
        {9.4, 9, 9.4}, // inside, shown as the lower limit
        {19.6, 20, 19.6}, // inside, shown as the upper limit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        StdFont font("DejaVu Sans", Currency::fromDouble(c.size));
        std::int32_t minSize = 9, maxSize = 20;
        int shown = 0;
        auto user = TestSupport::whenModalShown<QFontDialog>([&shown](QFontDialog *d) {
            shown = d->currentFont().pointSize();
            d->accept();
        });
        cCommonDialog dialog;
        EXPECT_EQ(dialog.VBChooseFont(&font, nullptr, nullptr, nullptr, &minSize, &maxSize),
            Runtime::True);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(font.Size(), Currency::fromDouble(c.after));
    }
    // When the shown size is already within the limits, accepting it must raise no range prompt.
    EXPECT_TRUE(boxes->prompts().empty());
}

// Where a family is installed from more than one foundry, Qt lists it only as
// "Family [foundry]", once for each foundry. Such families by their plain
// names, each with the entries Qt lists for it.
std::map<QString, QStringList> familiesListedWithAFoundry()
{
    // A name counts as a foundry entry when " [" follows at least one character and the name ends
    // with ']'. Private families are skipped. For example, "Serif [abc]" is stored under "Serif".
    std::map<QString, QStringList> found;
    for (const QString &listed : QFontDatabase::families()) {
        const qsizetype bracket = listed.lastIndexOf(QStringLiteral(" ["));
        if (bracket > 0 && listed.endsWith(u']') && !QFontDatabase::isPrivateFamily(listed))
            found[listed.left(bracket)] << listed;
    }
    return found;
}

TEST_F(QtFontDialogTest, AFamilyListedWithItsFoundryComesBackByItsOwnName)
{
    const std::map<QString, QStringList> families = familiesListedWithAFoundry();
    if (families.empty())
        GTEST_SKIP() << "no font family is installed from more than one foundry "
                        "(fonts-urw-base35 and gsfonts give some)";

    enum class Opening { AsGiven, InOtherLetterCase, OnAnotherFamilyThenPicked };
    struct Case
    {
        const char *what;
        Opening opening;
        std::int16_t weight;
        TruthValue italic;
    };
    const Case cases[] = {
        {"regular, accepted as shown", Opening::AsGiven, 400, Runtime::False},
        {"bold italic, accepted as shown", Opening::AsGiven, 700, Runtime::True},
        {"named in other letter case", Opening::InOtherLetterCase, 400, Runtime::False},
        {"picked in the family list", Opening::OnAnotherFamilyThenPicked, 400, Runtime::False},
    };
    // Every case is run for each family found with a foundry.
    for (const auto &[family, entries] : families) {
        for (const Case &c : cases) {
            // A pick is tried with each entry: every foundry's name is cut off.
            const QStringList picks = c.opening == Opening::OnAnotherFamilyThenPicked
                ? entries
                : QStringList {QString()};
            for (const QString &pick : picks) {
                SCOPED_TRACE(c.what);
                SCOPED_TRACE(family.toStdString() + " " + pick.toStdString());
                QString name = family;
                if (c.opening == Opening::InOtherLetterCase)
                    name = family.toLower() != family ? family.toLower() : family.toUpper();
                else if (c.opening == Opening::OnAnotherFamilyThenPicked)
                    name = QStringLiteral("DejaVu Sans");
                StdFont font(name.toStdString(), Currency::fromDouble(10));
                font.setWeight(c.weight);
                font.setItalic(c.italic);

                QString opened, picked;
                auto user = TestSupport::whenModalShown<QFontDialog>([&](QFontDialog *d) {
                    const TestSupport::FontDialogWidgets widgets
                        = TestSupport::fontDialogWidgets(d);
                    if (!widgets.complete()) {
                        ADD_FAILURE() << "the font dialog's lists were not found";
                        d->reject();
                        return;
                    }
                    // This is the family list's current text when the dialog opens. With no pick,
                    // it must be one of the bracketed entries for the family.
                    opened = TestSupport::currentText(widgets.family);
                    if (!pick.isEmpty()) {
                        TestSupport::typeInto(widgets.family, pick);
                        picked = TestSupport::currentText(widgets.family);
                    }
                    // Return in the family list accepts the dialog.
                    QTest::keyClick(widgets.family, Qt::Key_Return);
                });
                cCommonDialog dialog;
                EXPECT_EQ(dialog.VBChooseFont(&font), Runtime::True);
                if (pick.isEmpty()) {
                    EXPECT_TRUE(entries.contains(opened)) << "opened on " << opened.toStdString();
                    // Accepted as shown, the font keeps the caller's spelling, letter case
                    // included, rather than the bracketed entry the dialog showed.
                    EXPECT_EQ(font.Name(), name.toStdString());
                    EXPECT_EQ(font.Weight(), c.weight);
                    EXPECT_EQ(font.Bold(), c.weight >= 600 ? Runtime::True : Runtime::False);
                    EXPECT_EQ(font.Italic(), c.italic);
                } else {
                    EXPECT_EQ(picked.toStdString(), pick.toStdString());
                    // A picked entry such as "Family [foundry]" comes back as the plain family
                    // name.
                    EXPECT_EQ(font.Name(), family.toStdString());
                }
                EXPECT_EQ(font.Size(), Currency::fromDouble(10));
            }
        }
    }
}

// The face the dialog opens on, and what comes back when the user changes
// nothing, or only the style or the size. Faces named "Oblique" are slanted
// faces too.
struct FaceCase
{
    const char *what;
    const char *family;
    std::int16_t weight;
    TruthValue italic;
    double size;
    const char *opensOn; // the style shown
    const char *pickStyle; // typed into the style list, or nullptr
    const char *typeSize; // typed into the size field, or nullptr
    // These three fields are the weight, slant and size expected in the font after the dialog
    // closes.
    std::int16_t weightAfter;
    TruthValue italicAfter;
    double sizeAfter;
};

// GoogleTest calls this to print a parameter, so failure messages show only the case's
// description.
void PrintTo(const FaceCase &c, std::ostream *os)
{
    *os << c.what;
}

// A weight or slant the dialog cannot show as a face still comes back as the caller gave it.
// Weight 900 opens on "Bold Oblique" and returns 900. A style or size the user picks replaces what
// it covers.
const FaceCase faceCases[] = {
    {"bold oblique", "DejaVu Sans", 700, Runtime::True, 10, "Bold Oblique", nullptr, nullptr, 700,
        Runtime::True, 10},
    {"black oblique", "DejaVu Sans", 900, Runtime::True, 10, "Bold Oblique", nullptr, nullptr, 900,
        Runtime::True, 10},
    {"italic without an italic face", "Noto Sans Mono", 400, Runtime::True, 10, "Regular", nullptr,
        nullptr, 400, Runtime::True, 10},
    {"bold italic with a regular face only", "Noto Mono", 700, Runtime::True, 10, "Regular",
        nullptr, nullptr, 700, Runtime::True, 10},
    {"a weight between faces", "DejaVu Sans", 500, Runtime::False, 10, "Book", nullptr, nullptr,
        500, Runtime::False, 10},
    {"a size below half a point", "DejaVu Sans", 400, Runtime::False, 0.4, "Book", nullptr, nullptr,
        400, Runtime::False, 0.4},
    {"another style picked", "DejaVu Sans", 500, Runtime::True, 10, "Oblique", "Bold", nullptr, 700,
        Runtime::False, 10},
    {"a bold face picked", "Noto Sans Mono", 400, Runtime::True, 10, "Regular", "Bold", nullptr,
        700, Runtime::False, 10},
    {"only the size changed", "DejaVu Sans", 900, Runtime::True, 10, "Bold Oblique", nullptr, "14",
        900, Runtime::True, 14},
};

// Inheriting QtFontDialogTest brings in its DejaVu skip and the OK answer for message boxes.
class QtFontFaceTest : public QtFontDialogTest, public testing::WithParamInterface<FaceCase>
{
};

TEST_P(QtFontFaceTest, TheCallersWeightAndSlantComeBackUnlessTheUserChangesThem)
{
    const FaceCase &c = GetParam();
    // This skips the case when its own family is not installed, in addition to the DejaVu check in
    // SetUp.
    if (!QFontDatabase::families().contains(QString::fromLatin1(c.family)))
        GTEST_SKIP() << c.family << " is not installed (fonts-noto-mono has it)";
    StdFont font(c.family, Currency::fromDouble(c.size));
    font.setWeight(c.weight);
    font.setItalic(c.italic);
    QString opensOn, picked;
    auto user = TestSupport::whenModalShown<QFontDialog>([&](QFontDialog *d) {
        const TestSupport::FontDialogWidgets widgets = TestSupport::fontDialogWidgets(d);
        if (!widgets.complete()) {
            ADD_FAILURE() << "the font dialog's lists were not found";
            d->reject();
            return;
        }
        // This is the style list's text when the dialog opens. It is compared with opensOn to show
        // which face the dialog chose.
        opensOn = TestSupport::currentText(widgets.style);
        if (c.pickStyle) {
            TestSupport::typeInto(widgets.style, QString::fromLatin1(c.pickStyle));
            picked = TestSupport::currentText(widgets.style);
        }
        if (c.typeSize) {
            // The size field gets focus and its text is selected first, so the typed digits
            // replace the shown size instead of adding to it.
            widgets.sizeEdit->setFocus();
            widgets.sizeEdit->selectAll();
            QTest::keyClicks(widgets.sizeEdit, QString::fromLatin1(c.typeSize));
        }
        // Return in the style list accepts the dialog.
        QTest::keyClick(widgets.style, Qt::Key_Return);
    });
    cCommonDialog dialog;
    EXPECT_EQ(dialog.VBChooseFont(&font), Runtime::True);
    EXPECT_EQ(opensOn.toStdString(), c.opensOn);
    if (c.pickStyle) {
        EXPECT_EQ(picked.toStdString(), c.pickStyle);
    }
    EXPECT_EQ(font.Name(), c.family);
    EXPECT_EQ(font.Weight(), c.weightAfter);
    // Bold is expected to follow the weight: 600 or more reads True.
    EXPECT_EQ(font.Bold(), c.weightAfter >= 600 ? Runtime::True : Runtime::False);
    EXPECT_EQ(font.Italic(), c.italicAfter);
    EXPECT_EQ(font.Size(), Currency::fromDouble(c.sizeAfter));
}

// Each case's description becomes its test name, in upper camel case. For example, "bold oblique"
// becomes "BoldOblique".
INSTANTIATE_TEST_SUITE_P(Faces, QtFontFaceTest, testing::ValuesIn(faceCases),
    [](const testing::TestParamInfo<FaceCase> &info) {
        std::string name;
        bool upper = true;
        for (const char *p = info.param.what; *p; ++p) {
            if (*p == ' ') {
                upper = true;
                continue;
            }
            // The char is cast to unsigned char before std::toupper, because passing a negative
            // char value is undefined.
            name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        }
        return name;
    });

TEST_F(QtFontDialogTest, CancelLeavesTheFontAlone)
{
    StdFont font("DejaVu Sans", Currency::fromDouble(9.75));
    auto user = TestSupport::whenModalShown<QFontDialog>([](QFontDialog *d) {
        // A font is picked and then rejected, to show that nothing picked before a cancel reaches
        // the font.
        d->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 20));
        d->reject();
    });
    cCommonDialog dialog;
    std::int32_t color = 0x00FF00;
    EXPECT_EQ(dialog.VBChooseFont(&font, nullptr, nullptr, &color), Runtime::False);
    EXPECT_EQ(font.Name(), "DejaVu Sans");
    EXPECT_EQ(font.Size(), Currency::fromDouble(9.75));
    // The colour argument is left as it was on cancel.
    EXPECT_EQ(color, 0x00FF00);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

} // namespace
