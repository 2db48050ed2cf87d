// The emulated server side: packages, stored functions, sequences, USER, SYSDATE and the
// Oracle built-ins whose SQLite namesakes behave differently (NULL for '', formats).
// Errors carry Oracle's code and text, as the real server would report them.
#include "tarokdb/ServerFunctions.h"
#include "tarokdb/OracleValues.h"
#include "tarokdb/SessionState.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <cmath>
#include <functional>
#include <sqlite3.h>

namespace tarokdb {

namespace {

// registerServerFunctions passes the same pointer as user data for each function, so all functions
// on one handle share one SessionState. They only borrow it; its end is tied to the closing of the
// handle.
SessionState* state(sqlite3_context* ctx) { return static_cast<SessionState*>(sqlite3_user_data(ctx)); }

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// SQL NULL arrives as a null pointer with zero bytes and becomes an empty QString. A caller that
// must tell NULL from empty text has to test isNull first.
QString text(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) { // Oracle: the empty text is NULL
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because utf8 is
    // destroyed when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Makes the running SQL statement fail with this message. SQLite takes its own copy of the text,
// so the local buffer may go. Callers set no other result afterwards.
void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// Returns whole values as INTEGER, so 12.0 is seen as 12 while 12.5 stays a REAL. The bound 9e15
// lies just under 2^53 (about 9.007e15), below which a double holds every integer exactly; larger
// values stay REAL.
void resultNumber(sqlite3_context* ctx, double v)
{
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

// A value read as an Oracle number: numbers as they are, text converted, else an error.
std::optional<double> number(sqlite3_context* ctx, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        if (auto n = parseNumber(text(v)))
            return n;
        // Text that parseNumber refuses joins NULL and BLOB in the error below. NULL is therefore
        // an error here, and callers that want NULL to give NULL must test for it first. When
        // nullopt comes back the error is already set, so the caller just returns.
        [[fallthrough]];
    default:
        resultError(ctx, QStringLiteral("ORA-01722: invalid number"));
        return std::nullopt;
    }
}

// Only text can be a date, so a number such as 20260315 is never taken for one. Unlike number,
// this sets no error on failure: toChar and trunc use the empty result to go on to their numeric
// path.
std::optional<QDateTime> dateValue(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return parseDate(text(v));
    return std::nullopt;
}

// Runs SQL on the session's own handle from inside a function (allowed by SQLite), binding
// ARGS in order; ROW is called for each result row. Returns the error text, empty on success.
QString runNested(sqlite3* db, const char* sql, const QVariantList& args,
    const std::function<void(sqlite3_stmt*)>& row = {})
{
    sqlite3_stmt* stmt = nullptr;
    // When preparing fails, stmt stays null, so this early return has nothing to finalize.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    // SQLite counts parameters from 1 and the list from 0, hence the i + 1 in each bind.
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& a = args[i];
        if (a.isNull()) {
            sqlite3_bind_null(stmt, i + 1);
        } else if (a.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, a.toDouble());
        } else if (a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(stmt, i + 1, a.toLongLong());
        } else {
            // Whatever is neither null, Double, Int nor LongLong is bound as its text. The buffer
            // lives for one pass of the loop only, so SQLite must copy it.
            const QByteArray utf8 = a.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    // Steps to the end even when no callback was given, so an INSERT is carried out by the same
    // loop as a SELECT. The callback has no way to stop the loop early; it can only ignore further
    // rows.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (row)
            row(stmt);
    // The message must be read before sqlite3_finalize, because later calls on the handle may
    // replace it.
    QString error;
    if (rc != SQLITE_DONE)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return error;
}

// A NULL column comes back as an empty QString; callers for whom the difference matters check
// sqlite3_column_type first.
QString columnText(sqlite3_stmt* stmt, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)), sqlite3_column_bytes(stmt, col));
}

