/*
 * Turns a JSON scenario into the state a print starts from. Scenario::load reads the file and
 * refuses wrong shapes and values before anything is written; prepareDatabase then sets
 * environment variables, writes the client texts and fills the database, and applyToWindow or
 * applyToStandaloneWindow fills the window. Names of tables, columns and settings can only be
 * judged against the open database, and components and fields are judged as they are applied to a
 * window, so those are refused at the later steps. The helpers report through fail() with the path
 * of the entry at fault.
 */
#include "host/PrintScenario.h"
#include "host/CannotWrite.h"
#include "host/HostPrintQueries.h"
#include "host/JsonInput.h"
#include "host/LibrarySettings.h"
#include "host/StatementText.h"
#include "platform/io/SaveFile.h"
#include "platform/locale/Calendar.h"
#include "tarokdb/StandIn.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <limits>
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

// Bounds of what a scenario may give: past them the host would allocate or loop without need.
constexpr int kMaxReportLines = 1000;
constexpr int kMaxReportColumns = 1000;
constexpr qsizetype kMaxMemoLength = 100000;
constexpr int kMaxWrapWidth = 1000;
constexpr double kExactLimit = double(kOrderNumberLimit); // 2^53: every whole number below is exact

// For messages alone. Seventeen significant digits tell any two doubles apart, so a refused number
// is shown as it was read: 0.1 as 0.10000000000000001.
QString shown(const QJsonValue& v)
{
    if (v.isString())
        return '"' + v.toString() + '"';
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isNull())
        return QStringLiteral("null");
    return v.isArray() ? QStringLiteral("an array") : QStringLiteral("an object");
}

QString text(const QJsonValue& v, const QString& key)
{
    if (!v.isString())
        fail(QStringLiteral("%1: not a text: %2").arg(key, shown(v)));
    return v.toString();
}

// The database server's clock, in one form only: Qt's ISO reader would also take a date
// alone (as midnight), a blank for the "T", fractions and a zone offset that moves the
// clock by hours, each without a word.
QDateTime serverClockOf(const QString& s)
{
    // The pattern settles the form and fromString the calendar: 2024-02-30T10:00:00 fits the
    // pattern and still comes back invalid. Callers test isValid() for both cases.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
    if (!form.match(s).hasMatch())
        return {};
    return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

bool boolean(const QJsonValue& v, const QString& key)
{
    // Only JSON's own true and false pass; 1 and "true" are refused.
    if (!v.isBool())
        fail(QStringLiteral("%1: not true or false: %2").arg(key, shown(v)));
    return v.toBool();
}

// A JSON number is a double: past 2^53 a whole number is no longer kept exactly, so one
// written there would be rounded without a word.
void checkExact(double d, const QString& key)
{
    // 2^53 itself is refused too, because 9007199254740993 is already read as 9007199254740992 and
    // the two can no longer be told apart. Written as a negated "less than", the test also refuses
    // a NaN.
    if (!(std::fabs(d) < kExactLimit))
        fail(QStringLiteral("%1: %2 is beyond 2^53 and would not be kept exactly").arg(key, QString::number(d, 'g', 17)));
}

double number(const QJsonValue& v, const QString& key)
{
    if (!v.isDouble())
        fail(QStringLiteral("%1: not a number: %2").arg(key, shown(v)));
    checkExact(v.toDouble(), key);
    return v.toDouble();
}

// A value for a column or a setting: a text, a number, true/false or null, never a list or
// an object (which would reach the database as NULL).
QJsonValue single(const QJsonValue& v, const QString& key)
{
    // null passes: it is how a scenario puts NULL into a column or a setting.
    if (v.isArray() || v.isObject())
        fail(QStringLiteral("%1: not a single value (a text, a number, true, false or null): %2").arg(key, shown(v)));
    if (v.isDouble())
        checkExact(v.toDouble(), key);
    return v;
}

// Keys an object of the scenario may hold; any other is refused, naming where it stands.
void onlyKeys(const QJsonObject& o, const QStringList& known, const QString& where)
{
    // Keys are compared with their case, so "Orders" is unknown where "orders" is known.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            fail(QStringLiteral("%1unknown key %2 (known: %3)")
                     .arg(where.isEmpty() ? QString() : where + QStringLiteral(": "), it.key(), known.join(QStringLiteral(", "))));
}

