/*
 * Drives Platform::MsgBox through a real QMessageBox. TestSupport::whenModalShown runs a callback
 * once the modal box is up. The callback records the title, text, icon, button order, default and
 * focus into a Seen, then clicks the requested button so that MsgBox returns. The tests check that
 * the style number chooses the buttons and icon, and that the click maps to the expected answer
 * code. They also check that Yes stays first even under a style whose layout puts the affirmative
 * button last.
 */
#include "MessageBox.h"

#include "ModalDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// What the real box showed, read while it was open.
struct Seen
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Standard buttons in screen order, so the layout is checked, not only which buttons exist.
    QList<QMessageBox::StandardButton> buttonsLeftToRight;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Stays NoButton when focus is on something other than a button.
    QMessageBox::StandardButton focused = QMessageBox::NoButton;
};

// Shows the real box and, once it is up, records it and presses `press`.
int showAndPress(int style, QMessageBox::StandardButton press, Seen &seen)
{
    auto user = TestSupport::whenModalShown<QMessageBox>([&](QMessageBox *box) {
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        QList<QAbstractButton *> buttons = box->buttons();
        // Sorting by x position gives the order as laid out on screen, whatever order buttons()
        // lists them in.
        std::sort(buttons.begin(), buttons.end(),
            [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
        for (QAbstractButton *button : buttons)
            seen.buttonsLeftToRight.push_back(box->standardButton(button));
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
        if (auto *button = qobject_cast<QAbstractButton *>(box->focusWidget()))
            seen.focused = box->standardButton(button);
        // A box without the requested button is closed instead, so the modal loop still ends. The
        // test then sees a wrong answer rather than hanging.
        if (QAbstractButton *button = box->button(press))
            button->click();
        else
            box->close();
    });
    // MsgBox blocks in the modal loop until the callback above clicks or closes the box.
    return Platform::MsgBox("Prompt ?", style, "Title", nullptr);
}

// A desktop whose convention puts the affirmative button last, as GNOME's
// does.
class AffirmativeLastStyle : public QProxyStyle
{
public:
    AffirmativeLastStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        // Only the dialog button layout hint is changed; every other hint comes from Fusion.
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TEST(MessageBoxTest, TheRealBoxShowsTheStylesButtonsAndIconAndAnswersTheirCodes)
{
    using B = QMessageBox::StandardButton;
    const struct
    {
        int style;
        B press;
        int answer;
        QMessageBox::Icon icon;
        QList<B> buttons;
    } cases[] = {
        {4, QMessageBox::Yes, 6, QMessageBox::NoIcon, {QMessageBox::Yes, QMessageBox::No}},
        {4, QMessageBox::No, 7, QMessageBox::NoIcon, {QMessageBox::Yes, QMessageBox::No}},
        {36, QMessageBox::Yes, 6, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No}},
        {36, QMessageBox::No, 7, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No}},
        {64, QMessageBox::Ok, 1, QMessageBox::Information, {QMessageBox::Ok}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", pressing " << c.press);
        Seen seen;
        EXPECT_EQ(showAndPress(c.style, c.press, seen), c.answer);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, QStringLiteral("Title"));
        EXPECT_EQ(seen.text, QStringLiteral("Prompt ?"));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttonsLeftToRight, c.buttons);
        // The leftmost button is both the default and the focused one, so Enter accepts it.
        EXPECT_EQ(seen.defaultButton, c.buttons.front());
        EXPECT_EQ(seen.focused, c.buttons.front());
    }
}

TEST(MessageBoxTest, YesComesFirstWhateverTheDesktopsButtonOrder)
{
    const QString previousStyle = QApplication::style()->name();
    // QApplication takes ownership of the new style. The old one is restored by name at the end,
    // not by pointer.
    QApplication::setStyle(new AffirmativeLastStyle);

    for (const int style : {4, 36}) {
        SCOPED_TRACE(style);
        Seen seen;
        // Pressing No must still answer 7, although this style would place No before Yes.
        EXPECT_EQ(showAndPress(style, QMessageBox::No, seen), 7);
        EXPECT_EQ(seen.buttonsLeftToRight, (QList {QMessageBox::Yes, QMessageBox::No}));
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
    }

    QApplication::setStyle(QStyleFactory::create(previousStyle));
}
