#pragma once
#include <QChar>
#include <functional>

class QKeyEvent;

namespace tarok::db {
class Field;
}

namespace tarok::ui {

// The keypad's decimal key is the decimal key whatever character the keyboard's map gives
// it ('.' on one, ',' on another): in a control that reads numbers it types the decimal mark
// of the application's number settings, as spreadsheet programs do. The main keyboard's
// '.' and ',' keep their own characters.
bool IsKeypadDecimalKey(const QKeyEvent& event);

// Where the mark comes from (the application's number settings); '.' until one is set.
void setDecimalMark(std::function<QChar()> mark);
QChar DecimalMark();

// Whether an edit over the field reads numbers.
bool HoldsNumbers(const db::Field& field);

} // namespace tarok::ui
