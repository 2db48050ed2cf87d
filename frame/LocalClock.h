#pragma once
#include <QDateTime>
#include <functional>

namespace tarok::frame {

// The local computer's clock, replaceable so that a test can pin it.
struct LocalClock {
    static QDateTime now();
    static void set(std::function<QDateTime()> clock); // empty restores the real clock
};

} // namespace tarok::frame
