/*
 * Runs a SQL text on a named database, copies the whole result into memory and moves a cursor over
 * that copy. Changing the text closes the query and drops the parsed form, which is read again
 * when parameters are next needed. Open goes through run and readResult; navigation and editing
 * then work on the copied values. An edited record lives in a separate buffer until Post moves it
 * into the values and logs a cached update under the row's id, and Delete logs in the same place.
 * Data links hear of these changes through notify, beside the handlers the owner may set.
 */
#include "platform/db/Query.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query_p.h"
#include "platform/db/SqliteNative.h"
#include "platform/db/StatementTrace.h"
#include "platform/db/TextFormat.h"
#include <QSqlDriver>
#include <QVarLengthArray>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>

namespace tarok::db {

namespace {
// Atomic, so the count stays right when queries are made and destroyed on several threads.
std::atomic<int> g_live{0};

const QString kSqlite = QStringLiteral("QSQLITE");
constexpr size_t kScanFields = 8;

// Prefers the engine's own message and falls back to Qt's combined text when there is none.
QString driverText(const QSqlError& error)
{
    const QString native = error.databaseText();
    return native.isEmpty() ? error.text() : native;
}

// `t` is trimmed; `cs` says whether it still has to be folded to compare.
template <class Text>
FieldType typeFromDeclaration(const Text& t, Qt::CaseSensitivity cs)
{
    const auto is = [&](const char* name) { return t.compare(QLatin1String(name), cs) == 0; };
    const auto has = [&](const char* part) { return t.contains(QLatin1String(part), cs); };
    const auto starts = [&](const char* prefix) { return t.startsWith(QLatin1String(prefix), cs); };
    if (t.isEmpty())
        return FieldType::Unknown;
    // Matches a part of the declaration, so "TIMESTAMP(6)" is a date as well. The tests run from
    // top to bottom and the first that fits decides.
    if (has("DATE") || has("TIME"))
        return FieldType::DateTime;
    if (has("BLOB") || has("RAW") || has("BINARY"))
        return FieldType::Blob;
    if (is("INTEGER") || is("INT") || is("SMALLINT") || is("BIGINT"))
        return FieldType::Integer;
    // Precision and scale are not read: NUMBER(10,0) is Float just as NUMBER(10,2) is.
    // setFieldType can override this for a column.
    if (starts("NUMBER") || starts("NUMERIC") || starts("DECIMAL") || starts("FLOAT") || starts("DOUBLE") || is("REAL"))
        return FieldType::Float;
    return FieldType::String;
}

// A declaration as the statement holds it. Plain ASCII, as declarations are, is read in
// place; anything else goes through full Unicode upper-casing.
FieldType typeFromDeclaration(const char* declared)
{
    // Without a declaration the answer is Unknown, which makes readResult fall back to the type
    // the driver reports.
    if (!declared)
        return FieldType::Unknown;
    const QLatin1String text(declared);
    if (std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; }))
        return typeFromDeclaration(text.trimmed(), Qt::CaseInsensitive);
    return typeFromDeclaration(QString::fromUtf8(declared).trimmed().toUpper(), Qt::CaseSensitive);
}

FieldType typeFromMeta(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Double: case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::QString:
        return FieldType::String;
    default:
        return FieldType::Unknown;
    }
}

// What the driver receives for a parameter.
QVariant driverValue(const Param& p, bool sqlite)
{
    const QVariant& v = p.Value();
    switch (p.DataType()) {
    case ParamType::String:
        // Oracle stores an empty text as NULL; the stand-in must compare and store it so too.
        if (v.isNull() || (sqlite && v.toString().isEmpty()))
            return QVariant(QMetaType(QMetaType::QString));
        return v;
    case ParamType::Integer:
        // A null goes out with the parameter's type, so the driver knows what kind of null it
        // binds.
        return v.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : v;
    case ParamType::Float:
        return v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : v;
    case ParamType::DateTime:
        if (v.isNull() || !v.toDateTime().isValid())
            return sqlite ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QMetaType(QMetaType::QDateTime));
        // The stand-in keeps dates as ISO text.
        return sqlite ? QVariant(isoDateTimeText(v.toDateTime())) : v;
    case ParamType::Blob:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : v;
    // Reached by a parameter that was bound to null without ever getting a type; its empty variant
    // is passed on as it is.
    case ParamType::Unknown:
        break;
    }
    return v;
}

