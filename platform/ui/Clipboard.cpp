#include "platform/ui/Clipboard.h"
#include <QClipboard>
#include <QGuiApplication>

namespace tarok::ui {

namespace {
// Some headless platforms have no clipboard; keep the text in process then.
QString g_fallback;
} // namespace

void Clipboard::setAsText(const QString& text)
{
    g_fallback = text;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString Clipboard::AsText()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        const QString text = clipboard->text();
        if (!text.isEmpty() || g_fallback.isEmpty())
            return text;
    }
    return g_fallback;
}

} // namespace tarok::ui
