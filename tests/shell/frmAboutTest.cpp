/*
 * Drives the about box through its modal display. showAbout installs an application-wide filter
 * that records the box's state at its first Show event, then runs each test body inside the modal
 * loop, and every body ends by closing the box. Scrolling tests either let the real Timer1 tick or
 * stop it at once and call Timer1_Timer directly, reading textTop in twips and Text1's y in
 * pixels. Message boxes and shell calls go through seams, so the tests check what the box asked
 * and opened without showing a real question or starting a browser.
 */
#include "frmAbout.h"

#include "ApplicationResources.h"
#include "MessageBox.h"
#include "RuntimeError.h"
#include "ShellExecute.h"
#include "WindowHandles.h"

#include "BorderWidths.h"
#include "ModalDialogDriver.h"
#include "ScriptedMessageBoxes.h"
#include "SeamGuard.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every line ends in CR LF, the last one too, so splitting on CR LF gives twenty lines and a
// trailing empty one.
const char *const ExpectedCredits = "Veridane 3.0\r\n"
                                    "Copyright (c) Veridane Project\r\n"
                                    "--------------------------------------------\r\n"
                                    "\r\n"
                                    "Programmer :\r\n"
                                    "Veridane Project\r\n"
                                    "\r\n"
                                    "Designer :\r\n"
                                    "Veridane Project\r\n"
                                    "\r\n"
                                    "Website :\r\n"
                                    "https://veridane.example.org/\r\n"
                                    "\r\n"
                                    "Thanks to :\r\n"
                                    "Everyone who reported a bug\r\n"
                                    "\r\n"
                                    "License :\r\n"
                                    "MIT License\r\n"
                                    "Free to use, copy and change.\r\n"
                                    "(veridane@example.org)\r\n";

// What the box looked like the moment it was first shown, before its event
// loop could run a single tick.
struct FirstSight
{
    // Set at the first matching Show only, so a later Show cannot overwrite the record.
    bool seen = false;
    // The text top in twips as frmAbout reports it, before any tick has moved it.
    float top = 0;
    int text1Y = 0;
    bool timerActive = false;
    int timerInterval = 0;
    QString text1Text;
};

// Watches for the about box's first Show event. That event arrives inside
// showModal, after loading and before the modal loop runs, so what it records
// cannot have been moved by the timer yet.
class ShowWatcher : public QObject
{
public:
    ShowWatcher(FirstSight &sight, bool stopTimer)
        : m_sight(sight)
        , m_stopTimer(stopTimer)
    {
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A filter on the application sees events for every object, so the box is picked out by
        // its object name, and only its first Show is recorded.
        if (event->type() == QEvent::Show && !m_sight.seen
            && object->objectName() == QLatin1String("frmAbout")) {
            auto *dialog = qobject_cast<QDialog *>(object);
            auto *timer = dialog->findChild<QTimer *>(QStringLiteral("Timer1"));
            auto *text1 = dialog->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
            m_sight.seen = true;
            // Read from the frmAbout instance rather than the widget, so the test gets the exact
            // twips value and not a rounded pixel position.
            m_sight.top = frmAbout::instance().textTop();
            m_sight.text1Y = text1->y();
            m_sight.timerActive = timer->isActive();
            m_sight.timerInterval = timer->interval();
            m_sight.text1Text = text1->toPlainText();
            // Stopping here, before the modal loop runs, means no real tick can fire before the
            // test starts calling Timer1_Timer itself.
            if (m_stopTimer)
                timer->stop();
        }
        // Returning false lets the Show event reach the box as usual.
        return false;
    }

private:
    FirstSight &m_sight;
    bool m_stopTimer;
};

