#include "frmCRC32.h"
#include "BorderWidths.h"
#include "FlatFrame.h"
#include "FlatTextBox.h"
#include "ModalDialogDriver.h"
#include "QtPrinting.h"
#include "ScriptedMessageBoxes.h"
#include "ScriptedOpenDialog.h"
#include "SeamGuard.h"
#include "frmAbout.h"
#include "modvista.h"

#include "ApplicationResources.h"
#include "CommonControls.h"
#include "KumpulanFungsi.h"
#include "ResultTexts.h"
#include "RuntimeError.h"
#include "StringSignature.h"
#include "WindowHandles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A shown, active main window, as a user finds it after start-up.
class MainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window is owned here, so TearDown can destroy it directly, and ExitAnsweredYes can
        // still inspect it after it has closed.
        window = std::make_unique<frmCRC32>();
        window->show();
        // An ASSERT in SetUp stops the test. Focus, default-button and key checks need the window
        // to be active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Destroying the window is no close request: no question is asked.
    void TearDown() override { window.reset(); }

    // Returns the path box and then the six result fields, always in the same order. Tests use it
    // to check that they start empty or that a handler left them unchanged.
    std::vector<QString> resultTexts() const
    {
        return {window->txtFileName->text(), window->lblUkuran->text(), window->lblChecksum->text(),
            window->lblType->text(), window->lblCompiler->text(), window->lblPacker->text(),
            window->lblChecksum2->text()};
    }

    // Puts one marker text into all seven fields that resultTexts reads. A later check that every
    // field still holds it shows that nothing was cleared or overwritten.
    void fillResultsWith(const QString &text)
    {
        window->txtFileName->setText(text);
        for (QLabel *label :
            {window->lblUkuran, window->lblChecksum, window->lblCompiler, window->lblPacker})
            label->setText(text);
        window->lblType->setText(text);
        window->lblChecksum2->setText(text);
    }

    std::unique_ptr<frmCRC32> window;
};

// Builds the expected font from family, point size and weight. Only these three are compared
// later, plus the style flags, which must all be off.
QFont fontOf(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

TEST_F(MainWindowTest, StartsWithEmptyFieldsFocusInThePathBoxAndCentred)
{
    // The stream text names a field that is not empty, since the check itself cannot tell which
    // one failed.
    for (const QString &text : resultTexts())
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), window->txtFileName);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veridane 3.0"));
    EXPECT_FALSE(window->windowIcon().isNull());

    const QRect available = window->screen()->availableGeometry();
    // Centring is computed in whole pixels, so a one-pixel difference from the screen's centre is
    // allowed on each axis.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - available.center().y()), 1);
}

