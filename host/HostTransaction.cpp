#include "host/HostTransaction.h"
#include "platform/db/SqliteNative.h"
#include <QSqlError>
#include <stdexcept>

HostTransaction::HostTransaction(QSqlDatabase& session) : m_session(session)
{
    if (!m_session.transaction())
        throw std::runtime_error(("cannot begin a transaction: " + m_session.lastError().text()).toStdString());
}

HostTransaction::~HostTransaction()
{
    if (open())
        m_session.rollback();
}

void HostTransaction::commit()
{
    if (open() && !m_session.commit())
        throw std::runtime_error(("cannot commit: " + m_session.lastError().text()).toStdString());
}

bool HostTransaction::open() const
{
    return m_session.isOpen() && tarok::db::sqlite::inTransaction(m_session).value_or(false);
}