// Shows the about box modally and runs `body` inside its modal loop. With
// `stopTimer` the real timer is stopped at once, so the test drives the ticks.
FirstSight showAbout(QWidget *owner, bool stopTimer, std::function<void(QDialog *)> body)
{
    FirstSight sight;
    ShowWatcher watcher(sight, stopTimer);
    // The filter goes on the application because the dialog is created inside showModal and does
    // not yet exist for a filter to be installed on it.
    qApp->installEventFilter(&watcher);
    {
        // The body is handed over before showModal, which does not return while the box is open,
        // so each body must close the box itself.
        auto user = TestSupport::whenModalShown<QDialog>(std::move(body));
        frmAbout::instance().showModal(owner);
    }
    // The watcher lives on this stack frame, so it has to come off the application before the
    // function returns and destroys it.
    qApp->removeEventFilter(&watcher);
    return sight;
}

template<typename T> T *child(QDialog *dialog, const char *name)
{
    // Returns null when no child of that type has that name.
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

// Records every message box and shell request, answering as scripted.
class PlatformRecorder
{
public:
    // Every shell request is recorded and answered with shellResult, whatever it asks for.
    explicit PlatformRecorder(int answer = Platform::AnswerNo, std::int32_t shellResult = 42)
        : m_shellSeam(Platform::setShellExecuteHandler,
            [this, shellResult](const Platform::ShellExecuteCall &call) {
                shells.push_back(call);
                return shellResult;
            })
    {
        m_boxes.answerUnscriptedBoxesWith(answer);
    }

    const std::vector<Platform::MessageBoxCall> &boxes() const { return m_boxes.calls(); }
    // Filled by the shell seam in the order the requests are made.
    std::vector<Platform::ShellExecuteCall> shells;

private:
    ScriptedMessageBoxes m_boxes;
    // Members are destroyed in reverse order, so this seam is handed back before m_boxes goes.
    SeamGuard<Platform::ShellExecuteHandler> m_shellSeam;
};

// The real timer runs in this test; the body only waits for the first movement and then closes the
// box.
TEST(AboutScroll, LoadingStartsAt2000AndTheTimerScrollsEvery50Milliseconds)
{
    float movedTo = 0;
    const FirstSight sight = showAbout(nullptr, false, [&](QDialog *dialog) {
        // qWaitFor processes events while it waits, so real Timer1 ticks can fire in the meantime.
        EXPECT_TRUE(QTest::qWaitFor([] { return frmAbout::instance().textTop() < 2000.0f; }))
            << "the timer never moved the credits";
        movedTo = frmAbout::instance().textTop();
        child<QPushButton>(dialog, "cmd_tutup")->click();
    });
    ASSERT_TRUE(sight.seen);
    EXPECT_EQ(sight.top, 2000.0f);
    EXPECT_EQ(sight.text1Y, 133); // 2000 twips at 15 a pixel
    EXPECT_TRUE(sight.timerActive);
    EXPECT_EQ(sight.timerInterval, 50);
    // Real ticks move the credits by whole steps of 20 twips.
    EXPECT_EQ(std::fmod(2000.0f - movedTo, 20.0f), 0.0f);
}

// The timer is stopped at once and 1600 ticks are run by hand, which is enough to cover four
// restarts.
TEST(AboutScroll, PassesRestartStrictlyBelowMinus5800AtTop2090)
{
    struct Expected
    {
        int tick;
        float top;
        int pixelY; // at 96 dots per inch, 15 twips a pixel
    };
    // The first pass runs 391 ticks from 2000, every later one 395 from 2090.
    const Expected table[] = {
        {1, 1980.0f, 132},
        {389, -5780.0f, -385},
        {390, -5800.0f, -387},
        {391, 2090.0f, 139},
        {392, 2070.0f, 138},
        {785, -5790.0f, -386},
        {786, 2090.0f, 139},
        {1180, -5790.0f, -386},
        {1181, 2090.0f, 139},
        {1576, 2090.0f, 139},
    };
    // Each restart is the first tick of a new pass: 391, then 391 + 395 = 786, 1181 and 1576.
    const std::vector<int> expectedRestarts {391, 786, 1181, 1576};

    // The pixelY column assumes 15 twips a pixel, which holds only at 96 dots per inch.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    showAbout(nullptr, true, [&](QDialog *dialog) {
        frmAbout &about = frmAbout::instance();
        auto *text1 = child<QPlainTextEdit>(dialog, "Text1");
        std::vector<int> restarts;
        const Expected *next = std::begin(table);
        float previous = about.textTop();
        // From 2000, tick 390 reaches 2000 - 20 × 390 = -5800, which is not below -5800, so the
        // restart comes one tick later. From 2090, the 394th tick of a pass reaches -5790 and the
        // next tick restarts.
        for (int tick = 1; tick <= 1600; ++tick) {
            about.Timer1_Timer();
            const float top = about.textTop();
            // A restart is the only step that raises the top, so a rise marks one.
            if (top > previous)
                restarts.push_back(tick);
            previous = top;
            // The widget shows the exact top to the nearest whole pixel.
            ASSERT_LE(std::abs(text1->y() * 15.0f - top), 7.5f) << "tick " << tick;
            // The table is sorted by tick, so a single pointer walks it in step with the loop.
            if (next != std::end(table) && next->tick == tick) {
                // The comparison can be exact because steps of 20 from these starting points stay
                // whole numbers, which a float holds exactly.
                EXPECT_EQ(top, next->top) << "tick " << tick;
                EXPECT_EQ(text1->y(), next->pixelY) << "tick " << tick;
                ++next;
            }
        }
        EXPECT_EQ(restarts, expectedRestarts);
        child<QPushButton>(dialog, "cmd_tutup")->click();
    });
}