TEST_F(MainWindowTest, EveryControlSitsWhereItsTwipsSay)
{
    // The offscreen screen has the reference resolution: 15 twips a pixel.
    ASSERT_EQ(window->screen()->logicalDotsPerInchX(), 96);
    ASSERT_EQ(window->screen()->logicalDotsPerInchY(), 96);
    // Converts a form position from twips to pixels by integer division by 15, truncating. For
    // example, 3855 twips wide gives 257 px and 135 gives 9 px.
    const auto px = [](int left, int top, int width, int height) {
        return QRect(left / 15, top / 15, width / 15, height / 15);
    };

    // 4935 by 4920 twips of outer size would give exactly these pixels. Equal minimum and maximum
    // sizes mean the user cannot resize the window.
    EXPECT_EQ(window->size(), QSize(329, 328));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the layout is fixed";

    // Each control is checked against its parent as well as its rectangle. Frame children are
    // placed relative to their frame, not the window.
    const struct
    {
        QWidget *control;
        QWidget *container;
        QRect twips;
    } cases[] = {
        {window->Image1, window.get(), px(240, 120, 480, 480)},
        {window->Label4, window.get(), px(840, 240, 3855, 375)},
        {window->txtFileName, window.get(), px(240, 720, 3375, 375)},
        {window->Command1, window.get(), px(3720, 720, 975, 375)},
        {window->Frame1, window.get(), px(240, 1200, 4455, 1815)},
        {window->Frame2, window.get(), px(240, 3120, 4455, 975)},
        {window->Command2, window.get(), px(240, 4320, 1815, 375)},
        {window->cmdTutup, window.get(), px(2880, 4320, 1815, 375)},
        {window->lblChecksum2, window->Frame2, px(1320, 360, 1815, 375)},
        {window->Label1, window->Frame1, px(120, 360, 975, 255)},
        {window->Label2, window->Frame1, px(120, 600, 975, 255)},
        {window->Label3, window->Frame1, px(120, 840, 975, 255)},
        {window->Label6, window->Frame1, px(120, 1080, 975, 255)},
        {window->Label5, window->Frame1, px(120, 1320, 975, 255)},
        {window->Label9[0], window->Frame1, px(1320, 360, 135, 255)},
        {window->Label9[1], window->Frame1, px(1320, 600, 135, 255)},
        {window->Label9[2], window->Frame1, px(1320, 840, 135, 255)},
        {window->Label9[3], window->Frame1, px(1320, 1080, 135, 255)},
        {window->Label9[4], window->Frame1, px(1320, 1320, 135, 255)},
        {window->lblUkuran, window->Frame1, px(1560, 360, 2655, 255)},
        {window->lblChecksum, window->Frame1, px(1560, 600, 1215, 255)},
        {window->lblType, window->Frame1, px(1560, 840, 2655, 255)},
        {window->lblCompiler, window->Frame1, px(1560, 1080, 2415, 255)},
        {window->lblPacker, window->Frame1, px(1560, 1320, 2535, 255)},
    };
    // ASSERT_NE stops at a null control before it is dereferenced. The object name in each message
    // tells which row failed.
    for (const auto &c : cases) {
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->parentWidget(), c.container) << c.control->objectName().toStdString();
        EXPECT_EQ(c.control->geometry(), c.twips) << c.control->objectName().toStdString();
    }

    // Label9 is one group of five, indexed 0 to 4.
    const QList<QLabel *> group = window->findChildren<QLabel *>(QStringLiteral("Label9"));
    // The five colon labels share the object name Label9. An "Index" property tells them apart,
    // and it must match their place in the Label9 array.
    ASSERT_EQ(group.size(), 5);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(window->Label9[index]->property("Index").toInt(), index);
        EXPECT_EQ(window->Label9[index]->text(), QStringLiteral(":"));
    }
}

