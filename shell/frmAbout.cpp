#include "frmAbout.h"

#include "EventHandlers.h"
#include "FlatBox.h"
#include "Twips.h"
#include "WindowFonts.h"

#include "ApplicationResources.h"
#include "MessageBox.h"
#include "ShellExecute.h"
#include "WindowHandles.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>
#include <QTimer>

namespace {

// The stored layout, in twips within each control's container.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

constexpr int FormWidth = 4695;
constexpr int FormHeight = 3255;
constexpr TwipsRect Picture1Rect {240, 240, 4215, 2415};
constexpr TwipsRect Text1Rect {0, 2400, 4215, 6500};
constexpr TwipsRect VisitMeRect {240, 2760, 1695, 375};
constexpr TwipsRect CloseRect {2760, 2760, 1695, 375};

// The scroll: where each loading puts the credits, how far a tick moves them,
// and where a pass that has left the viewport starts again.
constexpr float StartTop = 2000.0f;
constexpr float ScrollStep = 20.0f;
constexpr float RestartBelow = -5800.0f;
constexpr float RestartTop = 2090.0f;
constexpr int TickMilliseconds = 50;

std::string buildCreditsText()
{
    const char *const lines[] = {
        "Veridane 3.0",
        "Copyright (c) Veridane Project",
        "--------------------------------------------",
        "",
        "Programmer :",
        "Veridane Project",
        "",
        "Designer :",
        "Veridane Project",
        "",
        "Website :",
        frmAbout::SiteAddress,
        "",
        "Thanks to :",
        "Everyone who reported a bug",
        "",
        "License :",
        "MIT License",
        "Free to use, copy and change.",
        "(veridane@example.org)",
    };
    std::string text;
    for (const char *line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The about box's own window: any close request unloads it at once, and it
// has no cancel button, so Escape does not close it either.
class AboutWindow : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The timer belongs to the loaded box; no tick may follow the unload.
        EventHandlers::run([this] {
            if (auto *timer = findChild<QTimer *>(QStringLiteral("Timer1")))
                timer->stop();
        });
        QDialog::closeEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            QWidget::keyPressEvent(event);
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace

frmAbout &frmAbout::instance()
{
    static frmAbout about;
    return about;
}

const std::string &frmAbout::creditsText()
{
    static const std::string text = buildCreditsText();
    return text;
}

void frmAbout::showModal(QWidget *owner)
{
    if (m_window)
        return;
    load(owner);
    m_window->exec();
    // The owner may have taken the window with it; QPointer knows.
    delete m_window.data();
}

int frmAbout::pixelsX(double twips) const
{
    return Twips::toPixels(twips, m_dotsPerInchX);
}

int frmAbout::pixelsY(double twips) const
{
    return Twips::toPixels(twips, m_dotsPerInchY);
}

void frmAbout::load(QWidget *owner)
{
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        m_dotsPerInchX = screen->logicalDotsPerInchX();
        m_dotsPerInchY = screen->logicalDotsPerInchY();
    }
    const auto place = [this](QWidget *widget, const TwipsRect &rect) {
        widget->setGeometry(
            pixelsX(rect.left), pixelsY(rect.top), pixelsX(rect.width), pixelsY(rect.height));
    };

    auto *window = new AboutWindow(owner);
    window->setObjectName(QStringLiteral("frmAbout"));
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowTitle(QStringLiteral("About Veridane"));
    window->setWindowIcon(ApplicationResources::applicationIcon());
    window->setFixedSize(pixelsX(FormWidth), pixelsY(FormHeight));
    // The box and its viewport take the user's window-background colour,
    // the one text boxes are drawn on, not the dialog face colour.
    QPalette windowPalette = window->palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Base));
    window->setPalette(windowPalette);
    window->setAutoFillBackground(true);

    auto *picture1 = new FlatBox(window);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAutoFillBackground(true);
    place(picture1, Picture1Rect);
    // The credits are placed in the client area inside the border line, and
    // clipped to it.
    auto *viewport = new QWidget(picture1);
    viewport->setObjectName(QStringLiteral("Picture1Client"));
    viewport->setGeometry(picture1->contentsRect());