TEST(AboutLifecycle, ShowingAgainAfterClosingMidPassStartsAt2000WithTheStoredText)
{
    QPointer<QDialog> firstWindow;
    showAbout(nullptr, true, [&](QDialog *dialog) {
        firstWindow = dialog;
        // 150 ticks leaves the credits in the middle of the first pass, so the close interrupts a
        // scroll.
        for (int tick = 0; tick < 150; ++tick)
            frmAbout::instance().Timer1_Timer();
        // Editing the shown text checks that the next showing loads the stored credits and not
        // what the last window held.
        child<QPlainTextEdit>(dialog, "Text1")->setPlainText(QStringLiteral("changed"));
        child<QPushButton>(dialog, "cmd_tutup")->click();
    });
    // QPointer becomes null once the dialog has been deleted.
    EXPECT_TRUE(firstWindow.isNull()) << "closing must destroy the window";
    EXPECT_EQ(frmAbout::instance().window(), nullptr);

    const FirstSight again = showAbout(
        nullptr, true, [&](QDialog *dialog) { child<QPushButton>(dialog, "cmd_tutup")->click(); });
    ASSERT_TRUE(again.seen);
    EXPECT_EQ(again.top, 2000.0f);
    EXPECT_EQ(again.text1Y, 133);
    EXPECT_TRUE(again.timerActive);
    // The plain-text editor returns its lines joined by LF, so the CR LF pairs of the stored text
    // are converted before the comparison.
    EXPECT_EQ(again.text1Text.toStdString(),
        QString::fromLatin1(ExpectedCredits)
            .replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .toStdString());
}

// None of the three close routes may ask a question, and each must destroy both the window and its
// timer and leave the instance without a window.
TEST(AboutLifecycle, EveryCloseRequestUnloadsAtOnceWithoutAQuestion)
{
    struct Case
    {
        const char *how;
        std::function<void(QDialog *)> close;
    };
    // A real mouse click, closing the native window as the window frame would, and the Alt+C
    // mnemonic from the &Close caption.
    const Case cases[] = {
        {"the Close button",
            [](QDialog *dialog) {
                QTest::mouseClick(child<QPushButton>(dialog, "cmd_tutup"), Qt::LeftButton);
            }},
        {"the window frame", [](QDialog *dialog) { dialog->windowHandle()->close(); }},
        {"Alt+C",
            [](QDialog *dialog) {
                // Keyboard shortcuts reach only the active window, so the box is activated and
                // waited for first.
                dialog->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
                // The test waits for the box to hide rather than checking at once, in case the
                // close is processed later.
                EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }))
                    << "Alt+C left the box open";
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Any question would be recorded and answered No, so an empty record shows that none was
        // asked.
        PlatformRecorder recorder(Platform::AnswerNo);
        QPointer<QDialog> window;
        QPointer<QTimer> timer;
        // The real timer keeps running here, so closing also has to deal with a live timer.
        const FirstSight sight = showAbout(nullptr, false, [&](QDialog *dialog) {
            window = dialog;
            timer = child<QTimer>(dialog, "Timer1");
            c.close(dialog);
        });
        ASSERT_TRUE(sight.seen);
        EXPECT_TRUE(recorder.boxes().empty());
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(timer.isNull()) << "the timer goes with the window";
        EXPECT_EQ(frmAbout::instance().window(), nullptr);
    }
}

