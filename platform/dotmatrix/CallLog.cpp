/*
 * Writes a report's recorded calls as text, one JSON object a line, in the order of the vector.
 * The kind of call decides which keys its object gets.
 */
#include "platform/dotmatrix/CallLog.h"
#include <QJsonDocument>
#include <QJsonObject>

namespace tarok::dotmatrix {

QByteArray callLogJsonLines(const std::vector<ReportCall>& calls)
{
    QByteArray out;
    for (const ReportCall& c : calls) {
        // QJsonObject sorts its keys, so the order of the inserts below does not reach the output.
        QJsonObject o;
        switch (c.kind) {
        case ReportCall::Kind::Text:
            o.insert(QStringLiteral("kind"), QStringLiteral("text"));
            o.insert(QStringLiteral("page"), c.page);
            o.insert(QStringLiteral("line"), c.line);
            o.insert(QStringLiteral("col"), c.column);
            o.insert(QStringLiteral("text"), c.text);
            // A default QJsonValue is null, which keeps the default font apart from a font set of
            // 0.
            o.insert(QStringLiteral("font"), c.defaultFont ? QJsonValue() : QJsonValue(int(c.fontSet)));
            o.insert(QStringLiteral("accepted"), c.accepted);
            break;
        case ReportCall::Kind::NewPage:
            o.insert(QStringLiteral("kind"), QStringLiteral("newpage"));
            o.insert(QStringLiteral("page"), c.page);
            o.insert(QStringLiteral("accepted"), c.accepted);
            break;
        case ReportCall::Kind::Property:
            o.insert(QStringLiteral("kind"), QStringLiteral("property"));
            o.insert(QStringLiteral("page"), c.page);
            // For a property the call's text field holds the name.
            o.insert(QStringLiteral("name"), c.text);
            o.insert(QStringLiteral("value"), c.value);
            break;
        case ReportCall::Kind::Error:
            o.insert(QStringLiteral("kind"), QStringLiteral("error"));
            o.insert(QStringLiteral("page"), c.page);
            o.insert(QStringLiteral("text"), c.text);
            break;
        }
        // The compact form has no line breaks and a break inside a text is escaped, so one line is
        // one call.
        out += QJsonDocument(o).toJson(QJsonDocument::Compact);
        out += '\n';
    }
    return out;
}

} // namespace tarok::dotmatrix