TEST_F(MainWindowTest, TextsFontsAndColours)
{
    // The expected text is read by widget kind in the loop below, because labels, buttons, frames
    // and text boxes each expose their caption through a different call.
    const struct
    {
        QWidget *control;
        QString text;
        QFont font;
    } cases[] = {
        {window->Label4, QStringLiteral("Veridane 3.0"), fontOf("MS Sans Serif", 13.5, false)},
        {window->txtFileName, QString(), fontOf("Tahoma", 9, false)},
        {window->Command1, QStringLiteral("&Browse..."), fontOf("MS Sans Serif", 8.25, true)},
        {window->Frame1, QStringLiteral("File Information"), fontOf("Tahoma", 9, true)},
        {window->Frame2, QStringLiteral("Checksum CRC32"), fontOf("Tahoma", 9, true)},
        {window->Command2, QStringLiteral("&About"), fontOf("MS Sans Serif", 8.25, true)},
        {window->cmdTutup, QStringLiteral("&Exit"), fontOf("MS Sans Serif", 8.25, true)},
        {window->lblChecksum2, QString(), fontOf("MS Sans Serif", 12, true)},
        {window->Label1, QStringLiteral("Size      "), fontOf("MS Sans Serif", 8.25, true)},
        {window->Label2, QStringLiteral("Checksum  "), fontOf("MS Sans Serif", 8.25, true)},
        {window->Label3, QStringLiteral("Type         "), fontOf("MS Sans Serif", 8.25, true)},
        {window->Label6, QStringLiteral("Compiler    "), fontOf("MS Sans Serif", 8.25, true)},
        {window->Label5, QStringLiteral("Packer      "), fontOf("MS Sans Serif", 8.25, true)},
        {window->Label9[2], QStringLiteral(":"), fontOf("MS Sans Serif", 8.25, true)},
        {window->lblChecksum, QString(), fontOf("MS Sans Serif", 8.25, true)},
        // The other values use the window's own font, not their frame's.
        {window->lblUkuran, QString(), window->font()},
        {window->lblType, QString(), window->font()},
        {window->lblCompiler, QString(), window->font()},
        {window->lblPacker, QString(), window->font()},
    };
    for (const auto &c : cases) {
        const std::string name = c.control->objectName().toStdString();
        QString text;
        // A control of none of these four kinds leaves text empty, so it can only pass with an
        // empty expected text.
        if (auto *label = qobject_cast<QLabel *>(c.control))
            text = label->text();
        else if (auto *button = qobject_cast<QPushButton *>(c.control))
            text = button->text();
        else if (auto *frame = qobject_cast<FlatFrame *>(c.control))
            text = frame->title();
        else if (auto *box = qobject_cast<FlatTextBox *>(c.control))
            text = box->text();
        EXPECT_EQ(text, c.text) << name;
        EXPECT_EQ(c.control->font().family(), c.font.family()) << name;
        EXPECT_EQ(c.control->font().pointSizeF(), c.font.pointSizeF()) << name;
        EXPECT_EQ(c.control->font().bold(), c.font.bold()) << name;
        // One combined check forbids italic, underline and strike-out, since none of the expected
        // fonts set them.
        EXPECT_FALSE(c.control->font().italic() || c.control->font().underline()
            || c.control->font().strikeOut())
            << name;
    }
    // Masking keeps only the horizontal bits, so the vertical alignment does not affect the
    // comparison.
    EXPECT_EQ(window->Label4->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(window->Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Window background and window text of the user's scheme.
    const QPalette scheme = QApplication::palette();
    // The window background follows the scheme's Base role, not its Window role, and its text
    // follows the Text role.
    EXPECT_EQ(window->palette().color(QPalette::Window), scheme.color(QPalette::Base));
    EXPECT_EQ(window->palette().color(QPalette::WindowText), scheme.color(QPalette::Text));
    for (QLabel *label : {window->Label4, window->Label9[0], window->Label9[4]})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), scheme.color(QPalette::Text));
    // Captions and values: black on the frame's background.
    for (QLabel *label : {window->Label1, window->Label5, window->lblUkuran, window->lblPacker}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_FALSE(label->autoFillBackground());
    }
    // Both text boxes keep a white base whatever the scheme says. The dark-scheme check below
    // relies on this.
    for (FlatTextBox *box : {window->txtFileName, window->lblChecksum2})
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));

    // A change of the user's scheme reaches the window's colours.
    QPalette dark = scheme;
    // A dark scheme whose colours differ from every fixed colour. A control that follows the
    // scheme changes, and a fixed black or white one does not.
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents(); // the change reaches windows as an event
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(30, 30, 30));
    EXPECT_EQ(window->Label9[1]->palette().color(QPalette::WindowText), QColor(220, 220, 220));
    // Captions are fixed black and the path box fixed white, so neither moves with the scheme.
    EXPECT_EQ(window->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(window->txtFileName->palette().color(QPalette::Base), QColor(Qt::white));
    // Restores the scheme so later tests in the same process see the original colours.
    QApplication::setPalette(scheme);
}

TEST_F(MainWindowTest, FramesAndTextBoxesHaveOneThinFlatBorder)
{
    // The border is drawn in the window's text colour. Each check samples a rendered image of the
    // control rather than reading properties.
    const auto border = window->palette().color(QPalette::WindowText);
    for (FlatTextBox *box : {window->txtFileName, window->lblChecksum2}) {
        const QImage image = box->grab().toImage();
        // On the middle row, column 0 and the last column must be the border and the columns next
        // to them white. That proves one pixel of border on the left and right.
        const int middle = image.height() / 2;
        EXPECT_EQ(image.pixelColor(0, middle), border) << box->objectName().toStdString();
        EXPECT_EQ(image.pixelColor(image.width() - 1, middle), border);
        EXPECT_EQ(image.pixelColor(1, middle), QColor(Qt::white)) << "no second edge";
        EXPECT_EQ(image.pixelColor(image.width() - 2, middle), QColor(Qt::white));
    }
    for (FlatFrame *frame : {window->Frame1, window->Frame2}) {
        const QImage image = frame->grab().toImage();
        // Samples ten pixels below the middle row. The bottom-edge pair of samples then checks the
        // lower border the same way as the sides.
        const int middle = image.height() / 2 + 10;
        const QColor inside = window->palette().color(QPalette::Window);
        EXPECT_EQ(image.pixelColor(0, middle), border) << frame->objectName().toStdString();
        EXPECT_EQ(image.pixelColor(1, middle), inside) << "no etched edge";
        EXPECT_EQ(image.pixelColor(image.width() - 1, middle), border);
        EXPECT_EQ(image.pixelColor(image.width() - 2, middle), inside);
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 1), border);
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 2), inside);
    }
}

