#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

// Plays the user of a modal dialog. A modal dialog runs its own event loop
// inside the call under test, so a test can only reach it from a timer that
// fires inside that loop. whenModalShown arms such a timer before the call:
// as soon as a visible modal widget of type D is up, `act` runs once on it.
//
//     auto user = TestSupport::whenModalShown<QMessageBox>([](QMessageBox *box) { ... });
//     callThatShowsTheBox();
//
// Guards keep a broken build from hanging the run instead of failing it, and
// report in the test that armed the driver:
// - a dialog that has not come within `giveUp` fails the test;
// - a dialog the act left open is failed and closed once `giveUp` has passed;
// - a driver that goes out of scope without having acted fails the test,
//   unless it was armed with Shown::MayNot for a dialog whose coming would
//   itself be the fault the test looks for.
namespace TestSupport {

using namespace std::chrono_literals;

enum class Shown { Must, MayNot };

class ModalUser
{
public:
    ModalUser(QTimer *timer, std::shared_ptr<bool> acted, const char *kind, bool required)
        : m_timer(timer)
        , m_acted(std::move(acted))
        , m_kind(kind)
        , m_required(required)
    {
    }
    ModalUser(ModalUser &&) = default;
    ModalUser(const ModalUser &) = delete;
    ModalUser &operator=(const ModalUser &) = delete;
    ~ModalUser()
    {
        if (m_timer)
            m_timer->deleteLater();
        if (m_required && m_acted && !*m_acted)
            ADD_FAILURE() << "no modal " << m_kind << " was shown";
    }

    bool acted() const { return m_acted && *m_acted; }

private:
    QPointer<QTimer> m_timer;
    std::shared_ptr<bool> m_acted;
    const char *m_kind;
    bool m_required;
};

template<typename D, typename Act>
[[nodiscard]] ModalUser whenModalShown(
    Act act, std::chrono::milliseconds giveUp = 10s, Shown shown = Shown::Must)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    auto acted = std::make_shared<bool>(false);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto shared = std::make_shared<Act>(std::move(act));
    const bool required = shown == Shown::Must;
    QObject::connect(
        timer, &QTimer::timeout, timer, [timer, acted, clock, shared, giveUp, required] {
            QPointer<D> dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                if (clock->hasExpired(giveUp.count())) {
                    timer->stop();
                    if (required)
                        ADD_FAILURE() << "no modal " << D::staticMetaObject.className()
                                      << " came within " << giveUp.count() << " ms";
                }
                return;
            }
            timer->stop();
            *acted = true;
            (*shared)(dialog.data());
            QTimer::singleShot(giveUp, qApp, [dialog] {
                if (!dialog || !dialog->isVisible())
                    return;
                ADD_FAILURE() << "the modal " << D::staticMetaObject.className()
                              << " was left open";
                if (auto *asDialog = qobject_cast<QDialog *>(dialog.data()))
                    asDialog->reject();
                else
                    dialog->close();
            });
        });
    timer->start();
    return ModalUser(timer, acted, D::staticMetaObject.className(), required);
}

} // namespace TestSupport