// --- PKG_TAROK, NLS, role -------------------------------------------------------------

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // NULL clears the company, after which getEmpresa returns NULL again. Any other value must
    // read as a number and is rounded to a whole one; if it does not, the previous company stays
    // in place.
    if (isNull(argv[0])) {
        state(ctx)->company = QVariant();
    } else {
        const auto v = number(ctx, argv[0]);
        if (!v)
            return;
        state(ctx)->company = static_cast<qlonglong>(std::llround(*v));
    }
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QVariant& c = state(ctx)->company;
    if (c.isNull())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, c.toLongLong());
}

// One body serves the three rights functions, with the key into the session's rights fixed at
// compile time. A right with no entry reads as 0.
template <const char* Flag>
void getRight(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int(ctx, state(ctx)->rights.value(QLatin1String(Flag), 0));
}
// These are named arrays because a string literal cannot be used directly as a template argument.
// Their text must match the keys under which the rights are stored.
constexpr char kNoInsert[] = "NO_INSERT";
constexpr char kNoUpdate[] = "NO_UPDATE";
constexpr char kNoDelete[] = "NO_DELETE";

// Only records that the call was made. The conversion functions below do not read this flag, so
// their formats do not change with it.
void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**)
{
    state(ctx)->nlsSet = true;
    sqlite3_result_null(ctx);
}

// Hashes the salt bytes followed by the password's UTF-8 bytes and gives the digest as lowercase
// hex. setRole and rolePasswordHash both come through here, so the stored and the computed hash
// cannot drift apart.
QByteArray passwordHash(const QByteArray& salt, const QString& password)
{
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256).toHex();
}

// Enables the role once the name and then the password have been checked. A NULL argument reads as
// empty text, so a NULL role ends in ORA-01924. A failed call returns before roleEnabled is
// touched and so does not switch off a role enabled earlier.
void setRole(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    SessionState* s = state(ctx);
    const QString role = text(argv[0]);
    const QString password = text(argv[1]);
    if (role != QLatin1String("TAROK_USER")) {
        resultError(ctx, QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role));
        return;
    }
    // The settings are read anew on each call, so a changed password takes effect at the next
    // attempt without reopening the session.
    QHash<QString, QString> settings;
    const QString error = runNested(s->db, "SELECT NAME, VALUE FROM main.STANDIN_SETTING", {},
        [&](sqlite3_stmt* st) { settings.insert(columnText(st, 0), columnText(st, 1)); });
    if (!error.isEmpty()) {
        resultError(ctx, error);
        return;
    }
    const QString salt = settings.value(QStringLiteral("ROLE_PASSWORD_SALT"));
    const QString hash = settings.value(QStringLiteral("ROLE_PASSWORD_SHA256"));
    // With no stored hash, every password is refused. The comparison is by exact bytes, so the
    // stored hash must be lowercase hex, as toHex writes it.
    if (hash.isEmpty() || passwordHash(salt.toUtf8(), password) != hash.toUtf8()) {
        resultError(ctx, QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
        return;
    }
    s->roleEnabled = true;
    sqlite3_result_null(ctx);
}

// --- pkg_erro ---------------------------------------------------------------------------

// The user's wording of an error: the row whose ERRO is the whole text, else the longest
// ERRO found inside the text (an "ORA-00001" code, a constraint name), else the text itself.
void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString message = text(argv[0]);
    QString best;
    // Minus one means that no row has matched yet, which keeps "no match" apart from a match whose
    // MENSAGEM is empty.
    qsizetype bestLength = -1;
    bool exact = false;
    const QString error = runNested(state(ctx)->db, "SELECT ERRO, MENSAGEM FROM TAROK.MENSAGEM_ERRO", {}, [&](sqlite3_stmt* st) {
        const QString key = columnText(st, 0);
        // Once the exact row is found, the remaining rows are passed over. An empty ERRO is
        // skipped because every text contains the empty text.
        if (exact || key.isEmpty())
            return;
        if (key == message) {
            exact = true;
            best = columnText(st, 1);
        } else if (message.contains(key) && key.size() > bestLength) {
            // For a message holding both "ORA-00001" (9 characters) and "TAROK.PK_X" (10), the
            // second wins because it is longer. At equal length the row read first is kept, and
            // the query sets no order.
            bestLength = key.size();
            best = columnText(st, 1);
        }
    });
    if (!error.isEmpty()) {
        resultError(ctx, error);
        return;
    }
    // A matched row with an empty MENSAGEM gives NULL, not the original message; the original is
    // returned only when nothing matched.
    resultText(ctx, exact || bestLength >= 0 ? best : message);
}