// Rows as an array of objects whose values are single values.
QJsonArray rowsOf(const QJsonValue& v, const QString& key)
{
    if (!v.isArray())
        fail(QStringLiteral("%1: not an array of rows: %2").arg(key, shown(v)));
    const QJsonArray rows = v.toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows count from 0 in the messages, so a value at fault in the first row is named like
        // insert.SCHEMA.TABLE[0].COLUMN.
        const QString row = QStringLiteral("%1[%2]").arg(key).arg(i);
        if (!rows[i].isObject())
            fail(QStringLiteral("%1: not a row (an object): %2").arg(row, shown(rows[i])));
        const QJsonObject o = rows[i].toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            single(it.value(), row + QLatin1Char('.') + it.key());
    }
    return rows;
}

// A whole number in [low, high]; a fraction, a text or a number past the bounds is refused.
int integer(const QJsonValue& v, const QString& key, int low = std::numeric_limits<int>::min(),
            int high = std::numeric_limits<int>::max())
{
    // A value that is no number becomes NaN, and NaN differs even from its own floor, so one test
    // refuses texts and fractions alike (2.5 against 2). The bounds are never wider than int, so
    // the cast at the end cannot overflow.
    const double d = v.isDouble() ? v.toDouble() : std::nan("");
    if (!(d == std::floor(d)) || d < low || d > high)
        fail(QStringLiteral("%1: not a whole number from %2 to %3: %4").arg(key).arg(low).arg(high).arg(shown(v)));
    return int(d);
}

qint64 orderNumber(const QJsonValue& v)
{
    const double d = v.isDouble() ? v.toDouble() : std::nan("");
    // Below 2^53 each whole number has a double of its own, so the cast loses nothing. 0 and
    // negative numbers are refused.
    if (!(d == std::floor(d)) || d < 1 || d >= kExactLimit)
        fail(QStringLiteral("orders: not an order number (a positive whole number): %1").arg(shown(v)));
    return qint64(d);
}

QJsonObject object(const QJsonObject& j, const QString& key)
{
    const QJsonValue v = j.value(key);
    // An absent key is undefined and yields an empty object, over which the callers' loops do
    // nothing. A null is not undefined and is refused.
    if (!v.isUndefined() && !v.isObject())
        fail(QStringLiteral("%1: not an object: %2").arg(key, shown(v)));
    return v.toObject();
}

