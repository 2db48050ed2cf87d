#pragma once
#include <QByteArray>
#include <QString>

namespace soap {

// A document written as text, encoded for the wire: the XML declaration
// names the encoding; in ISO-8859-1 every character the set cannot hold goes
// as a character reference. Only UTF-8 (the default for an empty name) and
// ISO-8859-1 are written; any other name throws SoapError.
QByteArray encodeXml(const QString& document, const QString& encoding);

// The encoding's name as requests declare it; empty gives "utf-8".
QString wireEncoding(const QString& encoding);

} // namespace soap
