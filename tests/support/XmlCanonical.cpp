/*
 * Walks an XML document once with a stream reader and turns it into indented lines that can be
 * compared as plain text.
 */
#include "tests/support/XmlCanonical.h"
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>

QString canonicalXml(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    QStringList lines;
    int depth = 0;
    QString text;
    // Character data can arrive in several pieces, so it is gathered until the next tag.
    // Whitespace alone is dropped; other text keeps its own spacing.
    auto flushText = [&] {
        if (!text.trimmed().isEmpty())
            lines << QString(depth * 2, u' ') + QStringLiteral("text ") + text;
        text.clear();
    };
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            flushText();
            lines << QString(depth * 2, u' ') + u'{' + r.namespaceUri().toString() + u'}' + r.name().toString();
            QStringList attrs;
            for (const QXmlStreamAttribute& a : r.attributes())
                attrs << QString(depth * 2 + 2, u' ') + QStringLiteral("@{") + a.namespaceUri().toString() + u'}'
                        + a.name().toString() + u'=' + a.value().toString();
            // Attribute order means nothing in XML, so sorting keeps it from causing a difference.
            std::sort(attrs.begin(), attrs.end());
            lines << attrs;
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            flushText();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            text += r.text();
            break;
        default:
            break;
        }
    }
    // A parse error also ends the loop, so the lines gathered before it are discarded here.
    if (r.hasError())
        return QStringLiteral("error: ") + r.errorString();
    return lines.join(u'\n');
}
