/*
 * Recognises the keypad's decimal key by its modifier and key code, and keeps one process-wide
 * source for the decimal mark.
 */
#include "platform/ui/DecimalKey.h"
#include "platform/db/Field.h"
#include <QKeyEvent>

namespace tarok::ui {

namespace {
std::function<QChar()>& mark()
{
    static std::function<QChar()> m;
    return m;
}
} // namespace

bool IsKeypadDecimalKey(const QKeyEvent& event)
{
    return (event.modifiers() & Qt::KeypadModifier)
        && (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

void setDecimalMark(std::function<QChar()> m)
{
    mark() = std::move(m);
}

QChar DecimalMark()
{
    // The source is called afresh each time, so a changed setting shows at once; setting an empty
    // function restores '.'.
    return mark() ? mark()() : QChar(u'.');
}

bool HoldsNumbers(const db::Field& field)
{
    return field.DataType() == db::FieldType::Float || field.DataType() == db::FieldType::Integer;
}

} // namespace tarok::ui
