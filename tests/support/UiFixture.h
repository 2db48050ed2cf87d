#pragma once
#include "platform/ui/MessageService.h"
#include <QList>
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <deque>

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
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void pinLocale(const QLocale& locale);

    MessageRecorder messages;
};

} // namespace tarok::test