    auto *text1 = new QPlainTextEdit(viewport);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setFrameShape(QFrame::NoFrame);
    text1->setReadOnly(true);
    text1->setTextInteractionFlags(Qt::NoTextInteraction);
    text1->setFocusPolicy(Qt::NoFocus);
    text1->setContextMenuPolicy(Qt::NoContextMenu);
    text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1->setFont(WindowFonts::creditsFont());
    QPalette textPalette = text1->palette();
    textPalette.setColor(QPalette::Base, QColor(255, 255, 255));
    textPalette.setColor(QPalette::Text, QColor(0, 0, 255));
    text1->setPalette(textPalette);
    text1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    text1->setPlainText(QString::fromLocal8Bit(creditsText().c_str()));
    place(text1, Text1Rect);

    const auto makeButton
        = [&](const char *name, const char *caption, const char *tip, const TwipsRect &rect) {
              auto *button = new QPushButton(QString::fromLatin1(caption), window);
              button->setObjectName(QString::fromLatin1(name));
              button->setFont(WindowFonts::buttonFont());
              button->setToolTip(QString::fromLatin1(tip));
              button->setCursor(ApplicationResources::handCursor());
              // Enter presses the focused button, as with any push button,
              // but neither is the default that Enter presses from anywhere.
              button->setAutoDefault(true);
              button->setDefault(false);
              place(button, rect);
              return button;
          };
    QPushButton *visitMe = makeButton("cmdVisitMe", "&Visit Me", "Visit Our Site", VisitMeRect);
    QPushButton *close = makeButton("cmd_tutup", "&Close", "Close", CloseRect);
    QObject::connect(visitMe, &QPushButton::clicked, window, [this] { cmdVisitMe_Click(); });
    QObject::connect(close, &QPushButton::clicked, window, [this] { cmd_tutup_Click(); });

    QWidget::setTabOrder(picture1, text1);
    QWidget::setTabOrder(text1, visitMe);
    QWidget::setTabOrder(visitMe, close);

    // Stored with no interval: it starts ticking only when loading sets one.
    auto *timer1 = new QTimer(window);
    timer1->setObjectName(QStringLiteral("Timer1"));
    timer1->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer1, &QTimer::timeout, window, [this] { Timer1_Timer(); });

    if (screen) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }

    m_window = window;
    m_text1 = text1;
    m_timer1 = timer1;
    m_textTop = static_cast<float>(Text1Rect.top);
    Form_Load();
}

void frmAbout::setTextTop(float top)
{
    m_textTop = top;
    if (m_text1)
        m_text1->move(m_text1->x(), pixelsY(top));
}

// The about box's handlers have no error handling of their own: a run-time
// error ends the handler without a message, and the box stays as it was.

void frmAbout::Form_Load()
{
    EventHandlers::run([this] {
        if (!m_window)
            return;
        setTextTop(StartTop);
        m_timer1->setInterval(TickMilliseconds);
        m_timer1->start();
    });
}

void frmAbout::Timer1_Timer()
{
    EventHandlers::run([this] {
        if (!m_window)
            return;
        const float newTop = m_textTop - ScrollStep;
        setTextTop(newTop);
        if (newTop < RestartBelow)
            setTextTop(RestartTop);
    });
}

void frmAbout::cmdVisitMe_Click()
{
    EventHandlers::run([this] {
        if (!m_window)
            return;
        const int answer = Platform::MsgBox("You want visiting our site ?",
            Platform::StyleYesNo | Platform::StyleQuestion, "Confirmation", m_window);
        if (answer != Platform::AnswerYes || !m_window)
            return;
        // Whether the desktop could open the page is not the about box's
        // concern.
        static_cast<void>(Platform::ShellExecuteA(Platform::WindowHandles::handleOf(m_window),
            "open", SiteAddress, std::string(), std::string(), Platform::ShowNormal));
    });
}

void frmAbout::cmd_tutup_Click()
{
    EventHandlers::run([this] {
        if (m_window)
            m_window->close();
    });
}