// Lines end at CR LF, LF or CR; a final line break adds no empty line.
QStringList splitLines(const QString& text)
{
    // "a\r\nb\n" gives "a" and "b", while the empty line inside "a\n\nb" is kept.
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(from, i - from));
        // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    if (from < n)
        lines.append(from == 0 ? text : text.mid(from));
    return lines;
}
} // namespace

Query::Query(const QString& databaseName)
    : d(std::make_unique<Private>())
{
    d->databaseName = databaseName;
    ++g_live;
}

Query::~Query()
{
    // Closing first lets the links see the query go inactive and takes it off the database's list;
    // Destroyed is then the last event they get.
    Close();
    notify(DataEvent::Destroyed);
    --g_live;
}

int Query::addDataLink(DataLink link)
{
    const int id = d->nextLink++;
    d->links.emplace_back(id, std::move(link));
    return id;
}

void Query::removeDataLink(int id)
{
    auto& links = d->links;
    const auto it = std::find_if(links.begin(), links.end(), [id](const auto& l) { return l.first == id; });
    if (it == links.end())
        return;
    // While notify is walking the list the entry is only emptied: erasing it would shift the later
    // links and make the count notify took wrong. The outermost notify removes the empty entries.
    if (d->notifying > 0)
        it->second = nullptr;
    else
        links.erase(it);
}

void Query::notify(DataEvent event)
{
    auto& links = d->links;
    if (links.empty())
        return;
    // A link may cause another notify, so this is a depth count, and the sweep waits until it is
    // back at 0. Done does the sweep in its destructor so that it also happens when a link throws.
    ++d->notifying;
    struct Done {
        Private& d;
        ~Done()
        {
            if (--d.notifying == 0)
                std::erase_if(d.links, [](const auto& l) { return !l.second; });
        }
    } done{*d};
    // By index and through a copy: a link may add links (the vector moves; the new ones hear
    // from the next event on) or remove itself.
    const std::size_t count = links.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (const DataLink link = links[i].second)
            link(event);
    }
}

QVariant Query::storedValue(int row, int column) const
{
    if (!d->active || row < 0 || row >= d->rows || column < 0 || column >= d->columns)
        return {};
    // Rows lie one after another in a single list: with 4 columns, row 2 and column 1 is element 2
    // * 4 + 1 = 9.
    return d->values[qsizetype(row) * d->columns + column];
}

int Query::liveCount()
{
    return g_live.load();
}

QString Query::DatabaseName() const
{
    return d->databaseName;
}

void Query::setDatabaseName(const QString& name)
{
    Close();
    d->databaseName = name;
}

QStringList Query::SQL() const
{
    return d->lines;
}

void Query::textChanged()
{
    Close();
    // sqlText gives the lines joined by LF, whatever line breaks the text was set with.
    d->text = d->lines.size() == 1 ? d->lines.first() : d->lines.join(u'\n');
    d->sqlText.reset(); // parameters re-read at the next use, keeping the values of kept names
}

void Query::setSQL(const QStringList& lines)
{
    d->lines = lines;
    textChanged();
}

void Query::setSQLText(const QString& text)
{
    setSQL(splitLines(text));
}

void Query::addSQL(const QString& line)
{
    d->lines.append(line);
    textChanged();
}

void Query::clearSQL()
{
    setSQL({});
}

QString Query::sqlText() const
{
    return d->text;
}

