#pragma once
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

// Writes a kept XML document (an element and what it holds) into a message.
void writeRawXml(QXmlStreamWriter& w, const QString& document);

// The element whose start `r` has just read, with everything inside it, as text.
QString readRawXml(QXmlStreamReader& r);

} // namespace soap
