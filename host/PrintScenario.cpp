#include "host/PrintScenario.h"
#include "host/HostPrintQueries.h"
#include "tarokdb/StandIn.h"
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <map>
#include <stdexcept>

using tarok::printing::HostQuery;
using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

namespace tarokhost {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(("scenario: " + message).toStdString());
}

QVariant toValue(const QJsonValue& v)
{
    if (v.isNull() || v.isUndefined())
        return {};
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble();
    return v.toString();
}

// Day count of a date, a time "HH:MM[:SS]", a date-time, or a plain number.
double dayCount(const QJsonValue& v, const char* what)
{
    if (v.isDouble())
        return v.toDouble();
    const QString s = v.toString();
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const QTime t = QTime::fromString(s, s.count(':') == 2 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    if (t.isValid())
        return t.msecsSinceStartOfDay() / 86400000.0;
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    if (!dt.isValid())
        fail(QStringLiteral("%1: not a date or time: %2").arg(QString::fromLatin1(what), s));
    return base.daysTo(dt) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

void loadQuery(HostQuery& q, const QJsonArray& rows)
{
    QStringList columns;
    for (const QJsonValue& r : rows)
        for (const QString& k : r.toObject().keys())
            if (!columns.contains(k.toUpper()))
                columns << k.toUpper();
    std::vector<HostQuery::Row> out;
    for (const QJsonValue& r : rows) {
        const QJsonObject o = r.toObject();
        HostQuery::Row row(columns.size());
        for (auto it = o.begin(); it != o.end(); ++it)
            row[columns.indexOf(it.key().toUpper())] = toValue(it.value());
        out.push_back(std::move(row));
    }
    q.setRows(columns, std::move(out));
}

std::map<QString, HostQuery TF_CertificadoInspecao::*> queryMembers()
{
    return {{"Q_RelatorioFrig", &TF_CertificadoInspecao::Q_RelatorioFrig},
            {"Q_Pedidos", &TF_CertificadoInspecao::Q_Pedidos},
            {"Q_Empresa", &TF_CertificadoInspecao::Q_Empresa},
            {"Q_Verifica_Imprime_Dados", &TF_CertificadoInspecao::Q_Verifica_Imprime_Dados},
            {"Q_SIF", &TF_CertificadoInspecao::Q_SIF}};
}

std::map<QString, HostQuery TF_CertificadoInspecaoAvulsa::*> standaloneQueryMembers()
{
    return {{"Q_Certificado_Avulsa", &TF_CertificadoInspecaoAvulsa::Q_Certificado_Avulsa},
            {"Q_Empresa", &TF_CertificadoInspecaoAvulsa::Q_Empresa}};
}

// A grid selection: N selects the first N rows, an array the rows it lists (from 1), in order.
QList<int> selectedRows(const QJsonValue& v)
{
    QList<int> rows;
    if (v.isArray()) {
        for (const QJsonValue& r : v.toArray())
            rows << r.toInt();
        return rows;
    }
    for (int i = 1; i <= v.toInt(); ++i)
        rows << i;
    return rows;
}

std::map<QString, tarok::printing::TEdit TF_CertificadoInspecao::*> editMembers()
{
    using W = TF_CertificadoInspecao;
    return {{"edSerie", &W::edSerie},
            {"edGrau1", &W::edGrau1},
            {"edGrau2", &W::edGrau2},
            {"edit_notas", &W::edit_notas},
            {"edit_consignatario", &W::edit_consignatario},
            {"edit_destino", &W::edit_destino},
            {"edtPontoEmbarque", &W::edtPontoEmbarque},
            {"edtMarca", &W::edtMarca},
            {"edtEstabelecimentoOrigem", &W::edtEstabelecimentoOrigem},
            {"edtRemetente", &W::edtRemetente},
            {"edtEmbarcador", &W::edtEmbarcador},
            {"EdtSIF", &W::EdtSIF},
            {"edObsGeral", &W::edObsGeral},
            {"edit_remetente", &W::edit_remetente},
            {"edit_embarcador", &W::edit_embarcador}};
}

void applyMemo(tarok::printing::TMemo& m, const QJsonValue& v)
{
    if (v.isObject()) {
        m.setText(v.toObject().value("text").toString());
        m.WrapWidth = v.toObject().value("wrapWidth").toInt();
    } else {
        m.setText(v.toString());
    }
}

void applyComponent(TF_CertificadoInspecao& w, const QString& name, const QJsonValue& v)
{
    const auto edits = editMembers();
    if (auto it = edits.find(name); it != edits.end()) {
        (w.*(it->second)).Text = v.toString();
        return;
    }
    auto memo = [&](tarok::printing::TMemo& m) { applyMemo(m, v); };
    if (name == "Memo1") memo(w.Memo1);
    else if (name == "DBMemo1") memo(w.DBMemo1);
    else if (name == "CheckBox1") w.CheckBox1.Checked = v.toBool();
    else if (name == "CheckBox2") w.CheckBox2.Checked = v.toBool();
    else if (name == "AdrockRadioGroup1") w.AdrockRadioGroup1.ItemIndex = v.toInt();
    else if (name == "edVias") w.edVias.setValue(v.toDouble());
    else if (name == "AdrockDateTimeEdit3") w.AdrockDateTimeEdit3.Time = dayCount(v, "AdrockDateTimeEdit3");
    else if (name == "edit_data_emissao") w.edit_data_emissao.Date = dayCount(v, "edit_data_emissao");
    else if (name == "DBGrid2") w.DBGrid2.SelectedRows = selectedRows(v);
    else fail("unknown component " + name);
}

void applyField(TF_CertificadoInspecao& w, const QString& name, const QJsonValue& v)
{
    static const std::map<QString, std::function<void(TF_CertificadoInspecao&, const QJsonValue&)>> fields = {
        {"DeslocamentoColuna", [](auto& w, const auto& v) { w.DeslocamentoColuna = v.toInt(); }},
        {"Diversos", [](auto& w, const auto& v) { w.Diversos = v.toBool(); }},
        {"DiversosVerificado", [](auto& w, const auto& v) { w.DiversosVerificado = v.toBool(); }},
        {"ConsignatarioInicial", [](auto& w, const auto& v) { w.ConsignatarioInicial = v.toString(); }},
        {"DestinoInicial", [](auto& w, const auto& v) { w.DestinoInicial = v.toString(); }},
        {"ConsignatarioAtual", [](auto& w, const auto& v) { w.ConsignatarioAtual = v.toString(); }},
        {"DestinoAtual", [](auto& w, const auto& v) { w.DestinoAtual = v.toString(); }},
        {"ConsignatarioPrimeiroItem", [](auto& w, const auto& v) { w.ConsignatarioPrimeiroItem = v.toString(); }},
        {"DestinoPrimeiroItem", [](auto& w, const auto& v) { w.DestinoPrimeiroItem = v.toString(); }},
        {"TotalQuantidade", [](auto& w, const auto& v) { w.TotalQuantidade = v.toDouble(); }},
        {"TotalPeso", [](auto& w, const auto& v) { w.TotalPeso = v.toDouble(); }},
        {"TotalQuantidadeRodape", [](auto& w, const auto& v) { w.TotalQuantidadeRodape = v.toDouble(); }},
        {"TotalPesoRodape", [](auto& w, const auto& v) { w.TotalPesoRodape = v.toDouble(); }},
        {"NumeroDocumento", [](auto& w, const auto& v) { w.NumeroDocumento = v.toInt(); }},
        {"QuantidadePedidos", [](auto& w, const auto& v) { w.QuantidadePedidos = v.toInt(); }},
        {"VarianteLayout", [](auto& w, const auto& v) { w.VarianteLayout = v.toInt(); }},
    };
    const auto it = fields.find(name);
    if (it == fields.end())
        fail("unknown working field " + name);
    it->second(w, v);
}

const QRegularExpression& identifier()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// Column names of SCHEMA.TABLE, upper case; empty when the table does not exist. Names
// from the file reach SQL only after they matched the database's own.
QStringList tableColumns(QSqlDatabase& session, const QString& schema, const QString& table)
{
    if (!identifier().match(schema).hasMatch() || !identifier().match(table).hasMatch())
        return {};
    QSqlQuery q(session);
    if (!q.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table)))
        return {};
    QStringList columns;
    while (q.next())
        columns << q.value(1).toString().toUpper();
    return columns;
}