// Parses the text at first use and rebuilds the parameter list, matching old parameters by name
// without regard to case so that their values survive a change of SQL. The list is replaced as a
// whole, so a Param pointer or reference taken before the text changed must not be used
// afterwards.
void Query::readParameters() const
{
    Private& d = *this->d;
    if (d.sqlText)
        return;
    d.sqlText = SqlText::of(d.text);
    const QStringList& names = d.sqlText->names();
    QList<Param> params;
    params.reserve(names.size());
    for (const QString& name : names) {
        Param p(name);
        for (const Param& old : std::as_const(d.params)) {
            if (old.Name().compare(name, Qt::CaseInsensitive) == 0) {
                // Copies type, value and bound flag from the old parameter, then takes the
                // spelling of the new text.
                p = old;
                p.m_name = name;
                break;
            }
        }
        params.append(std::move(p));
    }
    d.params = std::move(params);
}

int Query::paramCount() const
{
    readParameters();
    return int(d->params.size());
}

// Returns null for an unknown name, where ParamByName throws and lists the names there are.
Param* Query::FindParam(const QString& name)
{
    readParameters();
    for (Param& p : d->params) {
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Param& Query::ParamByName(const QString& name)
{
    if (Param* p = FindParam(name))
        return *p;
    QStringList names;
    for (const Param& p : std::as_const(d->params))
        names.append(p.Name());
    throw UsageError(QStringLiteral("Query::ParamByName: parameter '%1' not found (parameters: %2)")
                         .arg(name, names.join(QStringLiteral(", "))));
}

Param& Query::paramAt(int index)
{
    readParameters();
    if (index < 0 || index >= d->params.size())
        throw UsageError(QStringLiteral("Query::paramAt: no parameter at index %1 (count %2)")
                             .arg(index).arg(d->params.size()));
    return d->params[index];
}

// Runs the text on its database; `open` reads the last statement's rows.
void Query::run(bool open)
{
    const char* method = open ? "Open" : "ExecSQL";
    readParameters();
    if (d->text.trimmed().isEmpty())
        throw UsageError(QStringLiteral("Query::%1: the query has no SQL text").arg(QLatin1String(method)));

    // Read once, so that a trace is either filled and recorded or left alone for the whole run,
    // even if tracing is switched meanwhile.
    const bool tracing = StatementTrace::isEnabled();
    TracedStatement trace;
    if (tracing) {
        trace.sql = d->text;
        trace.binds.reserve(d->params.size());
        for (const Param& p : std::as_const(d->params))
            trace.binds.append({p.Name(), p.Value()});
    }

    // Records the failed statement when tracing, then throws. It never returns, and the code below
    // relies on that: after the check for a missing database the pointer is used without another
    // test.
    auto fail = [&](const QString& message, const QString& driverMessage) {
        if (tracing) {
            trace.ok = false;
            trace.error = driverMessage.isEmpty() ? message : driverMessage;
            StatementTrace::record(trace);
        }
        throw DatabaseError(StatementTrace::mask(message), StatementTrace::mask(d->text),
                            StatementTrace::mask(driverMessage));
    };

    // A parameter nobody set stops the run before a session is asked for; one set to null passes.
    for (const Param& p : std::as_const(d->params)) {
        if (!p.isBound())
            fail(QStringLiteral("Query::%1: no value for parameter '%2'").arg(QLatin1String(method), p.Name()), {});
    }
    Database* database = Database::find(d->databaseName);
    if (!database)
        fail(QStringLiteral("Query::%1: no database named '%2'").arg(QLatin1String(method), d->databaseName), {});

    QSqlDatabase session;
    std::shared_ptr<const StatementPlan> plan;
    // Database errors are thrown again through fail, so that they carry this query's text and
    // reach the trace. Other exceptions are traced and passed on with their type unchanged.
    try {
        session = database->session();
        const QSqlDriver* driver = session.driver();
        plan = d->sqlText->planFor(session.driverName(),
                                   driver && driver->hasFeature(QSqlDriver::PositionalPlaceholders));
    } catch (const DatabaseError& e) {
        fail(e.message(), e.driverMessage());
    } catch (const std::exception& e) {
        if (tracing) {
            trace.ok = false;
            trace.error = StatementTrace::mask(QString::fromUtf8(e.what()));
            StatementTrace::record(std::move(trace));
        }
        throw;
    }
    if (plan->statements.isEmpty())
        fail(QStringLiteral("Query::%1: the query has no SQL statement").arg(QLatin1String(method)), {});

    const bool sqlite = session.driverName() == kSqlite;
    // Converted once, in parameter order; each statement then picks what it needs by index, as
    // several statements may name the same parameter.
    QVarLengthArray<QVariant, 8> bound;
    bound.reserve(d->params.size());
    for (const Param& p : std::as_const(d->params))
        bound.append(driverValue(p, sqlite));

    const qsizetype last = plan->statements.size() - 1;
    // Several statements for one text are one block to the server: all or nothing.
    struct UnitFrame {
        Database* database;
        ~UnitFrame()
        {
            // Acts when run is left by an exception with a unit still open, and ends it as failed.
            // The normal way out has ended it with true by then. The catch is needed because an
            // exception leaving a destructor during unwinding would terminate the program.
            if (database->inUnit()) {
                try {
                    database->endUnit(false);
                } catch (const DatabaseError&) {
                    // the statement's own error is the one that reaches the caller
                }
            }
        }
    } frame{database};
    // Sends errors of the transaction calls through fail, so they are traced and carry the SQL
    // text like those of a statement.
    auto controlled = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const DatabaseError& e) {
            fail(e.message(), e.driverMessage());
        }
    };
    for (qsizetype s = 0; s <= last; ++s) {
        const StatementPlan::Statement& statement = plan->statements[s];
        // A commit or rollback in the text is carried out by the Database and not sent as a
        // statement. It gives no rows, so Open fails when it stands last.
        if (statement.control != StatementPlan::Statement::Control::None) {
            const bool commit = statement.control == StatementPlan::Statement::Control::Commit;
            controlled([&] { database->endTransactionByStatement(commit); });
            if (s == last && open)
                fail(QStringLiteral("Query::Open: the statement returns no rows"), {});
            continue;
        }
        // Tested for each statement and not once before the loop, so a fresh unit starts if a
        // commit or rollback in the block has ended the former one. A text with a single statement
        // opens no unit here.
        if (last > 0 && !database->inUnit())
            controlled([&] { database->beginUnit(); });
        QString prepareError;
        const std::shared_ptr<QSqlQuery> prepared = database->preparedStatement(statement.sql, statement.reusable, &prepareError);
        if (!prepared)
            fail(prepareError, prepareError);
        QSqlQuery& q = *prepared;
        // The statement goes back to the session's keep reset, holding no rows or locks.
        struct Finish {
            // Declared after `prepared`, so finish runs while the query object is still held, also
            // when fail throws.
            QSqlQuery& q;
            ~Finish() { q.finish(); }
        } finish{q};
        // binds lists parameter indexes by place: with binds 1, 0, 1 the places 0 and 2 both get
        // bound[1]. Drivers without positional placeholders get names built from the index
        // instead, such as :p1.
        if (sqlite || q.driver()->hasFeature(QSqlDriver::PositionalPlaceholders)) {
            for (qsizetype k = 0; k < statement.binds.size(); ++k)
                q.bindValue(int(k), bound[statement.binds[k]]);
        } else {
            for (int index : statement.binds)
                q.bindValue(QStringLiteral(":p%1").arg(index), bound[index]);
        }
        if (!q.exec()) {
            // A statement that failed is not kept for reuse. `prepared` still holds the query
            // object, so its error can be read after the drop.
            database->dropPreparedStatement(statement.sql);
            fail(driverText(q.lastError()), driverText(q.lastError()));
        }
        // Overwritten by each statement, so RowsAffected tells about the last one executed and not
        // the sum of a block.
        if (!open)
            d->rowsAffected = q.numRowsAffected();
        if (s < last || !open)
            continue;
        if (!q.isSelect())
            fail(QStringLiteral("Query::Open: the statement returns no rows"), {});
        readResult(q, sqlite);
    }
    // Comes before the query is marked active, so an error while ending the unit leaves it closed.
    if (database->inUnit())
        controlled([&] { database->endUnit(true); });
    if (tracing)
        StatementTrace::record(std::move(trace));

    // Starts on the first record with Bof true. An empty result has Bof and Eof both true, so a
    // loop until Eof does not run.
    if (open) {
        d->active = true;
        d->state = DataSetState::Browse;
        d->row = 0;
        d->bof = true;
        d->eof = d->rows == 0;
        d->database = database;
        database->registerDataSet(this);
    }
}