// --- PKG_INCONSISTENCIA_CONTABIL --------------------------------------------------------

void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Writes the session's pending entries in list order. The first failing insert ends the loop,
    // and its error becomes the error of the calling statement. The list is left as it is;
    // emptying it is the job of zeraInconsistencia.
    SessionState* s = state(ctx);
    for (const PendingInconsistency& p : s->pendingInconsistencies) {
        const QString error = runNested(s->db,
            "INSERT INTO TAROK_FIS.INCONSISTENCIA_CONTABILIZACAO "
            "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?, ?, ?, ?, ?, ?)",
            {p.company, p.date, p.key, p.kind, p.document, p.description});
        if (!error.isEmpty()) {
            resultError(ctx, error);
            return;
        }
    }
    sqlite3_result_null(ctx);
}

void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**)
{
    state(ctx)->pendingInconsistencies.clear();
    sqlite3_result_null(ctx);
}

// --- stored functions -------------------------------------------------------------------

// 1 when the session user may see the company: every company for a user without rows in
// TAROK.USUARIO_EMPRESA, else only the companies listed for him.
void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto company = number(ctx, argv[0]);
    if (!company)
        return;
    // Rows are counted apart from the match, because "no rows at all" and "rows, but not this
    // company" give opposite answers.
    int rows = 0;
    bool listed = false;
    const QString error = runNested(state(ctx)->db, "SELECT CODIGO_EMPRESA FROM TAROK.USUARIO_EMPRESA WHERE TRIM(USUARIO) = TRIM(?)",
        {state(ctx)->user}, [&](sqlite3_stmt* st) {
            ++rows;
            listed = listed || sqlite3_column_double(st, 0) == *company;
        });
    if (!error.isEmpty()) {
        resultError(ctx, error);
        return;
    }
    // A user listed for companies 1 and 3 who asks for 2 gets 0, since rows is 2 and listed is
    // false. A user with no rows gets 1 for any company number.
    sqlite3_result_int(ctx, rows == 0 || listed ? 1 : 0);
}

// TAROK_FRO.DESCRICAO_EQUIPAMENTO(code): the vehicle's description, NULL when unknown.
void descricaoEquipamento(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto code = number(ctx, argv[0]);
    if (!code)
        return;
    // Stays unset both when no row is found and when DESCRICAO is NULL, so the two cases give the
    // same NULL. The code is bound as a double, which SQLite compares by value, so 12.0 finds the
    // integer 12.
    std::optional<QString> description;
    const QString error = runNested(state(ctx)->db,
        "SELECT DESCRICAO FROM TAROK_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = ?", {*code},
        [&](sqlite3_stmt* st) {
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                description = columnText(st, 0);
        });
    if (!error.isEmpty())
        resultError(ctx, error);
    else if (!description)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, *description);
}

// Keeps the ASCII digits and drops the rest, so "12.345-6" becomes "123456". Text without a digit
// leaves an empty result, which resultText turns into NULL.
void soNumero(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString digits;
    for (QChar c : text(argv[0]))
        if (c >= u'0' && c <= u'9')
            digits += c;
    resultText(ctx, digits);
}