void exec(QSqlDatabase& session, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(session);
    if (!q.prepare(sql))
        fail(q.lastError().text() + "\n" + sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        fail(q.lastError().text() + "\n" + sql);
}

void insertRows(QSqlDatabase& session, const QString& qualified, const QJsonArray& rows)
{
    const QStringList parts = qualified.split(QLatin1Char('.'));
    const QStringList columns = parts.size() == 2 ? tableColumns(session, parts[0], parts[1]) : QStringList();
    if (columns.isEmpty())
        fail("no table " + qualified);
    for (const QJsonValue& r : rows) {
        const QJsonObject o = r.toObject();
        QStringList names, marks;
        QVariantList values;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString c = it.key().toUpper();
            if (!columns.contains(c))
                fail(QStringLiteral("%1 has no column %2").arg(qualified, it.key()));
            names << c;
            marks << QStringLiteral("?");
            values << toValue(it.value());
        }
        exec(session,
             QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)").arg(parts[0], parts[1], names.join(','), marks.join(',')),
             values);
    }
}

void setConfiguration(QSqlDatabase& session, const QString& name, const QJsonValue& value)
{
    // A setting may live in both tables (IMPRIME_DADOS_CERTIFICADO): both get it.
    const QString column = name.toUpper();
    bool known = false;
    for (const auto& [schema, table] : {std::pair{"TAROK", "CONFIG_TAROK"}, std::pair{"TAROK_VEN", "PARAMETROS"}}) {
        if (!tableColumns(session, schema, table).contains(column))
            continue;
        exec(session, QStringLiteral("UPDATE %1.%2 SET %3 = ?").arg(schema, table, column), {toValue(value)});
        known = true;
    }
    if (!known)
        fail("unknown configuration value " + name);
}

