#pragma once
#include <functional>

namespace tarok::ui {

// The default system beep, behind a seam so that tests can count refused keys.
class Sound {
public:
    static void Beep();
    static int beepCount();
    static void resetCount();
    // Replaces the sound itself (tests keep the machine quiet); null restores the default.
    static void setSink(std::function<void()> sink);
};

} // namespace tarok::ui