QVariant toValue(const QJsonValue& v)
{
    // An empty QVariant binds as NULL. Lists and objects must have been refused by single() before
    // this, since the last line would turn them into an empty text. Whole numbers stay doubles.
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
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (!tarok::regional::IsCalendarDayCount(d))
            fail(QStringLiteral("%1: %2 is not a day count of the years 1 to 9999")
                     .arg(QString::fromLatin1(what), QString::number(d, 'g', 17)));
        return d;
    }
    if (!v.isString())
        fail(QStringLiteral("%1: not a date or time: %2").arg(QString::fromLatin1(what), shown(v)));
    const QString s = v.toString();
    // Day 0 is midnight of 30 December 1899, so 2024-01-01T12:00:00 gives 45292.5: 45292 whole
    // days and half a day.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    // A time alone is tried first and gives only the fraction of a day: "06:00" is 0.25. Two
    // colons choose the form with seconds.
    const QTime t = QTime::fromString(s, s.count(':') == 2 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    if (t.isValid())
        return t.msecsSinceStartOfDay() / 86400000.0;
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    if (!dt.isValid())
        fail(QStringLiteral("%1: not a date or time: %2").arg(QString::fromLatin1(what), s));
    // daysTo counts from date to date and leaves the time of day out, so the time is added
    // separately.
    return base.daysTo(dt) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The rows of a query the scenario gives. The query keeps the columns it has (those of the
// host's SQL), as a real query's result does when it has no rows; a column the rows add
// comes after them.
void loadQuery(HostQuery& q, const QJsonArray& rows)
{
    // All columns are gathered before the first row is built, as each row is sized to the full
    // list. With columns A and B and the rows {"b": 1} and {"C": 2}, the list becomes A, B, C; the
    // first row fills index 1 and the second index 2.
    QStringList columns = q.columns();
    for (const QJsonValue& r : rows)
        for (const QString& k : r.toObject().keys())
            if (!columns.contains(k.toUpper()))
                columns << k.toUpper();
    std::vector<HostQuery::Row> out;
    for (const QJsonValue& r : rows) {
        const QJsonObject o = r.toObject();
        HostQuery::Row row(columns.size());
        // indexOf finds each key, since the pass above put them all in the list. A column the row
        // leaves out keeps the value the Row was built with.
        for (auto it = o.begin(); it != o.end(); ++it)
            row[columns.indexOf(it.key().toUpper())] = toValue(it.value());
        out.push_back(std::move(row));
    }
    q.setRows(columns, std::move(out));
}

// The query names a scenario may use, bound to the window's members. checkShape accepts names by
// these keys and applyToWindow reaches the queries through them, so a query added here is known to
// both.
std::map<QString, HostQuery TF_CertificadoInspecao::*> queryMembers()
{
    return {{"Q_RelatorioFrig", &TF_CertificadoInspecao::Q_RelatorioFrig},
            {"Q_Pedidos", &TF_CertificadoInspecao::Q_Pedidos},
            {"Q_Empresa", &TF_CertificadoInspecao::Q_Empresa},
            {"Q_Verifica_Imprime_Dados", &TF_CertificadoInspecao::Q_Verifica_Imprime_Dados},
            {"Q_SIF", &TF_CertificadoInspecao::Q_SIF}};
}

// Q_Empresa stands in both maps, so a scenario that gives it alone suits either window.
std::map<QString, HostQuery TF_CertificadoInspecaoAvulsa::*> standaloneQueryMembers()
{
    return {{"Q_Certificado_Avulsa", &TF_CertificadoInspecaoAvulsa::Q_Certificado_Avulsa},
            {"Q_Empresa", &TF_CertificadoInspecaoAvulsa::Q_Empresa}};
}

// A grid selection: N selects the first N rows, an array the rows it lists (from 1), in order.
QList<int> selectedRows(const QJsonValue& v, const QString& key)
{
    constexpr int kMaxRows = 100000;
    QList<int> rows;
    // A list may skip, repeat and reorder rows: [3, 1] selects row 3 and then row 1. A count of 3
    // gives 1, 2, 3. Zero is allowed as a count, selecting nothing, but not as a row in a list.
    if (v.isArray()) {
        for (const QJsonValue& r : v.toArray())
            rows << integer(r, key, 1, kMaxRows);
        return rows;
    }
    for (int i = 1, n = integer(v, key, 0, kMaxRows); i <= n; ++i)
        rows << i;
    return rows;
}

// The components that take a plain text. applyComponent looks here first and turns to its own
// chain of names for those that need another kind of value.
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

void applyMemo(tarok::printing::TMemo& m, const QString& name, const QJsonValue& v)
{
    if (v.isObject())
        onlyKeys(v.toObject(), {QStringLiteral("text"), QStringLiteral("wrapWidth")}, name);
    // A bare value is wrapped as the "text" of an object, so that both spellings take one path:
    // "abc" is handled as {"text": "abc"}, and a bare number is refused by text() like one inside
    // an object.
    const QJsonObject o = v.isObject() ? v.toObject() : QJsonObject{{"text", v}};
    const QString memoText = text(o.value("text"), name + ".text");
    if (memoText.size() > kMaxMemoLength)
        fail(QStringLiteral("%1.text: longer than %2 characters").arg(name).arg(kMaxMemoLength));
    m.setText(memoText);
    // Without "wrapWidth" the memo keeps the width it had.
    if (o.contains("wrapWidth"))
        m.WrapWidth = integer(o.value("wrapWidth"), name + ".wrapWidth", 0, kMaxWrapWidth);
}

// Sets one component of the window. The component decides which kind of value is read, and the
// reader refuses the others under the component's name. AdrockRadioGroup1 takes -1 as well, the
// index a VCL radio group has while nothing is chosen.
void applyComponent(TF_CertificadoInspecao& w, const QString& name, const QJsonValue& v)
{
    const auto edits = editMembers();
    if (auto it = edits.find(name); it != edits.end()) {
        (w.*(it->second)).Text = text(v, name);
        return;
    }
    auto memo = [&](tarok::printing::TMemo& m) { applyMemo(m, name, v); };
    if (name == "Memo1") memo(w.Memo1);
    else if (name == "DBMemo1") memo(w.DBMemo1);
    else if (name == "CheckBox1") w.CheckBox1.Checked = boolean(v, name);
    else if (name == "CheckBox2") w.CheckBox2.Checked = boolean(v, name);
    else if (name == "AdrockRadioGroup1") w.AdrockRadioGroup1.ItemIndex = integer(v, name, -1);
    else if (name == "edVias") w.edVias.setValue(number(v, name));
    else if (name == "AdrockDateTimeEdit3") w.AdrockDateTimeEdit3.Time = dayCount(v, "AdrockDateTimeEdit3");
    else if (name == "edit_data_emissao") w.edit_data_emissao.Date = dayCount(v, "edit_data_emissao");
    else if (name == "DBGrid2") w.DBGrid2.SelectedRows = selectedRows(v, name);
    else fail("unknown component " + name);
}

void applyField(TF_CertificadoInspecao& w, const QString& name, const QJsonValue& v)
{
    // Built once, on the first call. Each entry ties a field to the reader that checks its kind of
    // value, and repeats the field's name because the reader puts it in the message.
    static const std::map<QString, std::function<void(TF_CertificadoInspecao&, const QJsonValue&)>> fields = {
        {"DeslocamentoColuna", [](auto& w, const auto& v) { w.DeslocamentoColuna = integer(v, "DeslocamentoColuna"); }},
        {"Diversos", [](auto& w, const auto& v) { w.Diversos = boolean(v, "Diversos"); }},
        {"DiversosVerificado", [](auto& w, const auto& v) { w.DiversosVerificado = boolean(v, "DiversosVerificado"); }},
        {"ConsignatarioInicial", [](auto& w, const auto& v) { w.ConsignatarioInicial = text(v, "ConsignatarioInicial"); }},
        {"DestinoInicial", [](auto& w, const auto& v) { w.DestinoInicial = text(v, "DestinoInicial"); }},
        {"ConsignatarioAtual", [](auto& w, const auto& v) { w.ConsignatarioAtual = text(v, "ConsignatarioAtual"); }},
        {"DestinoAtual", [](auto& w, const auto& v) { w.DestinoAtual = text(v, "DestinoAtual"); }},
        {"ConsignatarioPrimeiroItem", [](auto& w, const auto& v) { w.ConsignatarioPrimeiroItem = text(v, "ConsignatarioPrimeiroItem"); }},
        {"DestinoPrimeiroItem", [](auto& w, const auto& v) { w.DestinoPrimeiroItem = text(v, "DestinoPrimeiroItem"); }},
        {"TotalQuantidade", [](auto& w, const auto& v) { w.TotalQuantidade = number(v, "TotalQuantidade"); }},
        {"TotalPeso", [](auto& w, const auto& v) { w.TotalPeso = number(v, "TotalPeso"); }},
        {"TotalQuantidadeRodape", [](auto& w, const auto& v) { w.TotalQuantidadeRodape = number(v, "TotalQuantidadeRodape"); }},
        {"TotalPesoRodape", [](auto& w, const auto& v) { w.TotalPesoRodape = number(v, "TotalPesoRodape"); }},
        {"NumeroDocumento", [](auto& w, const auto& v) { w.NumeroDocumento = integer(v, "NumeroDocumento"); }},
        {"QuantidadePedidos", [](auto& w, const auto& v) { w.QuantidadePedidos = integer(v, "QuantidadePedidos"); }},
        {"VarianteLayout", [](auto& w, const auto& v) { w.VarianteLayout = integer(v, "VarianteLayout"); }},
    };
    const auto it = fields.find(name);
    if (it == fields.end())
        fail("unknown working field " + name);
    it->second(w, v);
}

// A locale name as "pt_BR" (or a language alone, "pt"). Qt takes a name it does not know
// for the C locale, and a known language with an unknown territory for the language's
// first one, without a word: either would print numbers with separators nobody chose.
void checkLocale(const QJsonValue& v)
{
    const QString name = text(v, "locale");
    static const QRegularExpression form(QStringLiteral("^([a-z]{2,3})(?:[_-][A-Z][a-z]{3})?(?:[_-]([A-Z]{2}|[0-9]{3}))?$"));
    const QRegularExpressionMatch m = form.match(name);
    // QLocale does not report a name it cannot place, so what it settled on is turned back into
    // codes and compared with what was written. For "pt_XX" the territory found has another code
    // than XX and the name is refused; "pt" alone passes because the second group is empty. A
    // script between the two, as in "zh_Hant_TW", is allowed but not compared.
    const QLocale locale(name);
    const bool known = m.hasMatch() && locale.language() != QLocale::C
        && QLocale::languageToCode(locale.language()) == m.captured(1)
        && (m.captured(2).isEmpty() || QLocale::territoryToCode(locale.territory()) == m.captured(2));
    if (!known)
        fail(QStringLiteral("locale: not a locale that Qt knows (a language and a territory, as \"pt_BR\" or "
                            "\"en_US\"): %1").arg(shown(v)));
}

const QRegularExpression& identifier()
{
    // ASCII letters, digits and underscores, with no digit first, so that a name that matches
    // stays one word in the statement it is put into.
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
    // SQLite answers for an unknown table with no rows instead of an error, so that case ends in
    // the same empty list as a statement that fails.
    if (!q.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table)))
        return {};
    QStringList columns;
    // Field 1 of a table_info row is the column's name.
    while (q.next())
        columns << q.value(1).toString().toUpper();
    return columns;
}

