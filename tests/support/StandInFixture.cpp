/*
 * Gives each test its own database in a temporary folder, with the library running on top of it.
 * SetUp creates the database, opens the session, starts the library and only then clears the
 * statement trace, so tracedSql() leaves out the start-up statements. A test can write handover
 * rows and then call sync(), which hands the session's address to DBSync.
 */
#include "tests/support/StandInFixture.h"
#include "frame/Library.h"
#include "platform/db/StatementTrace.h"
#include "frame/UnitTable.h"
#include "tarokdb/StandIn.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace tarok::test {

void StandInFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    tarokdb::createDatabase(dbDir());
    m_connectionName = QStringLiteral("host-") + QUuid::createUuid().toString(QUuid::Id128);
    session = tarokdb::openSession(dbDir(), m_connectionName);
    ASSERT_TRUE(session.isOpen());
    tarok::frame::initializeUnits();
    tarok::frame::InicializaBiblioteca();
    started = true;
    tarok::db::StatementTrace::setEnabled(true);
    tarok::db::StatementTrace::clear();
}

void StandInFixture::TearDown()
{
    // GoogleTest runs TearDown even after a failed assertion in SetUp, when the library may not
    // have been started.
    if (started)
        LibExit();
    // Qt wants no handle left on a connection when it is removed, so the member is emptied first.
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void StandInFixture::writeHandover(const QStringList& lines)
{
    int order = 1;
    for (const QString& line : lines) {
        // Split at the first "=" only: "A=b=c" is stored as name "*BDE*A" and value "b=c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        hostExec(QStringLiteral("INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)"),
                 {QStringLiteral("*BDE*") + line.left(eq), order++, line.mid(eq + 1)});
    }
}

void StandInFixture::sync()
{
    DBSync(0, reinterpret_cast<std::uintptr_t>(&session), 0);
}

static QSqlQuery run(QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

void StandInFixture::hostExec(const QString& sql, const QVariantList& binds)
{
    run(session, sql, binds);
}

QVariant StandInFixture::hostValue(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = run(session, sql, binds);
    // An invalid QVariant means no row came back.
    return q.next() ? q.value(0) : QVariant();
}

QStringList tracedSql()
{
    QStringList texts;
    for (const auto& s : tarok::db::StatementTrace::statements())
        texts << s.sql;
    return texts;
}

} // namespace tarok::test
