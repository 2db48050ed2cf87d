/*
 * Keeps modal windows, message boxes and sounds from stalling a UI test, by replacing their
 * handlers while the objects here live and resetting them in the destructors.
 */
#include "tests/support/UiFixture.h"
#include "frame/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Sound.h"
#include <QApplication>

namespace tarok::test {

MessageRecorder::MessageRecorder()
{
    ui::setMessageHandler([this](const ui::Message& m) {
        m_shown.append(m);
        // Answers queued by the test go first, one per message. After that OK is chosen if
        // offered, otherwise the lowest button flag present.
        if (!m_answers.empty()) {
            const int a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        for (int b = ui::mbOK; b <= ui::mbHelp; b <<= 1)
            if (m.buttons & b)
                return m.buttons & ui::mbOK ? int(ui::mbOK) : b;
        return int(ui::mbOK);
    });
}

MessageRecorder::~MessageRecorder()
{
    // The handler captures this object, so it must not outlive it.
    ui::setMessageHandler({});
}

UiEnvironment::UiEnvironment()
{
    ui::setModalWatchdogMs(3000);
    ui::clearModalWatchdogFires();
    ui::clearModalSteps();
    ui::Sound::setSink([] {});
    ui::Sound::resetCount();
    pinLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

UiEnvironment::~UiEnvironment()
{
    // Checked before the clearing below, which would hide leftover steps.
    EXPECT_EQ(ui::pendingModalSteps(), 0) << "a scripted modal step was never used";
    EXPECT_TRUE(ui::modalWatchdogFires().isEmpty())
        << "the watchdog closed: " << ui::modalWatchdogFires().join(u',').toStdString();
    ui::clearModalSteps();
    ui::setModalWatchdogMs(0);
    ui::Application::instance().setOnException({});
    ui::Sound::setSink({});
    QApplication::processEvents();
}

void UiEnvironment::pinLocale(const QLocale& locale)
{
    frame::applyLocaleSeparators(locale);
}

} // namespace tarok::test