// `where` names the scenario's entry that the statement carries out.
void exec(QSqlDatabase& session, const QString& sql, const QVariantList& binds, const QString& where)
{
    QSqlQuery q(session);
    if (!q.prepare(sql))
        fail(where + ": " + q.lastError().text() + " in: " + statementInBrief(sql));
    // Values are bound by position, so the caller must list them in the order of the question
    // marks.
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        fail(where + ": " + q.lastError().text() + " in: " + statementInBrief(sql));
}

void insertRows(QSqlDatabase& session, const QString& qualified, const QJsonArray& rows)
{
    const QString where = QStringLiteral("insert.") + qualified;
    const QStringList parts = qualified.split(QLatin1Char('.'));
    // The name must be exactly SCHEMA.TABLE: one part or three leave the list empty and are
    // reported as a missing table.
    const QStringList columns = parts.size() == 2 ? tableColumns(session, parts[0], parts[1]) : QStringList();
    if (columns.isEmpty())
        fail(where + ": no table " + qualified);
    // Each row is a statement of its own, because rows may name different columns. No transaction
    // is opened here, so what becomes of the rows inserted before a failing one is up to the
    // caller.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString row = QStringLiteral("%1[%2]").arg(where).arg(i);
        const QJsonObject o = rows[i].toObject();
        QStringList names, marks;
        QVariantList values;
        for (auto it = o.begin(); it != o.end(); ++it) {
            // tableColumns gives upper case, so with the key raised too a scenario may write its
            // column names in any case.
            const QString c = it.key().toUpper();
            if (!columns.contains(c))
                fail(QStringLiteral("%1: %2 has no column %3").arg(row, qualified, it.key()));
            // Names, marks and values grow together, one of each per key, which keeps each value
            // under its own column when they are bound.
            names << c;
            marks << QStringLiteral("?");
            values << toValue(it.value());
        }
        exec(session,
             QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)").arg(parts[0], parts[1], names.join(','), marks.join(',')),
             values, row);
    }
}

