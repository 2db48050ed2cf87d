/*
 * Carries one print's outputs from option names to files on disk. decide() fixes each named target
 * before any input is read, stage() draws the closed report and hands the targets over to
 * StagedOutputs, and there writeDevices() comes before the commit of the print's rows and
 * publishCommitted() after it. What ties the steps together is m_decided: an output that stage()
 * finds no entry for is a programming error, not a reason to open the name anew.
 */
#include "host/PrintOutputs.h"
#include "host/CannotWrite.h"
#include "platform/dotmatrix/CallLog.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/PagePicture.h"
#include "platform/dotmatrix/TextPages.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace tarokhost {

namespace {
[[noreturn]] void failWriting(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(cannotWrite(fileName, reason).toStdString());
}

// The outputs and the options that name them.
constexpr std::pair<QString PrintOutputs::*, const char*> kOptions[] = {
    {&PrintOutputs::text, "--text"}, {&PrintOutputs::pdf, "--pdf"},     {&PrintOutputs::escp, "--escp"},
    {&PrintOutputs::png, "--png"},   {&PrintOutputs::calls, "--calls"}, {&PrintOutputs::rows, "--rows"}};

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

void PrintOutputs::decide(const QString& databaseFolder, const QList<NamedFile>& inputs)
{
    // An output needs its row in kOptions: a field left out of the table is not decided here, and
    // decided() throws for it once stage() meets its name.
    for (const auto& [field, option] : kOptions)
        if (const QString* f = &(this->*field); !f->isEmpty()) {
            try {
                // The entry keeps the address of the field, not a copy of its text, and decided()
                // looks it up by that address. The object must therefore stay where it is from
                // decide() to stage().
                m_decided.push_back({f, option, tarok::io::OutputFile(*f)});
            } catch (const tarok::io::SaveError& e) {
                failWriting(*f, e.reason());
            }
        }
    std::vector<DecidedOutput> outputs;
    for (const Decided& d : m_decided)
        outputs.push_back({{QLatin1String(d.option), *d.name}, d.file});
    // Needs the whole list, as each output is held against the others too; that is why all are
    // decided before the first is checked.
    checkOutputsApart(inputs, outputs);
    for (const DecidedOutput& output : outputs)
        checkDecidedOutsideDatabase(databaseFolder, output.named, output.file);
    for (const DecidedOutput& output : outputs) {
        try {
            output.file.checkWritable();
        } catch (const tarok::io::SaveError& e) {
            failWriting(output.named.path, e.reason());
        }
    }
}

tarok::io::OutputFile PrintOutputs::decided(const QString& name)
{
    // Hands the target over by move, so each output can be taken once.
    for (Decided& d : m_decided)
        if (d.name == &name)
            return std::move(d.file);
    // Decided now, after the inputs were read, a name could reach one of them.
    throw std::logic_error(("PrintOutputs::stage: " + name + " was not decided").toStdString());
}

void StagedOutputs::add(tarok::io::OutputFile target, QByteArrayView bytes)
{
    // Copied before the move below, after which target can no longer be relied on for the name in
    // the message.
    const QString fileName = target.name();
    try {
        m_files.emplace_back(std::move(target), bytes);
    } catch (const tarok::io::SaveError& e) {
        failWriting(fileName, e.reason());
    }
}

void StagedOutputs::writeDevices()
{
    for (tarok::io::StagedFile& f : m_files)
        if (f.isInPlace()) {
            try {
                f.publish();
            } catch (const tarok::io::SaveError& e) {
                failWriting(f.path(), e.reason());
            }
        }
}

QStringList StagedOutputs::publishCommitted()
{
    // A failure is noted and the loop goes on, since throwing here could no longer undo the
    // commit.
    QStringList failures;
    for (tarok::io::StagedFile& f : m_files) {
        try {
            f.publish();
        } catch (const tarok::io::SaveError& e) {
            failures << cannotWrite(f.path(), e.reason()) + QStringLiteral("; the print's rows were kept, this output was not written");
        }
    }
    return failures;
}

StagedOutputs PrintOutputs::stage(const tarok::dotmatrix::TRDprint& report, QSqlDatabase& session)
{
    using namespace tarok::dotmatrix;
    // Drawn first, so that a drawing that fails names its own file.
    auto drawn = [](const QString& fileName, auto draw) {
        try {
            return draw();
        } catch (const std::runtime_error& e) {
            failWriting(fileName, QStringLiteral("it could not be drawn (%1)").arg(QString::fromUtf8(e.what())));
        }
    };
    StagedOutputs staged;
    if (!text.isEmpty())
        staged.add(decided(text), textPages(report.pages()).toUtf8());
    if (!escp.isEmpty())
        staged.add(decided(escp), escpBytes(report.pages(), report.defaultCpi()));
    if (!calls.isEmpty())
        staged.add(decided(calls), callLogJsonLines(report.calls()));
    if (!pdf.isEmpty())
        staged.add(decided(pdf), drawn(pdf, [&] { return pdfDocument(report.pages(), report.defaultCpi()); }));
    // A report without pages has no first page to draw, so nothing is staged for --png then.
    if (!png.isEmpty() && !report.pages().empty())
        staged.add(decided(png), drawn(png, [&] { return pagePng(report.pages().front(), report.defaultCpi()); }));
    if (!rows.isEmpty()) {
        QJsonObject o;
        // Read on the print's own session, which sees its rows before they are committed; the
        // ORDER BY gives the rows a fixed order in the file.
        o.insert("TAROK_PCP.LOTE_ENTRADA", rowsOf(session, "SELECT * FROM TAROK_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"));
        o.insert("TAROK.CLAUSULA_IN", rowsOf(session, "SELECT * FROM TAROK.CLAUSULA_IN ORDER BY CHAVE, NUMERO"));
        staged.add(decided(rows), QJsonDocument(o).toJson(QJsonDocument::Indented));
    }
    return staged;
}

} // namespace tarokhost
