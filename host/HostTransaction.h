#pragma once
#include <QSqlDatabase>

// The host's own writes on its session (handover rows, a scenario's rows) and what the
// library does on it form one transaction: kept by commit(), undone when the guard goes
// without it. A block of the library that commits on its own ends it early, as on the
// server; what follows then runs outside it.
class HostTransaction {
public:
    explicit HostTransaction(QSqlDatabase& session);
    ~HostTransaction();
    HostTransaction(const HostTransaction&) = delete;
    HostTransaction& operator=(const HostTransaction&) = delete;

    void commit(); // throws std::runtime_error ("cannot commit: ...")

private:
    bool open() const;
    QSqlDatabase& m_session;
};
