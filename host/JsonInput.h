#pragma once
#include "platform/json/JsonDocument.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tarokhost {

// The JSON inputs of the host, read whole through readInputFile and parsed once. A file that
// is empty, is no JSON, or holds another kind of value at its top is refused with a message
// that names the file, the line and the column, and says what the file must hold (`expected`,
// such as "a scenario is a JSON object"); so is one that needs more memory than there is to
// read. Throws std::runtime_error.
QJsonObject readJsonObject(const QString& fileName, const QString& expected);
QJsonArray readJsonArray(const QString& fileName, const QString& expected);

// The slips of `boleto` and `cnab remessa`: the document, whose top is an array, with the
// text of every number as written (the slip reader reads the items).
tarok::json::JsonDocument readSlipFile(const QString& fileName);

} // namespace tarokhost