void setConfiguration(QSqlDatabase& session, const QString& name, const QJsonValue& value)
{
    // A setting may live in both tables (IMPRIME_DADOS_CERTIFICADO): both get it.
    const QString column = name.toUpper();
    bool known = false;
    for (const auto& [schema, table] : {std::pair{"TAROK", "CONFIG_TAROK"}, std::pair{"TAROK_VEN", "PARAMETROS"}}) {
        // A table without the column is passed over; the name is unknown only when neither table
        // has it. The check also means that the name put into the statement below is one of the
        // database's own.
        if (!tableColumns(session, schema, table).contains(column))
            continue;
        // There is no WHERE, so each row the table holds gets the value.
        exec(session, QStringLiteral("UPDATE %1.%2 SET %3 = ?").arg(schema, table, column), {toValue(value)},
             "configuration." + name);
        known = true;
    }
    if (!known)
        fail("unknown configuration value " + name);
}

// Lines and columns not given stay 0: the host's page for the export.
ReportSize reportSize(const QJsonObject& reports, const QString& name)
{
    // A report the scenario does not give reads as an empty object and so yields an unchanged
    // ReportSize.
    const QJsonObject o = object(reports, name);
    ReportSize s;
    if (o.contains("lines"))
        s.lines = integer(o.value("lines"), name + ".lines", 1, kMaxReportLines);
    if (o.contains("columns"))
        s.columns = integer(o.value("columns"), name + ".columns", 1, kMaxReportColumns);
    if (o.contains("open"))
        s.open = boolean(o.value("open"), name + ".open");
    return s;
}