// Run at 100% here and at 125, 150 and 200% by ctest entries of their own.
TEST_F(MainWindowTest, FlatBordersAreOneDevicePixelOnEverySideAtAnyScale)
{
    // Every failure message carries the device pixel ratio, because the same test runs at several
    // scales.
    SCOPED_TRACE("device pixel ratio " + std::to_string(window->devicePixelRatioF()));
    const QColor border = window->palette().color(QPalette::WindowText);
    // BorderWidths::of is compared with one on each side, measured in device pixels, so a scaled
    // border of two or more pixels fails.
    for (QWidget *control : std::initializer_list<QWidget *> {
             window->txtFileName, window->lblChecksum2, window->Frame1, window->Frame2})
        EXPECT_EQ(BorderWidths::of(control, border), (BorderWidths {1, 1, 1, 1}))
            << control->objectName().toStdString();
}

TEST_F(MainWindowTest, NoTextIsClippedWithTheSubstitutedFaces)
{
    // Measures the text's advance in the control's own font against the room given. It also checks
    // that one line of that font fits the control's height. The message names the face actually
    // used, as QFontInfo reports it, since the requested faces may be substituted.
    const auto fits = [](QWidget *control, const QString &text, int room) {
        const int needed = QFontMetrics(control->font()).horizontalAdvance(text);
        EXPECT_LE(needed, room) << control->objectName().toStdString() << " \""
                                << text.toStdString() << "\" in "
                                << QFontInfo(control->font()).family().toStdString();
        EXPECT_LE(QFontMetrics(control->font()).height(), control->height())
            << control->objectName().toStdString();
    };
    // Trailing blanks of a caption are not seen; its letters must show.
    for (QLabel *label : {window->Label1, window->Label2, window->Label3, window->Label6,
             window->Label5, window->Label4, window->Label9[0]})
        fits(label, label->text().trimmed(), label->width());

    // A button's text must fit its style's contents rectangle, not the whole button, so the frame
    // and padding are excluded.
    for (QPushButton *button : {window->Command1, window->Command2, window->cmdTutup}) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents
            = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The '&' only marks the mnemonic and is not drawn, so it is removed before measuring.
        fits(button, button->text().remove(QLatin1Char('&')), contents.width());
    }
    for (FlatFrame *frame : {window->Frame1, window->Frame2}) {
        // The caption's left inset must be at least one pixel. The room is the frame width minus
        // that inset on both sides, treating the caption area as symmetric.
        EXPECT_GE(frame->captionRect().left(), 1);
        fits(frame, frame->title(), frame->width() - 2 * frame->captionRect().left());
    }

    // The results shown: any eight-digit checksum, and a size up to 2 GiB.
    QString widestDigits;
    int widest = 0;
    // Finds the hexadecimal digit with the widest advance, keeping the first one on ties because
    // the comparison is strict. Eight copies of it are the widest checksum text the font can
    // produce.
    for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
        const int advance = QFontMetrics(window->lblChecksum2->font()).horizontalAdvance(digit);
        if (advance > widest) {
            widest = advance;
            widestDigits = QString(8, digit);
        }
    }
    fits(window->lblChecksum2, widestDigits,
        window->lblChecksum2->width() - 2 * 3 /* border and margins */);
    fits(window->lblChecksum, widestDigits, window->lblChecksum->width());
    fits(window->lblUkuran, QStringLiteral("2097151.99 Kb."), window->lblUkuran->width());
    // 2 << 30 is 2147483648 bytes, which is 2 GiB. The int64 maximum checks that even the largest
    // length's size text fits the field.
    for (const std::int64_t length :
        {std::int64_t(2) << 30, std::numeric_limits<std::int64_t>::max()})
        fits(window->lblUkuran, ResultTexts::sizeText(length), window->lblUkuran->width());

    // Every packer and compiler name, and the texts for none found.
    const auto names = [](const auto &table) {
        std::vector<QString> found;
        // Skips empty entries and the end marker and keeps the text after the first ':'. If an
        // entry has no ':', find returns npos, npos + 1 wraps to 0, and the whole entry is taken.
        for (const std::string_view entry : table)
            if (!entry.empty() && entry != StringSignature::EndMarker)
                found.push_back(QString::fromLatin1(entry.substr(entry.find(':') + 1)));
        return found;
    };
    std::vector<QString> packers = names(StringSignature::PackerSignatures);
    std::vector<QString> compilers = names(StringSignature::CompilerSignatures);
    // Minimum counts guard against a table that reads as empty, which would make the loops below
    // check nothing.
    ASSERT_GE(packers.size(), 4u);
    ASSERT_GE(compilers.size(), 3u);
    // "No" and "Unknown" are the texts shown when no packer or compiler matches, so they must fit
    // as well.
    packers.push_back(QStringLiteral("No"));
    compilers.push_back(QStringLiteral("Unknown"));
    for (const QString &name : packers)
        fits(window->lblPacker, name, window->lblPacker->width());
    for (const QString &name : compilers)
        fits(window->lblCompiler, name, window->lblCompiler->width());
}

