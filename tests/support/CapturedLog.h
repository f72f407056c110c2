#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what the program writes to its log (Qt's message handler) for as
// long as it lives, instead of letting it reach the terminal, and puts the
// handler before it back however the test ends.
class CapturedLog
{
public:
    CapturedLog()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&CapturedLog::collect);
    }
    ~CapturedLog()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    // The messages so far, joined by line feeds.
    QString text() const { return m_messages.join(QLatin1Char('\n')); }

private:
    static CapturedLog *&current()
    {
        static CapturedLog *log = nullptr;
        return log;
    }
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (current())
            current()->m_messages << message;
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};