// As with any push button, Enter presses the focused one; neither is the
// window's default button that Enter presses wherever the focus is, and
// Escape does not close the box.
TEST(AboutLifecycle, NeitherButtonIsTheDefaultOrTheCancelButton)
{
    PlatformRecorder recorder(Platform::AnswerNo);
    showAbout(nullptr, true, [&](QDialog *dialog) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto *visitMe = child<QPushButton>(dialog, "cmdVisitMe");
        auto *close = child<QPushButton>(dialog, "cmd_tutup");

        // A QDialog normally rejects on Escape; this box must stay open, which is checked after a
        // short wait.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_TRUE(dialog->isVisible()) << "Escape closed the box";

        visitMe->setFocus();
        EXPECT_FALSE(close->isDefault());
        QTest::keyClick(visitMe, Qt::Key_Return);
        // The recorder answers No, so the question is asked but nothing is opened.
        EXPECT_EQ(recorder.boxes().size(), 1u) << "Enter must press the focused button";

        close->setFocus();
        EXPECT_FALSE(visitMe->isDefault()) << "Visit Me acts as the default button";
        // The keypad Enter is sent straight to the focused Close button.
        QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }))
            << "Enter on the focused Close button left the box open";
        // Closing asks nothing, so the count stays at the one question from Visit Me.
        EXPECT_EQ(recorder.boxes().size(), 1u);
    });
}

