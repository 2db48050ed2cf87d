#include "host/HostTransaction.h"
#include "host/HostSession.h"
#include "platform/db/SqliteNative.h"
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

// The write lock of every file is taken at the start: another program that holds the
// database is found before the first row is written, not halfway through.
HostTransaction::HostTransaction(QSqlDatabase& session) : m_session(session)
{
    QSqlQuery begin(m_session);
    if (begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return;
    if (tarokhost::failedOnLock(begin.lastError()))
        throw tarokhost::DatabaseInUse(tarokhost::databaseFolder(m_session));
    throw std::runtime_error(("cannot begin a transaction: " + begin.lastError().text()).toStdString());
}

HostTransaction::~HostTransaction()
{
    if (open())
        m_session.rollback();
}

void HostTransaction::commit()
{
    if (!open() || m_session.commit())
        return;
    // A reader of another program kept the commit out: the guard undoes the work.
    if (tarokhost::failedOnLock(m_session.lastError()))
        throw tarokhost::DatabaseInUse(tarokhost::databaseFolder(m_session));
    throw std::runtime_error(("cannot commit: " + m_session.lastError().text()).toStdString());
}

bool HostTransaction::open() const
{
    return m_session.isOpen() && tarok::db::sqlite::inTransaction(m_session).value_or(false);
}
