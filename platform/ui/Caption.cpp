#include "platform/ui/Caption.h"
#include <QLabel>

namespace tarok::ui {

// A label's text as shown: "&&" is one "&", a single "&" only marks its shortcut.
static QString shownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&')
                shown += text.at(++i);
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}

QString CaptionOf(const QWidget* control)
{
    if (!control)
        return {};
    for (const QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return shownText(label->text());
    return {};
}

} // namespace tarok::ui
