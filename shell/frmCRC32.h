#pragma once

#include "ElidedLabel.h"

#include <QWidget>

#include <array>
#include <cstdint>

class FlatFrame;
class FlatTextBox;
class QLabel;
class QPushButton;

// The main window: the path box with "&Browse...", the "File Information"
// frame with its five result rows, the "Checksum CRC32" frame with the large
// checksum box, and "&About" and "&Exit". Every control sits at a fixed place
// given in twips and converted at the screen's logical resolution; the window
// keeps its size.
//
// Creating the window object is the program's start: the Initialize event
// runs before the window itself exists.
class frmCRC32 : public QWidget
{
    Q_OBJECT

public:
    explicit frmCRC32(QWidget *parent = nullptr);
    ~frmCRC32() override;

    // The client area in twips.
    static constexpr int ClientWidthTwips = 4935;
    static constexpr int ClientHeightTwips = 4920;

    // Controls on the window.
    QLabel *Image1 = nullptr;
    QLabel *Label4 = nullptr;
    FlatTextBox *txtFileName = nullptr;
    QPushButton *Command1 = nullptr;
    FlatFrame *Frame1 = nullptr;
    FlatFrame *Frame2 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *cmdTutup = nullptr;

    // Inside Frame1: caption, separator and value label of each row.
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label5 = nullptr;
    std::array<QLabel *, 5> Label9 {};
    QLabel *lblUkuran = nullptr;
    QLabel *lblChecksum = nullptr;
    // Drawn shortened when its text is wider than the field.
    ElidedLabel *lblType = nullptr;
    QLabel *lblCompiler = nullptr;
    QLabel *lblPacker = nullptr;

    // Inside Frame2.
    FlatTextBox *lblChecksum2 = nullptr;

    // The window's Initialize event: runs before the window or any control
    // exists.
    static void Form_Initialize();

    // The window's QueryUnload event, raised for every way of closing it.
    // Setting Cancel non-zero keeps the window open. UnloadMode names the
    // reason (0 the window's frame or the desktop, 1 the program itself).
    void Form_QueryUnload(std::int16_t &Cancel, std::int16_t &UnloadMode);

    // Unload reasons passed as UnloadMode.
    static constexpr std::int16_t vbFormControlMenu = 0;
    static constexpr std::int16_t vbFormCode = 1;

private slots:
    void cmdTutup_Click();
    void Command1_Click();
    void Command2_Click();
    void Image1_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QWidget *initializeBeforeWindow(QWidget *parent);
    void createControls();
    void centreOnScreen();
    void applySchemeColours();
    void setTwipsGeometry(QWidget *control, int left, int top, int width, int height);

    qreal m_dotsPerInchX = 96;
    qreal m_dotsPerInchY = 96;
    bool m_shownOnce = false;
};
