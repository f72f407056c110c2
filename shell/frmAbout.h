#pragma once

#include <QDialog>
#include <QPointer>

#include <string>

class QPlainTextEdit;
class QTimer;
class QWidget;

// The about box: the product's name, the credits scrolling upward through a
// viewport without end, and a button that opens the maker's web page. There
// is one instance for the program's life; every showing builds its window
// afresh from the fixed layout and destroys it again on closing, so nothing
// carries over from one showing to the next.
class frmAbout
{
public:
    // The maker's web page: shown in the credits and opened by "&Visit Me".
    static constexpr const char *SiteAddress = "https://veridane.example.org/";

    static frmAbout &instance();

    // Loads a fresh window (Form_Load), shows it application-modal and returns
    // once it has been unloaded. Does nothing while the box is already shown.
    void showModal(QWidget *owner);

    // The text the credits box is loaded with: twenty lines, each ended by CR LF.
    static const std::string &creditsText();

    // The live window while the box is loaded, else nullptr. Its controls
    // carry the names Picture1, Text1, cmdVisitMe, cmd_tutup and Timer1.
    QDialog *window() const { return m_window.data(); }

    // The credits' top in twips within the viewport, exactly as the scroll
    // keeps it; the widget shows it rounded to whole pixels.
    float textTop() const { return m_textTop; }

    // Event handlers, named after their control and event. Each does nothing
    // while the box is not loaded.
    void Form_Load();
    void Timer1_Timer();
    void cmdVisitMe_Click();
    void cmd_tutup_Click();

    frmAbout(const frmAbout &) = delete;
    frmAbout &operator=(const frmAbout &) = delete;

private:
    frmAbout() = default;

    void load(QWidget *owner);
    void setTextTop(float top);
    int pixelsX(double twips) const;
    int pixelsY(double twips) const;

    QPointer<QDialog> m_window;
    QPointer<QPlainTextEdit> m_text1;
    QPointer<QTimer> m_timer1;
    float m_textTop = 0.0f;
    // Logical resolution of the screen the box was loaded on.
    qreal m_dotsPerInchX = 96;
    qreal m_dotsPerInchY = 96;
};