void Query::readResult(QSqlQuery& q, bool sqlite)
{
    const QSqlRecord record = q.record();
    const int columns = record.count();
    bool sameFields = int(d->fields.size()) == columns;
    QVarLengthArray<std::pair<QString, FieldType>, 16> shape;
    shape.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const QSqlField field = record.field(c);
        // Three sources decide a type: the declaration for SQLite, else the driver's type, and
        // above both a type given by setFieldType for that name.
        FieldType type = sqlite ? typeFromDeclaration(sqlite::declaredTypeText(q, c)) : FieldType::Unknown;
        if (type == FieldType::Unknown)
            type = typeFromMeta(field.metaType());
        QString name = field.name();
        if (!d->declaredTypes.isEmpty()) {
            if (const auto declared = d->declaredTypes.constFind(name.toUpper()); declared != d->declaredTypes.constEnd())
                type = declared.value();
        }
        // Names are compared with their letter case here, so a column that changed only its
        // spelling gets new fields too.
        if (sameFields && (d->fields[c].m_name != name || d->fields[c].m_type != type))
            sameFields = false;
        shape.emplace_back(std::move(name), type);
    }
    // Fields a caller holds stay valid when the columns did not change.
    if (!sameFields) {
        // From here on Field pointers taken earlier are invalid, and the new fields start without
        // a display formatter. The name index refers to positions in the old list, so it is
        // cleared as well.
        d->fields.clear();
        d->fields.reserve(columns);
        for (int c = 0; c < columns; ++c)
            d->fields.push_back(Field(this, c, shape[c].first, shape[c].second));
        d->fieldIndex.clear();
    }
    d->columns = columns;
    d->values.clear();
    d->values.reserve(columns);
    d->rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            d->values.append(q.value(c));
        ++d->rows;
    }
    // An id stays with its row while inserts and deletes shift positions, and cached updates are
    // keyed by it. Three rows get 0, 1 and 2, and the next inserted one gets 3.
    d->ids.resize(d->rows);
    for (int r = 0; r < d->rows; ++r)
        d->ids[r] = r;
    d->nextId = d->rows;
    d->clearCache();
}

