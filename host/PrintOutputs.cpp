#include "host/PrintOutputs.h"
#include "platform/dotmatrix/CallLog.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/PagePicture.h"
#include "platform/dotmatrix/TextPages.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace tarokhost {

namespace {
[[noreturn]] void cannotWrite(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(("cannot write " + fileName + ": " + reason).toStdString());
}

bool isSpecial(const QFileInfo& target)
{
    return target.exists() && !target.isFile() && !target.isDir();
}

void save(const QString& fileName, const QByteArray& bytes)
{
    if (isSpecial(QFileInfo(fileName))) {
        QFile f(fileName);
        if (!f.open(QIODevice::WriteOnly))
            cannotWrite(fileName, f.errorString());
        if (f.write(bytes) != bytes.size() || !f.flush())
            cannotWrite(fileName, f.errorString());
        f.close();
        if (f.error() != QFileDevice::NoError)
            cannotWrite(fileName, f.errorString());
        return;
    }
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        cannotWrite(fileName, f.errorString());
}

void checkWritable(const QString& fileName)
{
    const QFileInfo target(fileName);
    if (target.isDir())
        cannotWrite(fileName, QStringLiteral("it is a folder"));
    if (target.exists() ? !target.isWritable() : !QFileInfo(target.absolutePath()).isWritable())
        cannotWrite(fileName, target.exists() || QFileInfo(target.absolutePath()).isDir()
                                  ? QStringLiteral("permission denied")
                                  : QStringLiteral("no folder ") + target.absolutePath());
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

void PrintOutputs::check() const
{
    for (const QString* f : {&text, &pdf, &escp, &png, &calls, &rows})
        if (!f->isEmpty())
            checkWritable(*f);
}

void PrintOutputs::write(const tarok::dotmatrix::TRDprint& report) const
{
    using namespace tarok::dotmatrix;
    if (!text.isEmpty())
        save(text, textPages(report.pages()).toUtf8());
    if (!escp.isEmpty())
        save(escp, escpBytes(report.pages(), report.defaultCpi()));
    if (!calls.isEmpty())
        save(calls, callLogJsonLines(report.calls()));
    if (!pdf.isEmpty()) {
        // The PDF writer wants a file name: drawn aside, then saved like the others.
        QTemporaryDir aside;
        QFile drawn(aside.filePath(QStringLiteral("preview.pdf")));
        if (!aside.isValid() || !writePdf(report.pages(), report.defaultCpi(), drawn.fileName())
            || !drawn.open(QIODevice::ReadOnly))
            cannotWrite(pdf, QStringLiteral("the preview could not be drawn"));
        save(pdf, drawn.readAll());
    }
    if (!png.isEmpty() && !report.pages().empty()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!pageImage(report.pages().front(), report.defaultCpi()).save(&buffer, "PNG"))
            cannotWrite(png, QStringLiteral("the page image could not be drawn"));
        save(png, bytes);
    }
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