ReportSize reportSize(const QJsonObject& o)
{
    ReportSize s;
    s.lines = o.value("lines").toInt();
    s.columns = o.value("columns").toInt();
    s.open = o.value("open").toBool(true);
    return s;
}

} // namespace

Scenario Scenario::load(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot read " + fileName);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (!doc.isObject())
        fail(QStringLiteral("%1: %2 at offset %3").arg(fileName, error.errorString()).arg(error.offset));
    Scenario s;
    s.json = doc.object();
    for (const QJsonValue& v : s.json.value("orders").toArray())
        s.orders << qint64(v.toDouble());
    for (const QString& name : s.json.value("queries").toObject().keys()) {
        if (!queryMembers().count(name) && !standaloneQueryMembers().count(name))
            fail("unknown query " + name);
        s.givenQueries << name;
    }
    if (s.json.value("components").toObject().contains("DBGrid2"))
        s.givenQueries << QStringLiteral("DBGrid2");
    const QJsonObject reports = s.json.value("reports").toObject();
    s.rdprint1 = reportSize(reports.value("RDprint1").toObject());
    s.rdprint2 = reportSize(reports.value("RDprint2").toObject());
    return s;
}

void prepareDatabase(const Scenario& s, QSqlDatabase& session, const QString& clientTextsIni)
{
    const QJsonObject& j = s.json;
    if (j.contains("today"))
        qputenv("TAROK_HOJE", j.value("today").toString().toUtf8());
    if (j.contains("locale"))
        qputenv("TAROK_LOCALE", j.value("locale").toString().toUtf8());
    if (j.contains("serverClock")) {
        const QDateTime server = QDateTime::fromString(j.value("serverClock").toString(), Qt::ISODate);
        if (!server.isValid())
            fail("serverClock: not a date-time");
        tarokdb::SessionControls::setClockOffsetDays(session,
                                                     QDateTime::currentDateTime().msecsTo(server) / 86400000.0);
    }
    QSettings ini(clientTextsIni, QSettings::IniFormat);
    ini.beginGroup("TextosCliente");
    const QJsonObject texts = j.value("clientTexts").toObject();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        ini.setValue(it.key(), it.value().toString());
    ini.endGroup();
    ini.sync();

    const QJsonObject inserts = j.value("insert").toObject();
    for (auto it = inserts.begin(); it != inserts.end(); ++it)
        insertRows(session, it.key(), it.value().toArray());
    const QJsonObject config = j.value("configuration").toObject();
    for (auto it = config.begin(); it != config.end(); ++it)
        setConfiguration(session, it.key(), it.value());
    if (!s.orders.isEmpty())
        writeSelectedOrders(session, s.orders);
}

