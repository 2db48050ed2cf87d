#pragma once
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

// Writes a kept XML document (an element and what it holds) into a message.
void writeRawXml(QXmlStreamWriter& w, const QString& document);

} // namespace soap
