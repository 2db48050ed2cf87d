#pragma once
#include "platform/ui/MessageService.h"
#include <QList>
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <deque>
#include <memory>

namespace tarok::test {

// Records every message box instead of showing it and answers from a script
// (without a scripted answer: OK, or the first button the box offers).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answer(int button) { m_answers.push_back(button); }
    const QList<ui::Message>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    QList<ui::Message> m_shown;
    std::deque<int> m_answers;
};

// Headless window tests: scripted message boxes, a modal watchdog, a quiet beep, and the
// library's format settings pinned to a locale (Brazilian Portuguese unless a test says so).
// Fixtures with a base of their own hold one of these.
class UiEnvironment {
public:
    UiEnvironment();
    ~UiEnvironment();
    static void pinLocale(const QLocale& locale);
    MessageRecorder messages;
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { m_environment = std::make_unique<UiEnvironment>(); }
    void TearDown() override { m_environment.reset(); }
    void pinLocale(const QLocale& locale) { UiEnvironment::pinLocale(locale); }
    MessageRecorder& messages() { return m_environment->messages; }

private:
    std::unique_ptr<UiEnvironment> m_environment;
};

} // namespace tarok::test