// The keys of a scenario and of its client texts (the library reads no others).
const QStringList& scenarioKeys()
{
    // checkShape refuses a key that is not listed here, so a new part of the scenario has to be
    // added before load lets it through.
    static const QStringList keys = {"orders", "insert", "configuration", "queries", "components", "fields",
                                     "reports", "clientTexts", "today", "serverClock", "locale"};
    return keys;
}

const QStringList& clientTextNames()
{
    // writeClientTexts puts these names into the INI file as they stand, so none may hold "=" or a
    // line break.
    static const QStringList names = {"TextoFirma", "PalavraPlanta", "EmpresaRemetente", "TextoRegistroPlanta",
                                      "TextoMarcaPlanta", "TextoPlantaSorvane", "TextoFirmaRemetente",
                                      "TextoFirmaEmbarcadorEmpresa2", "TextoFirmaEmbarcadorEmpresa6"};
    return names;
}

// Every key and every value that reaches the database or the INI file, checked before
// either is written; components and fields are checked on a window of their own.
void checkShape(const QJsonObject& j)
{
    onlyKeys(j, scenarioKeys(), {});
    const QJsonObject inserts = object(j, "insert");
    for (auto it = inserts.begin(); it != inserts.end(); ++it)
        rowsOf(it.value(), "insert." + it.key());
    const QJsonObject config = object(j, "configuration");
    for (auto it = config.begin(); it != config.end(); ++it)
        single(it.value(), "configuration." + it.key());
    const QJsonObject queries = object(j, "queries");
    for (auto it = queries.begin(); it != queries.end(); ++it) {
        // Which of the two windows the scenario is for is not known here, so the name only has to
        // belong to one of them; the apply functions refuse a query of the other window.
        if (!queryMembers().count(it.key()) && !standaloneQueryMembers().count(it.key()))
            fail("unknown query " + it.key());
        const QString key = "queries." + it.key();
        // Q_Pedidos alone carries a selection beside its rows.
        if (it.key() == "Q_Pedidos" && it.value().isObject()) {
            const QJsonObject o = it.value().toObject();
            // Both keys are optional. What "selected" holds is checked only when applyToWindow
            // reads it.
            onlyKeys(o, {QStringLiteral("rows"), QStringLiteral("selected")}, key);
            if (o.contains("rows"))
                rowsOf(o.value("rows"), key + ".rows");
        } else {
            rowsOf(it.value(), key);
        }
    }
    const QJsonObject reports = object(j, "reports");
    onlyKeys(reports, {QStringLiteral("RDprint1"), QStringLiteral("RDprint2")}, "reports");
    // Only the keys are checked here; reportSize checks their values, still within load.
    for (auto it = reports.begin(); it != reports.end(); ++it)
        onlyKeys(object(reports, it.key()), {QStringLiteral("lines"), QStringLiteral("columns"), QStringLiteral("open")},
                 "reports." + it.key());
    const QJsonObject texts = object(j, "clientTexts");
    onlyKeys(texts, clientTextNames(), "clientTexts");
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        // A client text is one line of its file.
        const QString value = text(it.value(), "clientTexts." + it.key());
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            fail(QStringLiteral("clientTexts.%1: not one line: %2").arg(it.key(), shown(it.value())));
    }
    // Called for the refusal alone: a value that is present and no object throws, and the result
    // is not needed.
    object(j, "components");
    object(j, "fields");
}

} // namespace