// The lowest price of the product on the table (arguments after the first two narrow
// nothing here: the stand-in keeps no price rules by client, region or representative).
void precoMinimo(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The function is registered for any number of arguments, so SQLite does not check the count
    // and it has to be done here before argv[1] is read.
    if (argc < 2) {
        resultError(ctx, QStringLiteral("PLS-00306: wrong number or types of arguments in call to 'PRECO_MINIMO'"));
        return;
    }
    QVariant result;
    const QString error = runNested(state(ctx)->db,
        "SELECT MIN(PRECO) FROM TAROK_VEN.V_TABELA_PRECO_VARIACAO WHERE SEQUENCIAL_TABELA_PRECO = ? AND SEQUENCIAL_PRODUTO = ?",
        {sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])}, [&](sqlite3_stmt* st) {
            // MIN over no rows still returns one row, holding NULL. Skipping it leaves result
            // null, so a product without a price gives NULL and not 0.
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                result = sqlite3_column_double(st, 0);
        });
    if (!error.isEmpty())
        resultError(ctx, error);
    else if (result.isNull())
        sqlite3_result_null(ctx);
    else
        resultNumber(ctx, result.toDouble());
}

// --- sequences, USER, SYSDATE, block flags ------------------------------------------------

void nextval(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Advances and reads the sequence in one UPDATE: with LAST_VALUE 10 and INCREMENT_BY 5 it
    // stores 15 and returns 15. The update runs on the caller's own handle and so belongs to its
    // transaction; a rollback takes the number back.
    SessionState* s = state(ctx);
    // The name is matched in upper case, so sequences must be stored under upper-case names to be
    // found.
    const QString name = text(argv[0]).toUpper();
    QVariant value;
    const QString error = runNested(s->db,
        "UPDATE main.STANDIN_SEQUENCE SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ? RETURNING LAST_VALUE", {name},
        [&](sqlite3_stmt* st) { value = sqlite3_column_int64(st, 0); });
    if (!error.isEmpty()) {
        resultError(ctx, error);
        return;
    }
    // The UPDATE returns no row when the name is unknown. It still counts as successful for
    // SQLite, so the missing value is the only sign.
    if (value.isNull()) {
        resultError(ctx, QStringLiteral("ORA-02289: sequence does not exist"));
        return;
    }
    // Remembered per session for currval, and only after the update has succeeded.
    s->currval.insert(name, value.toLongLong());
    sqlite3_result_int64(ctx, value.toLongLong());
}

// Answers from the session's memory and does not read the table, so numbers drawn by other
// sessions do not show. The name must be upper-cased just as in nextval, or the lookup would miss.
void currval(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString name = text(argv[0]).toUpper();
    auto it = state(ctx)->currval.constFind(name);
    if (it == state(ctx)->currval.constEnd()) {
        resultError(ctx, QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name));
        return;
    }
    sqlite3_result_int64(ctx, it.value());
}

void user(sqlite3_context* ctx, int, sqlite3_value**) { resultText(ctx, state(ctx)->user); }

void sysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // One day is 86,400,000 ms, so an offset of 0.5 moves the clock forward by 43,200,000 ms, or
    // twelve hours. A negative offset moves it back.
    const qint64 offsetMs = std::llround(state(ctx)->clockOffsetDays * 86400000.0);
    resultText(ctx, formatDate(QDateTime::currentDateTime().addMSecs(offsetMs)));
}

// --- Printing: billing date -------------------------------------

// TAROK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO: the day a company bills on; on the stand-in
// every company bills on the server's current day.
void dataFaturamento(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The offset is added before the time is cut off, because it can carry the clock past
    // midnight: at 15:00 an offset of 0.5 gives 03:00 on the next day, and that next day is
    // returned at 00:00. The argument is accepted but not read.
    const qint64 offsetMs = std::llround(state(ctx)->clockOffsetDays * 86400000.0);
    resultText(ctx, formatDate(QDateTime(QDateTime::currentDateTime().addMSecs(offsetMs).date(), QTime(0, 0))));
}

void flagSet(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    state(ctx)->blockFlags.insert(sqlite3_value_int(argv[0]), sqlite3_value_int(argv[1]));
    sqlite3_result_null(ctx);
}

// A flag that was not set in this session reads as 0, so blocks need not initialise their flags
// before testing them.
void flagGet(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, state(ctx)->blockFlags.value(sqlite3_value_int(argv[0]), 0));
}