// A type description wider than its field keeps its whole text (what
// accessibility and copying read) and is its tooltip, but is drawn shortened
// with a trailing "…" instead of ending mid-word.
TEST_F(MainWindowTest, EveryTypeDescriptionShowsWholeOrShortenedWithAnEllipsis)
{
    QLabel *field = window->lblType;
    // The contents rect is the width the label can draw in. The elided text is computed for that
    // width with the field's own font.
    const QRect room = field->contentsRect();
    const QFontMetrics metrics(field->font());
    // A plain-text label with the field's geometry, font, palette and alignment. It draws what the
    // field is expected to look like, so the two renders can be compared pixel for pixel.
    QLabel shown(window->Frame1); // draws what the field should show
    shown.setGeometry(field->geometry());
    shown.setFont(field->font());
    shown.setPalette(field->palette());
    shown.setAlignment(field->alignment());
    shown.setTextFormat(Qt::PlainText);
    int shortened = 0;
    for (const KumpulanFungsi::FileType &row : KumpulanFungsi::FileTypeTable) {
        const QString description = QString::fromLatin1(row.description);
        SCOPED_TRACE(description.toStdString());
        window->lblType->setText(description);
        const QString expected = metrics.elidedText(description, Qt::ElideRight, room.width());
        if (expected != description) {
            ++shortened;
            EXPECT_TRUE(expected.endsWith(QChar(0x2026)));
        }
        EXPECT_LE(metrics.horizontalAdvance(expected), room.width());
        shown.setText(expected);
        // The comparison is on rendered images, so the field must draw the shortened text while
        // its text() still returns the whole description.
        EXPECT_TRUE(field->grab().toImage() == shown.grab().toImage()) << "drawn otherwise";
        EXPECT_EQ(field->text(), description);
        EXPECT_EQ(field->toolTip(), description);
    }
    // Fails when no description needed shortening, because then the shortening path was never
    // exercised.
    EXPECT_GT(shortened, 0) << "no description is wider than the field: the check sees nothing";
    // 1560, 840, 2655 and 255 twips divide by 15 to 104, 56, 177 and 17 pixels.
    EXPECT_EQ(field->geometry(), QRect(104, 56, 177, 17));
}

