#include "host/PrintOutputs.h"
#include "platform/dotmatrix/CallLog.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/PagePicture.h"
#include "platform/dotmatrix/TextPages.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace tarokhost {

namespace {
void save(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + fileName).toStdString());
}

QJsonArray rowsOf(QSqlDatabase& session, const QString& sql)
{
    QSqlQuery q(session);
    if (!q.exec(sql))
        throw std::runtime_error(("rows: " + q.lastError().text()).toStdString());
    QJsonArray out;
    while (q.next()) {
        QJsonObject row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toUpper(), QJsonValue::fromVariant(q.value(i)));
        out.append(row);
    }
    return out;
}
} // namespace

void PrintOutputs::write(const tarok::dotmatrix::TRDprint& report) const
{
    using namespace tarok::dotmatrix;
    if (!text.isEmpty())
        save(text, textPages(report.pages()).toUtf8());
    if (!escp.isEmpty())
        save(escp, escpBytes(report.pages(), report.defaultCpi()));
    if (!calls.isEmpty())
        save(calls, callLogJsonLines(report.calls()));
    if (!pdf.isEmpty() && !writePdf(report.pages(), report.defaultCpi(), pdf))
        throw std::runtime_error(("cannot write " + pdf).toStdString());
    if (!png.isEmpty() && !report.pages().empty() && !pageImage(report.pages().front(), report.defaultCpi()).save(png, "PNG"))
        throw std::runtime_error(("cannot write " + png).toStdString());
}

void PrintOutputs::writeRows(QSqlDatabase& session) const
{
    if (rows.isEmpty())
        return;
    QJsonObject o;
    o.insert("TAROK_PCP.LOTE_ENTRADA", rowsOf(session, "SELECT * FROM TAROK_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"));
    o.insert("TAROK.CLAUSULA_IN", rowsOf(session, "SELECT * FROM TAROK.CLAUSULA_IN ORDER BY CHAVE, NUMERO"));
    save(rows, QJsonDocument(o).toJson(QJsonDocument::Indented));
}

} // namespace tarokhost
