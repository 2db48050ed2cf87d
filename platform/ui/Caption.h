#pragma once
#include <QString>
#include <QWidget>

namespace tarok::ui {

// The caption a person reads for a control: the text of the label tied to it (the label
// whose buddy it is), as shown, without the marks of its keyboard shortcut. Empty when no
// label of its window is tied to it.
QString CaptionOf(const QWidget* control);

} // namespace tarok::ui
