#pragma once
#include "platform/soap/RemotableValue.h"
#include <QString>

namespace soap {

// XML Schema lexical forms of the built-ins, the same under every locale.
namespace lexical {

QString ofDouble(double v);
QString ofBoolean(bool v);
// The text of a simple item of a built-in type (decimal and dateTime objects included).
QString of(const Item& item, Builtin builtin);

// Parses a built-in's text into an item; false (with `error`) when the text is not of that type.
bool parse(QStringView text, Builtin builtin, Item& out, QString& error);

} // namespace lexical
} // namespace soap