// --- conversions --------------------------------------------------------------------------

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString format = argc > 1 && !isNull(argv[1]) ? text(argv[1]) : QString();
    // The order of the tests decides the meaning. Text that parses as a date is formatted as one;
    // other text without a format is returned unchanged; text with a format must read as a number.
    // Trying numbers first would make stored dates fail with ORA-01722.
    if (const auto dt = dateValue(argv[0])) {
        // Without a format the time of day is left out, so "2026-03-15 10:30:00" shows as
        // 15/03/2026.
        const auto out = dateToChar(*dt, format.isEmpty() ? QStringLiteral("DD/MM/YYYY") : format);
        if (!out)
            resultError(ctx, QStringLiteral("ORA-01821: date format not recognized"));
        else
            resultText(ctx, *out);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && format.isEmpty()) {
        resultText(ctx, text(argv[0]));
        return;
    }
    const auto v = number(ctx, argv[0]);
    if (!v)
        return;
    if (format.isEmpty()) {
        resultText(ctx, numberText(*v));
        return;
    }
    const auto out = numberToChar(*v, format);
    if (!out)
        resultError(ctx, QStringLiteral("ORA-01481: invalid number format model"));
    else
        resultText(ctx, *out);
}

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::optional<QDateTime> dt;
    // A NULL format counts as no format, and the text is then read by parseDate. Either way the
    // result is written by formatDate, so it has the form in which DATE columns are stored.
    if (argc > 1 && !isNull(argv[1]))
        dt = charToDate(text(argv[0]), text(argv[1]));
    else
        dt = parseDate(text(argv[0]));
    if (!dt)
        resultError(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
    else
        resultText(ctx, formatDate(*dt));
}

void toNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Nothing is left to do when this fails, because number has already set the error.
    if (const auto v = number(ctx, argv[0]))
        resultNumber(ctx, *v);
}

void trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto dt = dateValue(argv[0])) {
        // For dates the second argument is a unit: 2026-08-15 gives 2026-08-01 with MM and
        // 2026-01-01 with YYYY, each at midnight. Without a unit only the time is removed. For
        // numbers the same argument is a count of decimal places, read further down.
        const QString unit = argc > 1 ? text(argv[1]).toUpper() : QStringLiteral("DD");
        QDate d = dt->date();
        if (unit == QLatin1String("MM") || unit == QLatin1String("MONTH"))
            d = QDate(d.year(), d.month(), 1);
        else if (unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR"))
            d = QDate(d.year(), 1, 1);
        else if (unit != QLatin1String("DD")) {
            resultError(ctx, QStringLiteral("ORA-01899: bad precision specifier"));
            return;
        }
        resultText(ctx, formatDate(QDateTime(d, QTime(0, 0))));
        return;
    }
    const auto v = number(ctx, argv[0]);
    if (!v)
        return;
    // Shifts the wanted places in front of the point, cuts and shifts back: 12.987 with 1 place
    // becomes 129.87, then 129, then 12.9. The cut goes towards zero, so -12.987 gives -12.9.
    const double p = std::pow(10.0, argc > 1 ? sqlite3_value_int(argv[1]) : 0);
    resultNumber(ctx, std::trunc(*v * p) / p);
}

void roundFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto v = number(ctx, argv[0]);
    if (!v)
        return;
    const int places = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    // Oracle rounds the decimal value half away from zero; the text form avoids binary noise.
    const double p = std::pow(10.0, places);
    // For example, 1.005 * 100 is 100.49999999999999 as a double and would round down to 100.
    // Fifteen digits turn it into 100.5, which rounds to 101 and gives 1.01.
    const double scaled = QString::number(*v * p, 'g', 15).toDouble();
    resultNumber(ctx, std::round(scaled) / p);
}

// The text as a stored number or date (the column triggers convert bound text this way).
void asNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Values that are not text, NULL included, pass through untouched, so only bound text is
    // converted.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QString t = text(argv[0]).trimmed();
    // Blank text is stored as NULL; without this test it could reach number and end in ORA-01722.
    if (t.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto v = number(ctx, argv[0]))
        resultNumber(ctx, *v);
}

void asDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: { // a day count with the time as fraction, from 1899-12-30
        // The fraction is the time of day: 1.5 days is 129,600,000 ms after the epoch. Rounding to
        // whole milliseconds removes the noise of the binary fraction.
        const double days = sqlite3_value_double(argv[0]);
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
        resultText(ctx, formatDate(epoch.addMSecs(std::llround(days * 86400000.0))));
        return;
    }
    default:
        break;
    }
    const QString t = text(argv[0]).trimmed();
    if (t.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto dt = parseDate(t))
        resultText(ctx, formatDate(*dt));
    else
        resultError(ctx, QStringLiteral("ORA-01861: literal does not match format string"));
}

// --- strings: Oracle gives NULL where the result is empty ----------------------------------

void substrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = text(argv[0]);
    // Positions count from 1, and 0 is taken as 1. Negative positions count from the end: for
    // "TAROK", -2 becomes 5 - 2 + 1 = 4 and yields "OK", while -6 becomes 0, lies outside the text
    // and yields NULL.
    qsizetype pos = sqlite3_value_int64(argv[1]);
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) {
        sqlite3_result_null(ctx);
        return;
    }
    const qsizetype len = argc > 2 ? sqlite3_value_int64(argv[2]) : s.size();
    // A length below 1 must be caught here, because QString::mid takes a negative length to mean
    // the whole rest. A length that is too large is harmless, as mid stops at the end of the text.
    resultText(ctx, len < 1 ? QString() : s.mid(pos - 1, len));
}

// The set is a list of single characters, not a word: trimming "0x" from the left of "00x15"
// leaves "15". The two indexes may meet but not cross, so a text made up only of set characters
// ends empty.
QString trimSet(const QString& s, const QString& set, bool left, bool right)
{
    qsizetype b = 0, e = s.size();
    while (left && b < e && set.contains(s[b]))
        ++b;
    while (right && e > b && set.contains(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// The two template flags choose the sides, so trim, ltrim and rtrim share one body. The default
// set is the space alone, which leaves tabs and line breaks in place.
template <bool Left, bool Right>
void trimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString set = argc > 1 ? text(argv[1]) : QStringLiteral(" ");
    resultText(ctx, trimSet(text(argv[0]), set, Left, Right));
}

// QString's upper-casing covers accented letters such as ç, which SQLite's built-in upper leaves
// alone by default; lowerFn does the same in the other direction.
void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text(argv[0]).toUpper());
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text(argv[0]).toLower());
}

// Counts UTF-16 units, so ç is 1 and a character outside the basic plane is 2. Empty text has the
// length NULL, not 0.
void lengthFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || text(argv[0]).isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, text(argv[0]).size());
}

void replaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = text(argv[0]);
    // An empty search text would match between all characters, so it leaves the text unchanged. A
    // missing or NULL replacement deletes the matches: "a-b-c" without "-" becomes "abc".
    if (!isNull(argv[1]) && !text(argv[1]).isEmpty())
        s.replace(text(argv[1]), argc > 2 && !isNull(argv[2]) ? text(argv[2]) : QString());
    resultText(ctx, s);
}

template <bool Left>
void padFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = text(argv[0]);
    const qsizetype width = sqlite3_value_int64(argv[1]);
    const QString pad = argc > 2 ? text(argv[2]) : QStringLiteral(" ");
    // Text longer than the width is cut from the right for both directions: "12345" at width 3
    // gives "123". The test for an empty pad also keeps the loop below from running forever.
    if (width <= s.size() || pad.isEmpty()) {
        resultText(ctx, s.left(width));
        return;
    }
    QString fill;
    while (fill.size() < width - s.size())
        fill += pad;
    // The last repeat of the pad may overshoot and is cut: "7" at width 6 with "ab" needs 5
    // characters, so "ababab" becomes "ababa" and the left-padded result is "ababa7".
    fill.truncate(width - s.size());
    resultText(ctx, Left ? fill + s : s + fill);
}

// SQLite calls this when the handle closes, and also if registering the anchor function fails. The
// state may no longer be used once it has run.
void anchorDestroyed(void* p)
{
    auto* s = static_cast<SessionState*>(p);
    dropSessionState(s->db);
}