TEST(AboutVisitMe, AsksFirstAndOnYesOpensTheMakersPageOnceWithTheBoxAsOwner)
{
    struct Case
    {
        const char *answer;
        int code;
        std::size_t opened;
    };
    // Only Yes leads to a shell request; No leads to none.
    const Case cases[] = {{"No", Platform::AnswerNo, 0}, {"Yes", Platform::AnswerYes, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // The shell reports failure: the box must not care.
        PlatformRecorder recorder(c.code, 31);
        showAbout(nullptr, false, [&](QDialog *dialog) {
            QTest::mouseClick(child<QPushButton>(dialog, "cmdVisitMe"), Qt::LeftButton);

            // Exactly one question is asked whatever the answer, and its owner is the box itself.
            ASSERT_EQ(recorder.boxes().size(), 1u);
            EXPECT_EQ(recorder.boxes()[0].prompt, "You want visiting our site ?");
            EXPECT_EQ(recorder.boxes()[0].title, "Confirmation");
            EXPECT_EQ(recorder.boxes()[0].style, 36);
            EXPECT_EQ(recorder.boxes()[0].owner, dialog);

            ASSERT_EQ(recorder.shells.size(), c.opened);
            if (c.opened) {
                const Platform::ShellExecuteCall &call = recorder.shells[0];
                // The owner handle passed to the shell maps back to this dialog through
                // WindowHandles.
                EXPECT_EQ(call.owner, Platform::WindowHandles::handleOf(dialog));
                EXPECT_EQ(Platform::WindowHandles::widgetOf(call.owner), dialog);
                EXPECT_EQ(call.operation, "open");
                EXPECT_EQ(call.file, "https://veridane.example.org/");
                EXPECT_EQ(call.parameters, "");
                EXPECT_EQ(call.directory, "");
                EXPECT_EQ(call.showCommand, 1);
            }
            // The box stays open and the credits keep scrolling.
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(frmAbout::instance().window(), dialog);
            const float top = frmAbout::instance().textTop();
            // The real timer runs in this test, so a change in the top shows that it still ticks
            // after the question.
            EXPECT_TRUE(QTest::qWaitFor([top] { return frmAbout::instance().textTop() != top; }))
                << "the credits stopped scrolling";
            child<QPushButton>(dialog, "cmd_tutup")->click();
        });
    }
}

TEST(AboutVisitMe, ARunTimeErrorOnTheWayEndsTheClickAndTheBoxGoesOn)
{
    // The box has no error handling of its own: the error ends the click
    // without a message; the box stays open and keeps scrolling.
    const struct
    {
        const char *step;
        bool boxRaises;
    } cases[] = {{"the question", true}, {"the shell", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        const SeamGuard boxes(
            Platform::setMessageBoxHandler, [&c](const Platform::MessageBoxCall &) -> int {
                if (c.boxRaises)
                    Runtime::raiseError(Runtime::FileNotFound);
                return Platform::AnswerYes;
            });
        const SeamGuard shell(Platform::setShellExecuteHandler,
            [](const Platform::ShellExecuteCall &) -> std::int32_t {
                Runtime::raiseError(Runtime::FileNotFound);
            });
        showAbout(nullptr, false, [&](QDialog *dialog) {
            // EXPECT_NO_THROW checks that the error does not escape the button's click.
            EXPECT_NO_THROW(child<QPushButton>(dialog, "cmdVisitMe")->click());
            EXPECT_TRUE(dialog->isVisible());
            const float top = frmAbout::instance().textTop();
            EXPECT_TRUE(QTest::qWaitFor([top] { return frmAbout::instance().textTop() != top; }))
                << "the credits stopped scrolling";
            child<QPushButton>(dialog, "cmd_tutup")->click();
        });
    }
}

TEST(AboutVisitMe, AltVAsksTheSameQuestion)
{
    PlatformRecorder recorder(Platform::AnswerNo);
    showAbout(nullptr, true, [&](QDialog *dialog) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Alt with V triggers the mnemonic of the &Visit Me caption.
        QTest::keyClick(dialog, Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.boxes().size() == 1u; }))
            << recorder.boxes().size() << " boxes after Alt+V";
        ASSERT_EQ(recorder.boxes().size(), 1u);
        EXPECT_EQ(recorder.boxes()[0].prompt, "You want visiting our site ?");
        // The question was answered No, so no shell request follows.
        EXPECT_TRUE(recorder.shells.empty());
        child<QPushButton>(dialog, "cmd_tutup")->click();
    });
}

TEST(AboutModality, TheOwnerTakesNoClicksWhileTheBoxIsShown)
{
    QWidget owner;
    owner.resize(200, 100);
    QPushButton ownerButton(QStringLiteral("Owner"), &owner);
    ownerButton.setGeometry(10, 10, 100, 30);
    int clicks = 0;
    QObject::connect(&ownerButton, &QPushButton::clicked, [&] { ++clicks; });
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    // Clicks go in through the owner's window, as the platform delivers them.
    const auto clickOwner = [&] {
        QTest::mouseClick(
            owner.windowHandle(), Qt::LeftButton, {}, ownerButton.geometry().center());
    };
    clickOwner();
    ASSERT_EQ(clicks, 1) << "the owner must take clicks before the box is shown";

    showAbout(&owner, true, [&](QDialog *dialog) {
        // The box is the active modal widget, and that is what keeps input away from the owner.
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        clickOwner();
        // The short wait gives any click that was delivered a chance to be handled before the
        // count is checked.
        QTest::qWait(50);
        EXPECT_EQ(clicks, 1);
        child<QPushButton>(dialog, "cmd_tutup")->click();
    });

    clickOwner();
    // Once the box has closed, the owner takes clicks again.
    EXPECT_EQ(clicks, 2);
}