// Does nothing when already open: new parameter values take effect after a Close. BeforeOpen runs
// ahead of the parameter check and can still bind values. If run throws, neither the links nor
// AfterOpen hear of the call.
void Query::Open()
{
    if (d->active)
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    run(true);
    notify(DataEvent::ActiveChanged);
    if (AfterOpen)
        AfterOpen(*this);
    if (d->rows > 0)
        scrolled();
}

void Query::scrolled()
{
    notify(DataEvent::RecordChanged);
    if (AfterScroll)
        AfterScroll(*this);
}

void Query::ExecSQL()
{
    if (d->active)
        throw UsageError(QStringLiteral("Query::ExecSQL: the query is open"));
    run(false);
}

// Drops the rows, an edit in progress and the cached updates, without posting. The fields stay, so
// Field pointers and FieldCount remain usable on a closed query. The links are told last, when the
// query already reads as inactive.
void Query::Close()
{
    if (!d->active)
        return;
    d->state = DataSetState::Inactive;
    d->buffer.clear();
    d->blobModified.clear();
    d->modified = false;
    d->active = false;
    d->values.clear();
    d->ids.clear();
    d->clearCache(); // closing drops what was never applied, as the engine does
    d->rows = 0;
    d->row = 0;
    d->bof = d->eof = true;
    if (d->database) {
        d->database->unregisterDataSet(this);
        d->database = nullptr;
    }
    notify(DataEvent::ActiveChanged);
}