// Exists to carry the destructor above; calling it from SQL just gives NULL.
void anchor(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

using Impl = void (*)(sqlite3_context*, int, sqlite3_value**);

// Ties one C++ function to one SQL name and argument count. SQLite picks the function by both, so
// a function with an optional argument needs one row for each count.
struct Registration {
    const char* oracleName; // null for internal helpers the dialect writes itself
    const char* sqliteName;
    int nArgs;              // -1: any
    Impl impl;
    int flags;
};

// SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so this suits only
// functions that read nothing but their arguments. SQLITE_INNOCUOUS allows them in triggers and
// views, where the column conversions need them.
constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
// SQLITE_DIRECTONLY restricts these to SQL issued directly and bars them from triggers and views.
// They are not marked deterministic, because their results depend on the session, the clock or the
// tables.
constexpr int kSession = SQLITE_UTF8 | SQLITE_DIRECTONLY;
// Readable from the schema's triggers: the database fills columns with the session's user.
constexpr int kTrigger = SQLITE_UTF8 | SQLITE_INNOCUOUS;

// Feeds both registerServerFunctions and findServerFunction, so a new function needs a row here to
// be callable and a dotted name to be found by the dialect. Exact counts let SQLite reject a wrong
// number of arguments itself; -1 leaves that to the function.
const Registration kFunctions[] = {
    {"TAROK.PKG_TAROK.SET_EMPRESA", "tarok_pkg_tarok_set_empresa", 1, setEmpresa, kSession},
    {"TAROK.PKG_TAROK.GET_EMPRESA", "tarok_pkg_tarok_get_empresa", 0, getEmpresa, kSession},
    {"TAROK.PKG_TAROK.GET_NO_INSERT", "tarok_pkg_tarok_get_no_insert", 0, getRight<kNoInsert>, kSession},
    {"TAROK.PKG_TAROK.GET_NO_UPDATE", "tarok_pkg_tarok_get_no_update", 0, getRight<kNoUpdate>, kSession},
    {"TAROK.PKG_TAROK.GET_NO_DELETE", "tarok_pkg_tarok_get_no_delete", 0, getRight<kNoDelete>, kSession},
    {"TAROK.SET_NLS_PARAMETERS", "tarok_set_nls_parameters", 0, setNlsParameters, kSession},
    {"TAROK.PKG_ERRO.MENSAGEM_ERRO", "tarok_pkg_erro_mensagem_erro", 1, mensagemErro, kSession},
    {"TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", "tarok_fis_pkg_inconsistencia_contabil_grava", 0, gravaInconsistencia, kSession},
    {"TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", "tarok_fis_pkg_inconsistencia_contabil_zera", 0, zeraInconsistencia, kSession},
    {"TAROK.PERMISSAO_EMPRESA", "tarok_permissao_empresa", 1, permissaoEmpresa, kSession},
    {"TAROK.SO_NUMERO", "tarok_so_numero", 1, soNumero, kPure},
    {"TAROK_FRO.DESCRICAO_EQUIPAMENTO", "tarok_fro_descricao_equipamento", 1, descricaoEquipamento, kSession},
    {"TAROK_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", "tarok_ven_pkg_tabela_preco_preco_minimo", -1, precoMinimo, kSession},
    {"TAROK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", "tarok_ven_pkg_nota_saida_data_faturamento", 1, dataFaturamento, kSession},
    {"STANDIN.FLAG_SET", "tarok_block_flag_set", 2, flagSet, kSession},
    {"STANDIN.FLAG_GET", "tarok_block_flag_get", 1, flagGet, kSession},
    {nullptr, "tarok_nextval", 1, nextval, kSession},
    {nullptr, "tarok_currval", 1, currval, kSession},
    {nullptr, "tarok_user", 0, user, kSession},
    {nullptr, "tarok_trigger_user", 0, user, kTrigger},
    {nullptr, "tarok_sysdate", 0, sysdate, kSession},
    {nullptr, "tarok_set_role", 2, setRole, kSession},
    {nullptr, "tarok_to_char", 1, toChar, kPure},
    {nullptr, "tarok_to_char", 2, toChar, kPure},
    {nullptr, "tarok_to_date", 1, toDate, kPure},
    {nullptr, "tarok_to_date", 2, toDate, kPure},
    {nullptr, "tarok_to_number", 1, toNumber, kPure},
    {nullptr, "tarok_trunc", 1, trunc, kPure},
    {nullptr, "tarok_trunc", 2, trunc, kPure},
    {nullptr, "tarok_round", 1, roundFn, kPure},
    {nullptr, "tarok_round", 2, roundFn, kPure},
    {nullptr, "tarok_as_number", 1, asNumber, kPure},
    {nullptr, "tarok_as_date", 1, asDate, kPure},
    {nullptr, "tarok_substr", 2, substrFn, kPure},
    {nullptr, "tarok_substr", 3, substrFn, kPure},
    {nullptr, "tarok_trim", 1, trimFn<true, true>, kPure},
    {nullptr, "tarok_ltrim", 1, trimFn<true, false>, kPure},
    {nullptr, "tarok_ltrim", 2, trimFn<true, false>, kPure},
    {nullptr, "tarok_rtrim", 1, trimFn<false, true>, kPure},
    {nullptr, "tarok_rtrim", 2, trimFn<false, true>, kPure},
    {nullptr, "tarok_upper", 1, upperFn, kPure},
    {nullptr, "tarok_lower", 1, lowerFn, kPure},
    {nullptr, "tarok_length", 1, lengthFn, kPure},
    {nullptr, "tarok_replace", 2, replaceFn, kPure},
    {nullptr, "tarok_replace", 3, replaceFn, kPure},
    {nullptr, "tarok_lpad", 2, padFn<true>, kPure},
    {nullptr, "tarok_lpad", 3, padFn<true>, kPure},
    {nullptr, "tarok_rpad", 2, padFn<false>, kPure},
    {nullptr, "tarok_rpad", 3, padFn<false>, kPure},
};

// Names the dialect maps that SQLite already has.
const ServerFunction kBuiltinAliases[] = {
    {"STANDIN.SQL_ROWCOUNT", "changes"},
};

} // namespace

