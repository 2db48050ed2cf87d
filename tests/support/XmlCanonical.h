#pragma once
#include <QByteArray>
#include <QString>
#include "tests/support/QtPrinters.h"

// An XML document as one line per element, text and attribute, with
// namespaces resolved and prefixes dropped, so documents that differ only in
// prefixes, declarations or indentation compare equal. A parse error comes
// back as "error: ..." so that a comparison fails visibly.
QString canonicalXml(const QByteArray& xml);
