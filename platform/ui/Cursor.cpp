/*
 * Each living HourglassCursor holds one entry on Qt's override cursor stack and one in a shared
 * depth, so nested ones keep the hourglass until the outermost ends.
 */
#include "platform/ui/Cursor.h"
#include <QCursor>
#include <QGuiApplication>

namespace tarok::ui {

namespace {
int g_depth = 0;
}

HourglassCursor::HourglassCursor()
{
    ++g_depth;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    --g_depth;
    QGuiApplication::restoreOverrideCursor();
}

bool HourglassCursor::isShowing()
{
    return g_depth > 0;
}

} // namespace tarok::ui