// Looks up a dotted name in any letter case and returns null when it is unknown or the row has no
// Oracle name. The table is built at the first call and not changed afterwards, so the returned
// pointer stays valid and must not be freed.
const ServerFunction* findServerFunction(const QString& upperDottedName)
{
    static const QHash<QString, ServerFunction> byName = [] {
        QHash<QString, ServerFunction> h;
        for (const Registration& r : kFunctions)
            if (r.oracleName)
                h.insert(QLatin1String(r.oracleName), ServerFunction{r.oracleName, r.sqliteName});
        for (const ServerFunction& f : kBuiltinAliases)
            h.insert(QLatin1String(f.oracleName), f);
        return h;
    }();
    auto it = byName.constFind(upperDottedName.toUpper());
    return it == byName.constEnd() ? nullptr : &it.value();
}

// Installs all functions on one handle with s as their shared state, so s must live as long as the
// handle. Only the anchor gets a destructor; giving one to each row would drop the same state many
// times.
void registerServerFunctions(sqlite3* db, SessionState* s)
{
    for (const Registration& r : kFunctions)
        sqlite3_create_function_v2(db, r.sqliteName, r.nArgs, r.flags, s, r.impl, nullptr, nullptr, nullptr);
    // The state goes when the handle closes: SQLite destroys the function's user data then.
    sqlite3_create_function_v2(db, "tarok_session_anchor", 0, SQLITE_UTF8, s, anchor, nullptr, nullptr, anchorDestroyed);
}

// Lets other code compute the hash that setRole compares with ROLE_PASSWORD_SHA256. setRole reads
// the salt back as text, so the salt must be valid UTF-8, such as hex digits; other bytes would
// change on the way and no password would match.
QByteArray rolePasswordHash(const QByteArray& salt, const QString& password)
{
    return passwordHash(salt, password);
}

} // namespace tarokdb
