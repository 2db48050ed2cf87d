#pragma once
#include <QString>

namespace tarok::ui {

// The system clipboard as text. Tests read back what the library copied.
class Clipboard {
public:
    static void setAsText(const QString& text);
    static QString AsText();
};

} // namespace tarok::ui
