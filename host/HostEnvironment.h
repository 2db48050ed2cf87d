#pragma once

namespace tarokhost {

// Before the QApplication: a private runtime folder when the environment names none, as
// ./run makes one, so that Qt does not warn of it on every start.
void providePrivateRuntimeFolder();

// After the QApplication: the offscreen platform's notices of what it cannot do for a window
// ("This plugin does not support raise()") say nothing to a user and are kept out of the
// output; every other message still reaches it.
void quietOffscreenNotices();

// Whether a person can see and work a window: false on the offscreen and minimal platforms.
bool hasDisplay();

} // namespace tarokhost