bool Query::Active() const
{
    return d->active;
}

int Query::RowsAffected() const
{
    return d->rowsAffected;
}

void Query::requireActive(const char* method) const
{
    if (!d->active)
        throw UsageError(QStringLiteral("Query::%1: the query is not open").arg(QLatin1String(method)));
}

// Leaving a record while editing posts it when it changed, else drops the edit.
void Query::checkBrowseMode()
{
    if (!d->editing())
        return;
    // Post throws when the query has no cached updates. The move that called this is then given
    // up, with the cursor in place and the edit still open.
    if (d->modified)
        Post();
    else
        Cancel();
}

void Query::First()
{
    requireActive("First");
    checkBrowseMode();
    d->row = 0;
    d->bof = true;
    d->eof = d->rows == 0;
    scrolled();
}

void Query::Next()
{
    requireActive("Next");
    checkBrowseMode();
    // On the last row the cursor stays and only Eof turns true. With 3 rows the first two calls
    // move to rows 1 and 2 and the third sets Eof, so a loop until Eof visits each record once.
    if (d->row + 1 < d->rows) {
        ++d->row;
        d->bof = false;
        scrolled();
    } else {
        d->eof = true;
    }
}

void Query::Prior()
{
    requireActive("Prior");
    checkBrowseMode();
    if (d->row > 0) {
        --d->row;
        d->eof = false;
        scrolled();
    } else {
        d->bof = true;
    }
}

void Query::Last()
{
    requireActive("Last");
    checkBrowseMode();
    // Eof is set at once here, whereas Next sets it only on a call made from the last row.
    d->row = d->rows > 0 ? d->rows - 1 : 0;
    d->eof = true;
    d->bof = d->rows == 0;
    scrolled();
}

bool Query::Eof() const
{
    // A closed query is at both ends, so loops over it stop without reading a record.
    return !d->active || d->eof;
}

bool Query::Bof() const
{
    return !d->active || d->bof;
}

bool Query::IsEmpty() const
{
    // A record being inserted counts although no row is stored for it yet; RecordCount leaves it
    // out until Post.
    return !d->active || (d->rows == 0 && d->state != DataSetState::Insert);
}

int Query::RecordCount() const
{
    return d->active ? d->rows : 0;
}

int Query::RecNo() const
{
    return d->active && d->rows > 0 ? d->row + 1 : 0;
}

void Query::setRecNo(int recNo)
{
    requireActive("setRecNo");
    if (recNo < 1 || recNo > d->rows)
        throw UsageError(QStringLiteral("Query::setRecNo: no record %1 (records: %2)").arg(recNo).arg(d->rows));
    checkBrowseMode();
    // Compared after checkBrowseMode, because posting an insert makes the new record the current
    // row.
    const bool moved = d->row != recNo - 1;
    d->row = recNo - 1;
    d->bof = d->eof = false;
    if (moved)
        scrolled();
}

int Query::FieldCount() const
{
    return int(d->fields.size());
}

Field& Query::fieldAt(int index)
{
    if (index < 0 || index >= int(d->fields.size()))
        throw UsageError(QStringLiteral("Query::fieldAt: no field at index %1 (count %2)")
                             .arg(index).arg(d->fields.size()));
    return d->fields[index];
}

