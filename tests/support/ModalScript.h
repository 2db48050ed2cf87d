#pragma once
#include "platform/ui/ModalShow.h"
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace tarok::test {

// Works the next modal windows with a script each, in order; a window left open after its
// script is closed, and a window no script was written for fails the test.
class ModalScript {
public:
    using Step = std::function<void(QWidget* window)>;
    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        ui::setModalDriver([this](QWidget* w) {
            ++shown;
            if (m_steps.isEmpty()) {
                ADD_FAILURE() << "unexpected modal window " << w->objectName().toStdString();
                w->close();
                return;
            }
            const Step step = m_steps.takeFirst();
            // A window shown again after hiding is not activated again by the offscreen
            // platform; at a real display the window manager activates it.
            if (!w->isActiveWindow() && QGuiApplication::platformName() == QLatin1String("offscreen"))
                QApplication::setActiveWindow(w);
            if (!QTest::qWaitForWindowActive(w))
                ADD_FAILURE() << "window never became active";
            step(w);
            if (w->isVisible())
                w->close();
        });
    }
    ~ModalScript() { ui::setModalDriver({}); }
    int shown = 0;

private:
    QList<Step> m_steps;
};

} // namespace tarok::test
