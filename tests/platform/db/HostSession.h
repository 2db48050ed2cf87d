#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <gtest/gtest.h>

// The host's own open session: an in-memory SQLite database on a Qt connection of its own.
// Only the host closes it.
class HostSession {
public:
    HostSession()
        : m_name(QStringLiteral("host-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~HostSession()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    void* handle() { return &db; }

    // Runs one statement on the host's session, as the host would.
    void exec(const QString& sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // The first column of the first row, through the host's session.
    QVariant scalar(const QString& sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase db;

private:
    QString m_name;
};