Field* Query::FindField(const QString& name)
{
    if (d->fields.empty())
        return nullptr;
    // A few fields are found faster by comparing than by folding and hashing the name.
    if (d->fields.size() <= kScanFields) {
        for (Field& f : d->fields) {
            if (f.m_name.compare(name, Qt::CaseInsensitive) == 0)
                return &f;
        }
        return nullptr;
    }
    // Built at the first lookup after the columns changed and kept across reopening with the same
    // fields. Keys are case-folded on both sides, so letter case does not matter.
    if (d->fieldIndex.isEmpty()) {
        d->fieldIndex.reserve(qsizetype(d->fields.size()));
        for (int c = 0; c < int(d->fields.size()); ++c) {
            const QString key = d->fields[c].m_name.toCaseFolded();
            if (!d->fieldIndex.contains(key)) // the first of two equal names wins
                d->fieldIndex.insert(key, c);
        }
    }
    const auto it = d->fieldIndex.constFind(name.toCaseFolded());
    return it == d->fieldIndex.constEnd() ? nullptr : &d->fields[it.value()];
}

Field& Query::FieldByName(const QString& name)
{
    if (Field* f = FindField(name))
        return *f;
    throw UsageError(QStringLiteral("Query::FieldByName: field '%1' not found (fields: %2)")
                         .arg(name, fieldNames().join(QStringLiteral(", "))));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    names.reserve(qsizetype(d->fields.size()));
    for (const Field& f : d->fields)
        names.append(f.m_name);
    return names;
}

DataSetState Query::State() const
{
    return d->state;
}

void Query::setFieldType(const QString& name, FieldType type)
{
    // Takes effect when a result is next read, not on fields that exist already. The key is upper
    // case to match the lookup in readResult.
    d->declaredTypes.insert(name.toUpper(), type);
}

bool Query::Modified() const
{
    return d->editing() && d->modified;
}

void Query::Edit()
{
    requireActive("Edit");
    if (d->editing())
        return;
    // An empty result has no record to edit: a new one is started, as the engine does.
    if (d->rows == 0) {
        Insert();
        return;
    }
    // Copies the current row: for row 2 of 4 columns, the values 8 to 11. The stored row stays
    // untouched until Post, so Cancel only has to drop the buffer.
    d->buffer = d->values.mid(qsizetype(d->row) * d->columns, d->columns);
    d->blobModified = QList<bool>(d->columns, false);
    d->modified = false;
    d->state = DataSetState::Edit;
    notify(DataEvent::StateChanged);
}

void Query::Insert()
{
    requireActive("Insert");
    checkBrowseMode();
    // The row is read after checkBrowseMode, which may have posted a record and moved it.
    startInsert(d->row);
}

void Query::Append()
{
    requireActive("Append");
    checkBrowseMode();
    startInsert(d->rows);
}

void Query::startInsert(int at)
{
    // The new record exists only as a buffer of nulls, and the place it will take is remembered in
    // insertAt. The current row does not change, so Cancel returns to it.
    d->buffer = QList<QVariant>(d->columns);
    d->blobModified = QList<bool>(d->columns, false);
    d->insertAt = at;
    d->state = DataSetState::Insert;
    notify(DataEvent::StateChanged);
    if (OnNewRecord) {
        // A handler that throws must not leave the query in insert state, so the record is
        // cancelled before the error goes on.
        try {
            OnNewRecord(*this);
        } catch (...) {
            Cancel();
            throw;
        }
    }
    // Defaults of the new-record handler are no change of the user's.
    d->modified = false;
    // With the modified flags down, moving off a new record nobody touched cancels it instead of
    // posting it.
    std::fill(d->blobModified.begin(), d->blobModified.end(), false);
    if (AfterInsert)
        AfterInsert(*this);
    scrolled();
}