void applyToWindow(const Scenario& s, TF_CertificadoInspecao& w)
{
    const QJsonObject queries = s.json.value("queries").toObject();
    const auto members = queryMembers();
    for (auto it = queries.begin(); it != queries.end(); ++it) {
        if (!members.count(it.key()))
            fail(it.key() + " is a query of the standalone certificate window");
        HostQuery& q = w.*(members.at(it.key()));
        if (it.value().isObject()) {
            const QJsonObject o = it.value().toObject();
            loadQuery(q, o.value("rows").toArray());
            if (it.key() == "Q_Pedidos" && o.contains("selected"))
                w.DBGrid2.SelectedRows = selectedRows(o.value("selected"));
        } else {
            loadQuery(q, it.value().toArray());
        }
    }
    const QJsonObject components = s.json.value("components").toObject();
    for (auto it = components.begin(); it != components.end(); ++it)
        applyComponent(w, it.key(), it.value());
    const QJsonObject fields = s.json.value("fields").toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        applyField(w, it.key(), it.value());
    w.Q_RelatorioFrig.First();
}

void applyToStandaloneWindow(const Scenario& s, TF_CertificadoInspecaoAvulsa& w)
{
    if (s.json.contains("fields"))
        fail("the standalone certificate window has no working fields");
    const QJsonObject queries = s.json.value("queries").toObject();
    const auto members = standaloneQueryMembers();
    for (auto it = queries.begin(); it != queries.end(); ++it) {
        if (!members.count(it.key()))
            fail(it.key() + " is not a query of the standalone certificate window");
        loadQuery(w.*(members.at(it.key())), it.value().toArray());
    }
    using W = TF_CertificadoInspecaoAvulsa;
    static const std::map<QString, tarok::printing::TEdit W::*> edits = {
        {"Edit1", &W::Edit1}, {"Edit2", &W::Edit2}, {"Edit3", &W::Edit3}, {"Edit4", &W::Edit4},
        {"Edit5", &W::Edit5}, {"Edit6", &W::Edit6}, {"Edit7", &W::Edit7}, {"Edit8", &W::Edit8},
        {"Edit9", &W::Edit9}, {"Edit10", &W::Edit10}, {"Edit11", &W::Edit11}, {"Edit12", &W::Edit12},
        {"Edit13", &W::Edit13}, {"Edit14", &W::Edit14}, {"Edit15", &W::Edit15}};
    const QJsonObject components = s.json.value("components").toObject();
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it.key() == "Memo1")
            applyMemo(w.Memo1, it.value());
        else if (const auto e = edits.find(it.key()); e != edits.end())
            (w.*(e->second)).Text = it.value().toString();
        else
            fail("unknown component of the standalone certificate window " + it.key());
    }
    w.Q_Certificado_Avulsa.First();
}

} // namespace tarokhost