TEST_F(MainWindowTest, TabMovesThroughTheFiveFocusableControlsInOrder)
{
    // Starting in the path box, five Tabs must visit these controls in order and end back in the
    // path box. That proves the cycle has exactly these five stops.
    const std::vector<QWidget *> order = {window->lblChecksum2, window->Command2, window->Command1,
        window->cmdTutup, window->txtFileName};
    ASSERT_EQ(QApplication::focusWidget(), window->txtFileName);
    for (QWidget *expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << "expected " << expected->objectName().toStdString();
    }
    // Every other child widget must have no focus policy, so Tab can never stop anywhere else.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const bool focusable = std::find(order.begin(), order.end(), control) != order.end();
        EXPECT_EQ(control->focusPolicy() != Qt::NoFocus, focusable)
            << control->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, TooltipsAndTheHandCursorOverTheButtonsOnly)
{
    EXPECT_EQ(window->cmdTutup->toolTip(), QStringLiteral("Exit"));
    EXPECT_EQ(window->Command1->toolTip(), QStringLiteral("Browse File"));
    EXPECT_EQ(window->Command2->toolTip(), QStringLiteral("About Veridane"));
    EXPECT_EQ(window->Image1->toolTip(), QStringLiteral("Veridane (Mod)"));

    // The hand cursor's image must be non-null, or the image comparison below would pass on two
    // empty images.
    const QCursor hand = ApplicationResources::handCursor();
    const QImage handImage = hand.pixmap().toImage();
    ASSERT_FALSE(handImage.isNull());
    for (QPushButton *button : {window->Command1, window->Command2, window->cmdTutup}) {
        EXPECT_TRUE(button->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(button->cursor().hotSpot(), QPoint(0, 0)) << "the top-left pixel clicks";
        EXPECT_EQ(button->cursor().pixmap().toImage(), handImage);
    }
    // The window itself sets no cursor, so the shape comes from the toolkit over anything but the
    // buttons.
    EXPECT_FALSE(window->testAttribute(Qt::WA_SetCursor));
    // Elsewhere the toolkit's usual pointer for the control under the mouse.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (qobject_cast<QPushButton *>(control))
            continue;
        // Text boxes show the I-beam. Every other non-button child must not have set a cursor of
        // its own.
        if (qobject_cast<FlatTextBox *>(control))
            EXPECT_EQ(control->cursor().shape(), Qt::IBeamCursor);
        else
            EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor))
                << control->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, TheTextBoxesHaveNamesForScreenReaders)
{
    EXPECT_FALSE(window->txtFileName->accessibleName().isEmpty());
    EXPECT_FALSE(window->lblChecksum2->accessibleName().isEmpty());
    // Both names are required and must differ, so a screen reader can tell the two boxes apart.
    EXPECT_NE(window->txtFileName->accessibleName(), window->lblChecksum2->accessibleName());
}

TEST_F(MainWindowTest, ExitAnsweredNoKeepsTheWindowAndItsTexts)
{
    fillResultsWith(QStringLiteral("kept"));
    // Scripts one "No" answer. The recorded call holds the prompt, title, style number and owner
    // exactly as the window passed them.
    ScriptedMessageBoxes boxes({Platform::AnswerNo});
    window->cmdTutup->click();

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, "Are you sure you want to quit ?");
    EXPECT_EQ(boxes.calls()[0].title, "Exit");
    EXPECT_EQ(boxes.calls()[0].style, 4);
    EXPECT_EQ(boxes.calls()[0].owner, window.get());
    EXPECT_TRUE(window->isVisible());
    for (const QString &text : resultTexts())
        EXPECT_EQ(text, QStringLiteral("kept"));
}

