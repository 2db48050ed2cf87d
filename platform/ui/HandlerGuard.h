#pragma once
#include <functional>

namespace tarok::ui {

// Runs a window's event handler the way the application's message loop does: an
// exception goes to the application's exception handler, the silent abort goes nowhere.
// Returns false when the handler did not run to its end.
bool runGuarded(const std::function<void()>& handler);

} // namespace tarok::ui
