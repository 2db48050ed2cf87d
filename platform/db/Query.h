#pragma once
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/UpdateSQL.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSqlQuery;

namespace tarok::db {

class Database;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// What the cache holds for a record: unchanged, or a change still to be applied.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What a query tells the data-aware controls linked to it: opened or closed, rows changed
// (post, delete, cancelled updates), the current record moved or its values changed, the
// state changed, a post is about to take the record (controls write what they still hold),
// or the query is going away.
enum class DataEvent { ActiveChanged, DataSetChanged, RecordChanged, StateChanged, UpdateRecord, Destroyed };

// The BDE-style query: SQL held as lines, named parameters parsed from the text
// (":name", ":1", ":\"Preço Anterior\""; one name used several times is one parameter),
// a result read at Open and walked with First/Next/Eof.
class Query {
public:
    explicit Query(const QString& databaseName = QStringLiteral("Data_Base"));
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    QString DatabaseName() const;
    void setDatabaseName(const QString& name);

    // Changing the text closes the query and re-reads its parameters.
    QStringList SQL() const;
    void setSQL(const QStringList& lines);
    void setSQLText(const QString& text);
    void addSQL(const QString& line);
    void clearSQL();
    QString sqlText() const; // lines joined by "\n"

    int paramCount() const;
    Param& ParamByName(const QString& name); // UsageError when the text has no such parameter
    Param* FindParam(const QString& name);
    Param& paramAt(int index);

    // Open reads every row at once (DatabaseError on failure, also for a statement without
    // rows); ExecSQL runs a closed query. Both refuse a parameter never given a value.
    void Open();
    void ExecSQL();
    void Close();
    bool Active() const;
    int RowsAffected() const;

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const; // 1-based, 0 when empty
    void setRecNo(int recNo);

    // Fields stay valid across Close and Open while the result keeps the same columns.
    int FieldCount() const;
    Field& fieldAt(int index);
    Field& FieldByName(const QString& name); // UsageError naming the query's fields when missing
    Field* FindField(const QString& name);
    QStringList fieldNames() const;
    // A persistent field: the type the window declares for a column wins over what the driver
    // reports (a SQLite expression column takes the type of its first value).
    void setFieldType(const QString& name, FieldType type);

    // Record editing: an in-memory buffer with old and new values. Edit on an empty result
    // inserts; moving to another record posts a changed record and drops an unchanged one.
    // Without cached updates Post and Delete of a stored record raise UsageError, the edit
    // staying. With cached updates they change the cache only, until ApplyUpdates writes it.
    DataSetState State() const;
    // Whether a field of the record being edited or inserted was written since it started.
    bool Modified() const;
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();

    // Cached updates: posted and deleted records wait in the cache; ApplyUpdates runs the
    // update object's statement for each change in the order they were made (inside the
    // caller's transaction, or in one of its own when none is open), CommitUpdates forgets
    // the applied changes, CancelUpdates brings back the records as read. A failed apply
    // leaves the cache as it was, so the caller can roll back and try again. Closing drops
    // the cache.
    bool CachedUpdates() const;
    void setCachedUpdates(bool on); // refused while changes are pending
    UpdateSQL* UpdateObject() const;
    void setUpdateObject(UpdateSQL* updateObject);
    bool UpdatesPending() const; // posted or deleted records not yet committed
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    UpdateStatus updateStatus() const; // of the current record

    // Dataset events. A handler that throws stops the step: a throwing BeforePost or
    // BeforeDelete leaves the record as it was; OnNewRecord's values do not count as a change.
    std::function<void(Query& dataSet)> BeforeOpen;
    std::function<void(Query& dataSet)> AfterOpen;
    std::function<void(Query& dataSet)> OnNewRecord;
    std::function<void(Query& dataSet)> AfterInsert;
    std::function<void(Query& dataSet)> BeforePost;
    std::function<void(Query& dataSet)> AfterPost;
    std::function<void(Query& dataSet)> BeforeDelete;
    std::function<void(Query& dataSet)> AfterDelete;
    std::function<void(Query& dataSet)> AfterScroll;

    // Data links of the controls that show this query; a link may remove itself (or another)
    // while it is being told.
    using DataLink = std::function<void(DataEvent event)>;
    int addDataLink(DataLink link);
    void removeDataLink(int id);

    // A stored row's value (0-based row), without moving the current record.
    QVariant storedValue(int row, int column) const;

    // Live query objects, so tests can prove every step released its query.
    static int liveCount();

    struct Private;

private:
    friend class Field;
    void textChanged();
    void readParameters() const;
    void run(bool open);
    void readResult(QSqlQuery& query, bool sqlite);
    void requireActive(const char* method) const;
    void checkBrowseMode();
    void startInsert(int at);
    void keepBase();
    void scrolled();
    void notify(DataEvent event);
    std::unique_ptr<Private> d;
};

} // namespace tarok::db