void Query::Post()
{
    requireActive("Post");
    if (!d->editing())
        throw UsageError(QStringLiteral("Query::Post: the query is not in edit or insert state"));
    // Without a cache the record stays in the buffer: there is nowhere to write it.
    if (!d->cachedUpdates)
        throw UsageError(QStringLiteral("Query::Post: this query has no cached updates to post the record to"));
    // Sent while the buffer is still open, so a link can write its values into the record before
    // BeforePost sees it.
    notify(DataEvent::UpdateRecord);
    if (BeforePost)
        BeforePost(*this);
    if (!d->editing()) // the handler cancelled the record itself
        return;
    keepBase();
    const int columns = d->columns;
    // An insert makes room for an empty row and gives it a new id; values, ids and rows must
    // change together, as each position in ids stands for one row of values.
    if (d->state == DataSetState::Insert) {
        const int at = std::clamp(d->insertAt, 0, d->rows);
        d->values.insert(qsizetype(at) * columns, columns, QVariant());
        const int id = d->nextId++;
        d->ids.insert(at, id);
        ++d->rows;
        d->row = at;
        d->updates.insert(id, CachedUpdate{UpdateKind::Insert, d->nextOrder++, {}});
    } else {
        const int id = d->ids[d->row];
        // Only the first change of a row is logged, with the values it had before. Editing it
        // again keeps that entry, and an inserted row that is edited later remains an Insert.
        if (!d->updates.contains(id)) {
            d->updates.insert(id, CachedUpdate{UpdateKind::Modify, d->nextOrder++,
                                               d->values.mid(qsizetype(d->row) * columns, columns)});
        }
    }
    // Taken after the insert above, which may move the list's storage and would leave an earlier
    // pointer dangling.
    QVariant* row = d->values.data() + qsizetype(d->row) * columns;
    for (int c = 0; c < columns; ++c)
        row[c] = std::move(d->buffer[c]);
    d->buffer.clear();
    d->blobModified.clear();
    d->modified = false;
    d->state = DataSetState::Browse;
    d->bof = d->eof = false;
    notify(DataEvent::DataSetChanged);
    if (AfterPost)
        AfterPost(*this);
}

void Query::Cancel()
{
    if (!d->editing())
        return;
    const bool inserting = d->state == DataSetState::Insert;
    d->buffer.clear();
    d->blobModified.clear();
    d->modified = false;
    d->state = DataSetState::Browse;
    notify(DataEvent::StateChanged);
    if (inserting)
        scrolled(); // back on the record that was current before the insert
}

void Query::Delete()
{
    requireActive("Delete");
    if (d->rows == 0 && d->state != DataSetState::Insert)
        throw UsageError(QStringLiteral("Query::Delete: the query has no record to delete"));
    // A record not yet posted is just cancelled, so this works without cached updates and does not
    // call BeforeDelete.
    if (d->state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (!d->cachedUpdates)
        throw UsageError(QStringLiteral("Query::Delete: this query has no cached updates to delete the record from"));
    // Runs before anything is changed: if the handler throws, the record and its edit are still
    // there.
    if (BeforeDelete)
        BeforeDelete(*this);
    // An edit of the record being deleted is dropped with it.
    d->buffer.clear();
    d->blobModified.clear();
    d->modified = false;
    d->state = DataSetState::Browse;
    keepBase();
    const int columns = d->columns;
    const int id = d->ids[d->row];
    const auto it = d->updates.find(id);
    // A row without an entry is logged as Delete with its values. A modified one changes kind but
    // keeps its place in the order, and an inserted one loses its entry.
    if (it == d->updates.end())
        d->updates.insert(id, CachedUpdate{UpdateKind::Delete, d->nextOrder++,
                                           d->values.mid(qsizetype(d->row) * columns, columns)});
    else if (it->kind == UpdateKind::Insert)
        d->updates.erase(it); // never written: nothing to delete
    else
        it->kind = UpdateKind::Delete; // keeps the values as read
    d->values.remove(qsizetype(d->row) * columns, columns);
    d->ids.removeAt(d->row);
    --d->rows;
    // The following record moves up into the same position. When the last one goes, the cursor
    // steps back: deleting row 2 of 3 leaves it on row 1.
    if (d->row >= d->rows)
        d->row = d->rows > 0 ? d->rows - 1 : 0;
    d->bof = d->eof = d->rows == 0;
    notify(DataEvent::DataSetChanged);
    if (AfterDelete)
        AfterDelete(*this);
    // Sent also when no record is left, unlike in Open, where an empty result sends no scroll.
    scrolled();
}

} // namespace tarok::db
