#pragma once

namespace tarok::ui {

// The hourglass while a long step runs; restored on every path.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

    static bool isShowing();
};

} // namespace tarok::ui