Scenario Scenario::load(const QString& fileName)
{
    Scenario s;
    try {
        s.json = readJsonObject(fileName, QStringLiteral("a scenario is a JSON object"));
    } catch (const std::runtime_error& e) {
        // Gives a file that cannot be read or parsed the same "scenario: " beginning as the checks
        // below.
        fail(QString::fromUtf8(e.what()));
    }
    // Must come before the reads below: toObject() turns a value of the wrong kind into an empty
    // object, and the entry would be passed over without a message.
    checkShape(s.json);
    if (s.json.contains("orders") && !s.json.value("orders").isArray())
        fail("orders: not an array of order numbers");
    // Order and repeats are kept as given. An absent "orders" reads as an empty array, which
    // leaves s.orders empty.
    for (const QJsonValue& v : s.json.value("orders").toArray())
        s.orders << orderNumber(v);
    // The date is only tested here; prepareDatabase later passes the text on as it was written.
    if (s.json.contains("today")
        && !QDate::fromString(text(s.json.value("today"), "today"), QStringLiteral("yyyy-MM-dd")).isValid())
        fail("today: not a date (YYYY-MM-DD): " + s.json.value("today").toString());
    if (s.json.contains("serverClock")
        && !serverClockOf(text(s.json.value("serverClock"), "serverClock")).isValid())
        fail("serverClock: not a date-time (YYYY-MM-DDTHH:MM:SS): " + s.json.value("serverClock").toString());
    if (s.json.contains("locale"))
        checkLocale(s.json.value("locale"));
    for (const QString& name : s.json.value("queries").toObject().keys())
        s.givenQueries << name;
    for (const QString& name : s.json.value("fields").toObject().keys())
        s.givenFields << name;
    // The grid counts as given when it is set as a component. A selection inside Q_Pedidos adds no
    // name of its own, as Q_Pedidos is already listed by the loop over the queries.
    if (s.json.value("components").toObject().contains("DBGrid2"))
        s.givenQueries << QStringLiteral("DBGrid2");
    const QJsonObject reports = s.json.value("reports").toObject();
    s.rdprint1 = reportSize(reports, "RDprint1");
    s.rdprint2 = reportSize(reports, "RDprint2");
    return s;
}

// The client texts (names and one-line texts, as the scenario checked them) as a person
// writes them, "Name=value" a line, so that the library reads
// each back exactly: its reader takes everything after the first "=", drops trailing blanks
// and one enclosing pair of double quotes, so a value with blanks at an end, or one that is
// itself in quotes, is written inside one more pair. QSettings would quote and escape
// commas, semicolons and quotes, which the library keeps as typed.
static void writeClientTexts(const QString& path, const QJsonObject& texts)
{
    QByteArray ini = "[TextosCliente]\n";
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const QString value = it.value().toString();
        auto blank = [](QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); };
        // The length test keeps a lone double quote from counting as a pair, since it both starts
        // and ends the text.
        const bool quoted = value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
        // Emptiness is tested first because front() and back() need a character. A value such as
        // A, B is written bare, while "A" becomes ""A"", from which the reader takes the outer
        // pair off again.
        const bool wrap = !value.isEmpty() && (blank(value.front()) || blank(value.back()) || quoted);
        const QString written = wrap ? QString(QLatin1Char('"') + value + QLatin1Char('"')) : value;
        ini += QString(it.key() + QLatin1Char('=') + written).toUtf8() + '\n';
    }
    try {
        tarok::io::SaveFile(path, ini);
    } catch (const tarok::io::SaveError& e) {
        fail(QStringLiteral("clientTexts: ") + cannotWrite(path, e.reason()));
    }
}

QString nameClientTexts(const Scenario& s, const QString& clientTextsIni)
{
    // Presence decides, not content: an empty object also takes the place of a file the user
    // named, and prepareDatabase then writes the section line alone. Here the variable only names
    // the file; nothing is written until prepareDatabase is given the path.
    if (s.json.contains("clientTexts")) {
        qputenv("TAROK_TEXTOS_CLIENTE", clientTextsIni.toLocal8Bit());
        return clientTextsIni;
    }
    // A file the user named and the library cannot read would give each layout its own
    // defaults without a word.
    tarokhost::checkSettingsFile("TAROK_TEXTOS_CLIENTE");
    // An empty path makes prepareDatabase write no client texts.
    return {};
}

void prepareDatabase(const Scenario& s, QSqlDatabase& session, const QString& clientTextsIni)
{
    const QJsonObject& j = s.json;
    // These variables are set for the whole process and are not restored here. A key the scenario
    // leaves out keeps whatever the environment already held.
    if (j.contains("today"))
        qputenv("TAROK_HOJE", j.value("today").toString().toUtf8());
    if (j.contains("locale"))
        qputenv("TAROK_LOCALE", j.value("locale").toString().toUtf8());
    if (j.contains("serverClock")) {
        const QDateTime server = serverClockOf(j.value("serverClock").toString());
        if (!server.isValid())
            fail("serverClock: not a date-time");
        // The offset is the wanted time less this machine's present time, in days: a server clock
        // six hours ahead gives 0.25, one in the past a negative number.
        tarokdb::SessionControls::setClockOffsetDays(session,
                                                     QDateTime::currentDateTime().msecsTo(server) / 86400000.0);
    }
    if (!clientTextsIni.isEmpty())
        writeClientTexts(clientTextsIni, j.value("clientTexts").toObject());

    // Before the configuration, whose UPDATE reaches the rows that are there when it runs: a
    // settings row inserted by the scenario then gets the configured values too.
    const QJsonObject inserts = j.value("insert").toObject();
    for (auto it = inserts.begin(); it != inserts.end(); ++it)
        insertRows(session, it.key(), it.value().toArray());
    const QJsonObject config = j.value("configuration").toObject();
    for (auto it = config.begin(); it != config.end(); ++it)
        setConfiguration(session, it.key(), it.value());
    // Without orders the call is left out, so an empty list does not touch what the database
    // holds.
    if (!s.orders.isEmpty())
        writeSelectedOrders(session, s.orders);
}