TEST_F(MainWindowTest, ExitAnsweredYesClosesTheLastWindow)
{
    ScriptedMessageBoxes boxes({Platform::AnswerYes});

    // Run the program's event loop: it must end once the window has closed.
    QTimer::singleShot(0, window->cmdTutup, &QPushButton::click);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the loop is still running after ten seconds, it is ended with 99. A hang then becomes a
    // failed comparison instead of a stuck run.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << "the program ends with its last window";

    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ACloseRequestFromTheDesktopAsksTheSameQuestion)
{
    fillResultsWith(QStringLiteral("kept"));
    {
        // This scope destroys the "No" script before the "Yes" script is created, so the two never
        // overlap.
        ScriptedMessageBoxes boxes({Platform::AnswerNo});
        // The way the window frame's close button, Alt+F4 or a session's end
        // reach the program: a close request from the window system.
        window->windowHandle()->close();
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].prompt, "Are you sure you want to quit ?");
        EXPECT_EQ(boxes.calls()[0].title, "Exit");
        EXPECT_EQ(boxes.calls()[0].style, 4);
        EXPECT_TRUE(window->isVisible());
        for (const QString &text : resultTexts())
            EXPECT_EQ(text, QStringLiteral("kept"));
    }
    ScriptedMessageBoxes boxes({Platform::AnswerYes});
    window->windowHandle()->close();
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, AClickOnTheIconShowsTheVersionBox)
{
    fillResultsWith(QStringLiteral("kept"));
    ScriptedMessageBoxes boxes({Platform::AnswerOk});

    // (10, 10) lies inside the 32-pixel icon, which is 480 twips square.
    QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(10, 10));

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, "Veridane 3.0");
    EXPECT_EQ(boxes.calls()[0].title, "Veridane 3.0");
    EXPECT_EQ(boxes.calls()[0].style, 64);
    EXPECT_EQ(boxes.calls()[0].owner, window.get());
    EXPECT_TRUE(window->isVisible());
    for (const QString &text : resultTexts())
        EXPECT_EQ(text, QStringLiteral("kept"));

    // Only the left button clicks.
    QTest::mouseClick(window->Image1, Qt::RightButton, {}, QPoint(10, 10));
    // The count stays at one, so the right-button click produced no second box.
    EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST_F(MainWindowTest, AboutShowsTheAboutBoxModalToTheWindow)
{
    QWidget *shownOver = nullptr;
    bool modal = false;
    {
        // The callback runs once the modal dialog appears. It records the parent and closes the
        // about box through its own Exit handler, which lets the blocking click below return.
        auto user = TestSupport::whenModalShown<QDialog>([&](QDialog *about) {
            shownOver = about->parentWidget();
            modal = about == frmAbout::instance().window();
            frmAbout::instance().cmd_tutup_Click();
        });
        // The inner scope ends the callback's registration before the checks below.
        window->Command2->click();
    }

    EXPECT_EQ(shownOver, window.get());
    EXPECT_TRUE(modal);
    // After closing, the about box's single instance no longer has a window.
    EXPECT_EQ(frmAbout::instance().window(), nullptr) << "unloaded after closing";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, EnterAndEscapeInTheTextBoxesNeitherAnalyseNorClose)
{
    ScriptedOpenDialog dialog; // any dialog would be a failure
    ScriptedMessageBoxes boxes; // so would any question
    window->txtFileName->setFocus();
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(window->txtFileName, key);
    // Gives queued events 50 ms to run, so a deferred reaction to the keys would still be recorded
    // before the checks.
    QTest::qWait(50);

    EXPECT_TRUE(dialog.requests().empty());
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window->txtFileName);
    // No button may be the window's default, or Enter in a text box would press it.
    for (QPushButton *button : {window->Command1, window->Command2, window->cmdTutup})
        EXPECT_FALSE(button->isDefault());
    // Nor in the checksum box.
    window->lblChecksum2->setFocus();
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(window->lblChecksum2, key);
    QTest::qWait(50);
    EXPECT_TRUE(dialog.requests().empty());
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, ARunTimeErrorInAHandlerEndsItAndTheProgramGoesOn)
{
    // Neither handler has error handling of its own: the error ends it
    // without a message, and the window stays open with its texts.
    const struct
    {
        const char *handler;
        std::function<void()> raise;
    } cases[] = {
        {"Image1_Click",
            [this] { QTest::mouseClick(window->Image1, Qt::LeftButton, {}, QPoint(10, 10)); }},
        {"Form_QueryUnload", [this] { window->windowHandle()->close(); }},
        {"Form_QueryUnload", [this] { window->cmdTutup->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.handler);
        fillResultsWith(QStringLiteral("kept"));
        // For the guard's lifetime, every message box call raises a runtime error instead of
        // returning an answer. The error comes from inside the click or close handler that asked
        // the question.
        const SeamGuard boxes(
            Platform::setMessageBoxHandler, [](const Platform::MessageBoxCall &) -> int {
                Runtime::raiseError(Runtime::InvalidProcedureCall);
            });
        // The raised error must end the handler without escaping to the test. The window must also
        // not take the failed question as a yes.
        EXPECT_NO_THROW(c.raise());
        EXPECT_TRUE(window->isVisible()) << "a question that could not be asked closes nothing";
        for (const QString &text : resultTexts())
            EXPECT_EQ(text, QStringLiteral("kept"));
    }
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesItEscapeNothing)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct
    {
        QPushButton *button;
        std::size_t dialogs, boxes;
    } cases[] = {
        {window->Command1, 1, 0}, // "&Browse...": the open-file dialog
        {window->cmdTutup, 0, 1}, // "&Exit": the quit question
    };
    for (const auto &c : cases) {
        for (const auto &[key, modifiers] :
            {std::pair {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}) {
            SCOPED_TRACE(c.button->objectName().toStdString() + " key " + std::to_string(key));
            ScriptedOpenDialog dialog;
            ScriptedMessageBoxes boxes({Platform::AnswerNo});
            // Browse is expected to ask for exactly one open-file dialog. It is scripted to be
            // cancelled, so no file is analysed.
            if (c.dialogs)
                dialog.cancel();
            c.button->setFocus();
            // Escape comes first and must press nothing. Only then does Enter have to press the
            // focused button.
            QTest::keyClick(c.button, Qt::Key_Escape);
            EXPECT_TRUE(dialog.requests().empty() && boxes.calls().empty()) << "Escape pressed it";
            QTest::keyClick(c.button, key, modifiers);
            EXPECT_EQ(dialog.requests().size(), c.dialogs);
            EXPECT_EQ(boxes.calls().size(), c.boxes);
            // The focused button shows itself as the one Enter presses; no
            // other is the window's default.
            for (QPushButton *other : {window->Command1, window->Command2, window->cmdTutup})
                EXPECT_TRUE(other == c.button || !other->isDefault());
        }
    }
    // "&About": the about box comes, and Escape there presses nothing either.
    window->Command2->setFocus();
    QTest::keyClick(window->Command2, Qt::Key_Escape);
    // Escape on About opened nothing, so the about box has no window yet.
    EXPECT_EQ(frmAbout::instance().window(), nullptr);
    // Kept in `user` until the end of the test, so it is still registered when Return shows the
    // about box. The callback closes the box so the key press returns.
    auto user = TestSupport::whenModalShown<QDialog>(
        [](QDialog *) { frmAbout::instance().cmd_tutup_Click(); });
    QTest::keyClick(window->Command2, Qt::Key_Return);
    EXPECT_TRUE(user.acted());
    EXPECT_TRUE(window->isVisible());
}

TEST(StartUpTest, VisualStylesArePreparedOnceBeforeTheWindowExists)
{
    struct Call
    {
        // Each call records a copy of the structure it was given and whether a frmCRC32 widget
        // existed at that moment.
        Platform::INITCOMMONCONTROLSEX record;
        bool aWindowExisted;
    };
    std::vector<Call> calls;
    const SeamGuard seam(Platform::setInitCommonControlsExHandler,
        [&](const Platform::INITCOMMONCONTROLSEX &record) {
            // Scans every live widget at the time of the call. inherits matches the class name
            // through Qt's meta-object data.
            const QWidgetList widgets = QApplication::allWidgets();
            calls.push_back({record, std::any_of(widgets.begin(), widgets.end(), [](QWidget *w) {
                                 return w->inherits("frmCRC32");
                             })});
            // The platform's answer is true here. The next tests show that this answer does not
            // decide InitVisualStyles' result.
            return true;
        });
    {
        frmCRC32 window;
        // Constructing one window must make exactly one call. The structure's size and flag fields
        // must hold these values.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].record.dwSize, 8u);
        EXPECT_EQ(calls[0].record.dwICC, 0x200u);
        EXPECT_FALSE(calls[0].aWindowExisted);
    }
}

TEST(StartUpTest, TheProgramStartsWhenTheCommonControlsCannotBeCalled)
{
    const SeamGuard seam(Platform::setInitCommonControlsExHandler,
        [](const Platform::INITCOMMONCONTROLSEX &) -> bool {
            // The handler raises instead of answering, as when the platform function cannot be
            // called at all.
            Runtime::raiseError(Runtime::FileNotFound);
        });
    // The raised error is turned into Runtime::False, and the window still constructs, shows and
    // starts with an empty path box.
    EXPECT_EQ(modvista::InitVisualStyles(), Runtime::False);
    {
        frmCRC32 window;
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.txtFileName->text().isEmpty());
    }
}

TEST(StartUpTest, OnlyARaisedErrorIsFailureNotThePlatformsAnswer)
{
    const SeamGuard seam(Platform::setInitCommonControlsExHandler,
        [](const Platform::INITCOMMONCONTROLSEX &) { return false; });
    // A false answer from the platform still gives Runtime::True. Only a raised error counts as
    // failure.
    EXPECT_EQ(modvista::InitVisualStyles(), Runtime::True);
}
