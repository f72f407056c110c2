#include "frmCRC32.h"

#include "ElidedLabel.h"
#include "EventHandlers.h"
#include "FlatFrame.h"
#include "FlatTextBox.h"
#include "ResultTexts.h"
#include "Twips.h"
#include "WindowFonts.h"
#include "frmAbout.h"
#include "modvista.h"

#include "ApplicationResources.h"
#include "FileTable.h"
#include "KumpulanFungsi.h"
#include "MessageBox.h"
#include "RuntimeError.h"
#include "TruthValue.h"
#include "WindowHandles.h"
#include "cCommonDialog.h"
#include "clsCRC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <string>

namespace {

// The same font with every property set on it rather than inherited, so that
// a control inside a frame keeps it instead of taking the frame's.
QFont pinned(const QFont &inherited)
{
    QFont font = inherited;
    font.setFamily(inherited.family());
    if (inherited.pointSizeF() > 0)
        font.setPointSizeF(inherited.pointSizeF());
    else
        font.setPixelSize(inherited.pixelSize());
    font.setWeight(inherited.weight());
    font.setItalic(inherited.italic());
    font.setUnderline(inherited.underline());
    font.setStrikeOut(inherited.strikeOut());
    return font;
}

// The text of a path or of an identification result, as the system hands
// them over: bytes in the local encoding.
QString fromNative(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Black text on a transparent background: the frame shows through.
void makeBlackOnTransparent(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
}

void makeWhiteBackground(FlatTextBox *box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
}

} // namespace

frmCRC32::frmCRC32(QWidget *parent)
    : QWidget(initializeBeforeWindow(parent))
{
    setObjectName(QStringLiteral("frmCRC32"));
    if (const QScreen *display = screen()) {
        m_dotsPerInchX = display->logicalDotsPerInchX();
        m_dotsPerInchY = display->logicalDotsPerInchY();
    }

    setWindowTitle(QStringLiteral("Veridane 3.0"));
    setWindowIcon(ApplicationResources::applicationIcon());
    // A fixed layout: the window keeps its size and offers no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(ClientWidthTwips, m_dotsPerInchX),
        Twips::toPixels(ClientHeightTwips, m_dotsPerInchY));

    applySchemeColours();
    setAutoFillBackground(true);

    createControls();
    centreOnScreen();
    txtFileName->setFocus(Qt::OtherFocusReason);
}

frmCRC32::~frmCRC32() = default;

void frmCRC32::applySchemeColours()
{
    // Window background and window text: the colours of the user's scheme for
    // a window's content, not for dialog faces.
    const QPalette scheme = QApplication::palette(this);
    const QColor background = scheme.color(QPalette::Base);
    const QColor text = scheme.color(QPalette::Text);
    if (palette().color(QPalette::Window) == background
        && palette().color(QPalette::WindowText) == text)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    setPalette(colours);
}

void frmCRC32::changeEvent(QEvent *event)
{
    // The two colours are set on the window, so they follow a change of the
    // user's scheme only when taken again.
    if (event->type() == QEvent::PaletteChange)
        EventHandlers::run([this] { applySchemeColours(); });
    QWidget::changeEvent(event);
}

void frmCRC32::centreOnScreen()
{
    const QScreen *display = screen();
    if (!display)
        return;
    // The whole window, frame included, once the frame's size is known.
    const QSize outer = frameGeometry().size().expandedTo(size());
    const QRect available = display->availableGeometry();
    move(available.x() + (available.width() - outer.width()) / 2,
        available.y() + (available.height() - outer.height()) / 2);
}

void frmCRC32::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the frame's first showing knows how large the frame is.
    if (!m_shownOnce && !event->spontaneous()) {
        m_shownOnce = true;
        EventHandlers::run([this] { centreOnScreen(); });
    }
}

QWidget *frmCRC32::initializeBeforeWindow(QWidget *parent)
{
    Form_Initialize();
    return parent;
}

void frmCRC32::Form_Initialize()
{
    (void)modvista::InitVisualStyles();
}

void frmCRC32::setTwipsGeometry(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(Twips::toPixels(left, top, width, height, m_dotsPerInchX, m_dotsPerInchY));
}

