#pragma once
#include <QWidget>
#include <functional>

namespace tarok::ui {

// Shows a window modally and returns when it hides or closes. Tests install a driver
// that works the window while it is shown (and a watchdog that closes it).
void showModal(QWidget* window);

using ModalDriver = std::function<void(QWidget* window)>;
void setModalDriver(ModalDriver driver);

} // namespace tarok::ui