TEST(AboutCredits, TheStoredTextByteForByte)
{
    // The comparison is byte for byte, so the CR LF line ends are part of what is checked.
    EXPECT_EQ(frmAbout::creditsText(), ExpectedCredits);
    EXPECT_STREQ(frmAbout::SiteAddress, "https://veridane.example.org/");
}

TEST(AboutCredits, EveryLineShowsWholeOnALineOfItsOwn)
{
    showAbout(nullptr, true, [&](QDialog *dialog) {
        auto *text1 = child<QPlainTextEdit>(dialog, "Text1");
        auto *picture1 = child<QFrame>(dialog, "Picture1");
        const QStringList expected
            = QString::fromLatin1(ExpectedCredits).split(QLatin1String("\r\n"));
        QTextDocument *document = text1->document();
        // Twenty lines and the empty one after the last CR LF.
        ASSERT_EQ(document->blockCount(), 21);
        ASSERT_EQ(expected.size(), 21);

        // The usable width is the viewport's inside less one document margin on each side, each
        // margin rounded up so a fractional margin never adds width.
        const int usable = picture1->contentsRect().width()
            - 2 * static_cast<int>(std::ceil(document->documentMargin()));
        const QFontMetrics metrics(text1->font());
        // The height starts with the top and bottom document margins, then adds each block's
        // laid-out height.
        qreal height = 2 * document->documentMargin();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const int index = block.blockNumber();
            EXPECT_EQ(block.text(), expected[index]) << "line " << index + 1;
            // One layout line per block means no credit line wraps.
            EXPECT_EQ(block.layout()->lineCount(), 1) << "line " << index + 1 << " wraps";
            EXPECT_LE(metrics.horizontalAdvance(block.text()), usable)
                << "line " << index + 1 << " is clipped";
            height += document->documentLayout()->blockBoundingRect(block).height();
        }
        // The summed height must fit in Text1's viewport, so no line is cut off at the bottom.
        EXPECT_LE(height, text1->viewport()->height()) << "the credits outgrow their box";
        child<QPushButton>(dialog, "cmd_tutup")->click();
    });
}

// Run at 100% here and at 125, 150 and 200% by ctest entries of their own.
TEST(AboutLayout, FlatBorderOfTheViewportIsOneDevicePixelOnEverySideAtAnyScale)
{
    // BorderWidths measures the grabbed image in device pixels, so at every scale the line must
    // stay exactly one device pixel thick.
    showAbout(nullptr, true, [&](QDialog *dialog) {
        SCOPED_TRACE("device pixel ratio " + std::to_string(dialog->devicePixelRatioF()));
        auto *picture1 = child<QFrame>(dialog, "Picture1");
        // The credits start low in the viewport; the middle row crosses its
        // white background only.
        EXPECT_EQ(BorderWidths::of(picture1, picture1->palette().color(QPalette::WindowText)),
            (BorderWidths {1, 1, 1, 1}));
        child<QPushButton>(dialog, "cmd_tutup")->click();
    });
}