void frmCRC32::createControls()
{
    const QCursor hand = ApplicationResources::handCursor();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ApplicationResources::applicationIcon().pixmap(QSize(32, 32)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setToolTip(QStringLiteral("Veridane (Mod)"));
    Image1->installEventFilter(this);
    setTwipsGeometry(Image1, 240, 120, 480, 480);

    Label4 = new QLabel(QStringLiteral("Veridane 3.0"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(WindowFonts::titleFont());
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label4->setAutoFillBackground(true);
    setTwipsGeometry(Label4, 840, 240, 3855, 375);

    txtFileName = new FlatTextBox(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setFont(WindowFonts::pathFont());
    txtFileName->setAccessibleName(QStringLiteral("File path"));
    makeWhiteBackground(txtFileName);
    setTwipsGeometry(txtFileName, 240, 720, 3375, 375);

    const auto makeButton = [&](const QString &text, const QString &name, const QString &tip) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setFont(WindowFonts::buttonFont());
        button->setToolTip(tip);
        button->setCursor(hand);
        // Enter (Return or keypad Enter) presses the focused button, as with
        // any push button; none is the default or cancel button, so Enter and
        // Escape elsewhere belong to the focused control alone. In a window
        // that is not a dialog, auto-default does nothing beyond that.
        button->setAutoDefault(true);
        button->setDefault(false);
        return button;
    };
    Command1 = makeButton(
        QStringLiteral("&Browse..."), QStringLiteral("Command1"), QStringLiteral("Browse File"));
    setTwipsGeometry(Command1, 3720, 720, 975, 375);

    Frame1 = new FlatFrame(QStringLiteral("File Information"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(WindowFonts::frameFont());
    Frame1->setFocusPolicy(Qt::NoFocus);
    setTwipsGeometry(Frame1, 240, 1200, 4455, 1815);

    Frame2 = new FlatFrame(QStringLiteral("Checksum CRC32"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(WindowFonts::frameFont());
    Frame2->setFocusPolicy(Qt::NoFocus);
    setTwipsGeometry(Frame2, 240, 3120, 4455, 975);

    Command2 = makeButton(
        QStringLiteral("&About"), QStringLiteral("Command2"), QStringLiteral("About Veridane"));
    setTwipsGeometry(Command2, 240, 4320, 1815, 375);

    cmdTutup
        = makeButton(QStringLiteral("&Exit"), QStringLiteral("cmdTutup"), QStringLiteral("Exit"));
    setTwipsGeometry(cmdTutup, 2880, 4320, 1815, 375);

    lblChecksum2 = new FlatTextBox(Frame2);
    lblChecksum2->setObjectName(QStringLiteral("lblChecksum2"));
    lblChecksum2->setFont(WindowFonts::largeChecksumFont());
    lblChecksum2->setAccessibleName(QStringLiteral("CRC32 checksum"));
    makeWhiteBackground(lblChecksum2);
    setTwipsGeometry(lblChecksum2, 1320, 360, 1815, 375);

    // The rows of Frame1: caption, ":" and value, every label 255 twips high.
    lblUkuran = new QLabel(Frame1);
    lblChecksum = new QLabel(Frame1);
    lblType = new ElidedLabel(Frame1);
    lblCompiler = new QLabel(Frame1);
    lblPacker = new QLabel(Frame1);
    struct Row
    {
        QLabel *&caption;
        const char *captionName;
        const char *captionText;
        QLabel *value;
        const char *valueName;
        int valueWidth;
        bool valueInButtonFont;
    };
    const Row rows[] = {
        {Label1, "Label1", "Size      ", lblUkuran, "lblUkuran", 2655, false},
        {Label2, "Label2", "Checksum  ", lblChecksum, "lblChecksum", 1215, true},
        {Label3, "Label3", "Type         ", lblType, "lblType", 2655, false},
        {Label6, "Label6", "Compiler    ", lblCompiler, "lblCompiler", 2415, false},
        {Label5, "Label5", "Packer      ", lblPacker, "lblPacker", 2535, false},
    };
    int top = 360;
    for (std::size_t index = 0; index < std::size(rows); ++index, top += 240) {
        const Row &row = rows[index];

        row.caption = new QLabel(QString::fromLatin1(row.captionText), Frame1);
        row.caption->setObjectName(QString::fromLatin1(row.captionName));
        row.caption->setFont(WindowFonts::buttonFont());
        row.caption->setTextFormat(Qt::PlainText);
        makeBlackOnTransparent(row.caption);
        setTwipsGeometry(row.caption, 120, top, 975, 255);

        QLabel *separator = new QLabel(QStringLiteral(":"), Frame1);
        separator->setObjectName(QStringLiteral("Label9"));
        separator->setProperty("Index", static_cast<int>(index));
        separator->setFont(WindowFonts::buttonFont());
        separator->setAutoFillBackground(true);
        setTwipsGeometry(separator, 1320, top, 135, 255);
        Label9[index] = separator;

        row.value->setObjectName(QString::fromLatin1(row.valueName));
        // Inside the frame a label would inherit the frame's font; the values
        // use the window's own.
        row.value->setFont(row.valueInButtonFont ? WindowFonts::buttonFont() : pinned(font()));
        row.value->setTextFormat(Qt::PlainText);
        makeBlackOnTransparent(row.value);
        setTwipsGeometry(row.value, 1560, top, row.valueWidth, 255);
    }

    for (QLabel *label : findChildren<QLabel *>())
        if (label != Label4 && label != Image1)
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Only the two text boxes and the three buttons take the focus, in this
    // order: path box, large checksum box, "&About", "&Browse...", "&Exit".
    setTabOrder(txtFileName, lblChecksum2);
    setTabOrder(lblChecksum2, Command2);
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, cmdTutup);

    connect(cmdTutup, &QPushButton::clicked, this, &frmCRC32::cmdTutup_Click);
    connect(Command1, &QPushButton::clicked, this, &frmCRC32::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCRC32::Command2_Click);
}

bool frmCRC32::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && Image1->rect().contains(mouse->position().toPoint())) {
            Image1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCRC32::closeEvent(QCloseEvent *event)
{
    std::int16_t Cancel = 0;
    std::int16_t UnloadMode = event->spontaneous() ? vbFormControlMenu : vbFormCode;
    // A question that could not be asked keeps the window open, as a No
    // would: closing is the one step that cannot be taken back.
    const bool asked = EventHandlers::run([&] { Form_QueryUnload(Cancel, UnloadMode); });
    if (!asked || Cancel != 0)
        event->ignore();
    else
        event->accept();
}

void frmCRC32::Form_QueryUnload(std::int16_t &Cancel, std::int16_t &UnloadMode)
{
    // Every way of closing is asked alike, whatever the reason.
    (void)UnloadMode;
    if (Platform::MsgBox("Are you sure you want to quit ?", Platform::StyleYesNo, "Exit", this)
        == Platform::AnswerNo)
        Cancel = 1;
}

void frmCRC32::cmdTutup_Click()
{
    EventHandlers::run([this] { close(); });
}

void frmCRC32::Image1_Click()
{
    EventHandlers::run([this] {
        (void)Platform::MsgBox("Veridane 3.0", Platform::StyleInformation, "Veridane 3.0", this);
    });
}

void frmCRC32::Command2_Click()
{
    EventHandlers::run([this] { frmAbout::instance().showModal(this); });
}

void frmCRC32::Command1_Click()
{
    // Any run-time error ends the click at once and without a message: the
    // fields written so far show the new file, the others keep their texts.
    EventHandlers::run([this] {
        clsCRC crc;
        std::int32_t owner = Platform::WindowHandles::handleOf(this);
        cCommonDialog dialog;

        std::string path;
        std::string fileTitle;
        Runtime::TruthValue fileMustExist = Runtime::True;
        Runtime::TruthValue multiSelect = Runtime::False;
        Runtime::TruthValue readOnly = Runtime::False;
        Runtime::TruthValue hideReadOnly = Runtime::False;
        std::string filter = "All (*.*)| *.*";
        std::int32_t filterIndex = 1;
        std::string initDir;
        std::string dialogTitle;
        std::string defaultExt;
        std::int32_t flags = 0;
        if (!dialog.VBGetOpenFileName(path, &fileTitle, &fileMustExist, &multiSelect, &readOnly,
                &hideReadOnly, &filter, &filterIndex, &initDir, &dialogTitle, &defaultExt, &owner,
                &flags))
            return;

        txtFileName->setText(QFile::decodeName(QByteArray::fromStdString(path)));
        txtFileName->setCursorPosition(0);
        lblChecksum->setText(ResultTexts::checksumText(crc.CalculateFile(path)));
        lblPacker->setText(fromNative(KumpulanFungsi::DetectPacker(path)));
        lblCompiler->setText(fromNative(KumpulanFungsi::DetectCompiler(path)));
        lblUkuran->setText(ResultTexts::sizeText(Runtime::FileTable::fileLength(path)));
        lblType->setText(fromNative(KumpulanFungsi::GetFileTypeDescription(path)));
        lblChecksum2->setText(ResultTexts::checksumText(crc.CalculateFile(path)));
        lblChecksum2->setCursorPosition(0);
    });
}