void applyToWindow(const Scenario& s, TF_CertificadoInspecao& w)
{
    const QJsonObject queries = s.json.value("queries").toObject();
    const auto members = queryMembers();
    for (auto it = queries.begin(); it != queries.end(); ++it) {
        // load accepted the names of both windows, so a query that belongs only to the other one
        // is refused here.
        if (!members.count(it.key()))
            fail(it.key() + " is a query of the standalone certificate window");
        HostQuery& q = w.*(members.at(it.key()));
        // checkShape lets no query but Q_Pedidos be an object. One with "selected" and no "rows"
        // loads the query empty, as the missing key reads as an empty array.
        if (it.value().isObject()) {
            const QJsonObject o = it.value().toObject();
            loadQuery(q, o.value("rows").toArray());
            if (it.key() == "Q_Pedidos" && o.contains("selected"))
                w.DBGrid2.SelectedRows = selectedRows(o.value("selected"), "Q_Pedidos.selected");
        } else {
            loadQuery(q, it.value().toArray());
        }
    }
    // After the queries, so a DBGrid2 given as a component replaces the selection that Q_Pedidos
    // brought with it.
    const QJsonObject components = s.json.value("components").toObject();
    for (auto it = components.begin(); it != components.end(); ++it)
        applyComponent(w, it.key(), it.value());
    const QJsonObject fields = s.json.value("fields").toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        applyField(w, it.key(), it.value());
    // Done last, once the rows are loaded, so that the query stands on its first row; it runs also
    // when the scenario gave this query no rows.
    w.Q_RelatorioFrig.First();
}

void applyToStandaloneWindow(const Scenario& s, TF_CertificadoInspecaoAvulsa& w)
{
    // Refused for being there at all, even as an empty object, instead of being ignored.
    if (s.json.contains("fields"))
        fail("the standalone certificate window has no working fields");
    const QJsonObject queries = s.json.value("queries").toObject();
    const auto members = standaloneQueryMembers();
    for (auto it = queries.begin(); it != queries.end(); ++it) {
        if (!members.count(it.key()))
            fail(it.key() + " is not a query of the standalone certificate window");
        // The value is a list by now: checkShape allows an object for Q_Pedidos alone, which the
        // test above has refused for this window.
        loadQuery(w.*(members.at(it.key())), it.value().toArray());
    }
    using W = TF_CertificadoInspecaoAvulsa;
    // Besides Memo1 these are the components a scenario may set in this window; any other name
    // ends in the refusal below, including those applyComponent knows.
    static const std::map<QString, tarok::printing::TEdit W::*> edits = {
        {"Edit1", &W::Edit1}, {"Edit2", &W::Edit2}, {"Edit3", &W::Edit3}, {"Edit4", &W::Edit4},
        {"Edit5", &W::Edit5}, {"Edit6", &W::Edit6}, {"Edit7", &W::Edit7}, {"Edit8", &W::Edit8},
        {"Edit9", &W::Edit9}, {"Edit10", &W::Edit10}, {"Edit11", &W::Edit11}, {"Edit12", &W::Edit12},
        {"Edit13", &W::Edit13}, {"Edit14", &W::Edit14}, {"Edit15", &W::Edit15}};
    const QJsonObject components = s.json.value("components").toObject();
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it.key() == "Memo1")
            applyMemo(w.Memo1, it.key(), it.value());
        else if (const auto e = edits.find(it.key()); e != edits.end())
            (w.*(e->second)).Text = text(it.value(), it.key());
        else
            fail("unknown component of the standalone certificate window " + it.key());
    }
    // As in applyToWindow, the move to the first row comes after the rows are in place.
    w.Q_Certificado_Avulsa.First();
}

} // namespace tarokhost