TEST(AboutLayout, ControlsStandWhereTheTwipsPutThem)
{
    // The offscreen screen has the reference resolution: 15 twips a pixel.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    showAbout(nullptr, true, [&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About Veridane"));
        EXPECT_EQ(dialog->size(), QSize(313, 217));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the layout is fixed";
        EXPECT_FALSE(dialog->windowIcon().isNull());
        // QIcon has no equality operator, so the icons are compared by their available sizes.
        EXPECT_EQ(dialog->windowIcon().availableSizes(),
            ApplicationResources::applicationIcon().availableSizes());
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        // The form's background is the palette's Base colour rather than its Window colour.
        EXPECT_EQ(dialog->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Base));

        auto *picture1 = child<QFrame>(dialog, "Picture1");
        auto *text1 = child<QPlainTextEdit>(dialog, "Text1");
        EXPECT_EQ(picture1->parentWidget(), dialog);
        EXPECT_EQ(picture1->geometry(), QRect(16, 16, 281, 161));
        EXPECT_EQ(picture1->frameShape(), QFrame::Box);
        EXPECT_EQ(picture1->frameShadow(), QFrame::Plain);
        EXPECT_EQ(picture1->lineWidth(), 1);
        EXPECT_EQ(picture1->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Base));

        // Text1 sits in the viewport's client area, which clips it.
        QWidget *client = text1->parentWidget();
        EXPECT_EQ(client->parentWidget(), picture1);
        // The client fills exactly the frame's contents rectangle, inside the one-pixel line.
        EXPECT_EQ(client->geometry(), picture1->contentsRect());
        // A y of 133 is the starting top of 2000 twips at 15 twips a pixel; Text1 is far taller
        // than the client that clips it, which leaves room for the credits to scroll through.
        EXPECT_EQ(text1->geometry(), QRect(0, 133, 281, 433));
        EXPECT_EQ(text1->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(text1->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(text1->font().pointSizeF(), 9.0);
        EXPECT_EQ(text1->font().weight(), QFont::Bold);
        EXPECT_FALSE(text1->font().italic());
        EXPECT_FALSE(text1->font().underline());
        EXPECT_EQ(text1->palette().color(QPalette::Text), QColor(0, 0, 255));
        EXPECT_EQ(text1->palette().color(QPalette::Base), QColor(255, 255, 255));

        struct ButtonCase
        {
            const char *name;
            const char *caption;
            const char *tip;
            QRect rect;
        };
        const ButtonCase buttons[] = {
            {"cmdVisitMe", "&Visit Me", "Visit Our Site", QRect(16, 184, 113, 25)},
            {"cmd_tutup", "&Close", "Close", QRect(184, 184, 113, 25)},
        };
        const QCursor hand = ApplicationResources::handCursor();
        for (const ButtonCase &b : buttons) {
            SCOPED_TRACE(b.name);
            auto *button = child<QPushButton>(dialog, b.name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->parentWidget(), dialog);
            EXPECT_EQ(button->text(), QString::fromLatin1(b.caption));
            EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.tip));
            EXPECT_EQ(button->geometry(), b.rect);
            EXPECT_EQ(button->font().family(), QStringLiteral("MS Sans Serif"));
            EXPECT_EQ(button->font().pointSizeF(), 8.25);
            EXPECT_EQ(button->font().weight(), QFont::Bold);
            // The hand cursor is a bitmap, so its shape alone cannot tell it apart; its pixmap and
            // hot spot are compared too.
            ASSERT_EQ(hand.shape(), Qt::BitmapCursor);
            EXPECT_EQ(button->cursor().shape(), hand.shape());
            EXPECT_EQ(button->cursor().pixmap().toImage(), hand.pixmap().toImage());
            EXPECT_EQ(button->cursor().hotSpot(), hand.hotSpot());
            const QFontMetrics metrics(button->font());
            // The mnemonic ampersand is not drawn, so it is removed before the caption is
            // measured.
            EXPECT_LT(metrics.horizontalAdvance(button->text().remove(QLatin1Char('&'))),
                button->width() - 8)
                << "caption clipped";
            EXPECT_LT(metrics.height(), button->height() - 4) << "caption clipped";
        }

        // The Tab key visits the buttons in tab-index order and nothing else.
        auto *visitMe = child<QPushButton>(dialog, "cmdVisitMe");
        auto *close = child<QPushButton>(dialog, "cmd_tutup");
        std::vector<QWidget *> stops;
        QWidget *w = visitMe;
        // nextInFocusChain comes back round to the start, so the loop visits each widget in the
        // chain once and keeps those that accept Tab focus.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                stops.push_back(w);
            w = w->nextInFocusChain();
        } while (w != visitMe);
        EXPECT_EQ(stops, (std::vector<QWidget *> {visitMe, close}));
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // When the box is activated, focus goes to its first tab stop, Visit Me.
        EXPECT_EQ(QApplication::focusWidget(), visitMe);

        child<QPushButton>(dialog, "cmd_tutup")->click();
    });
}

} // namespace
