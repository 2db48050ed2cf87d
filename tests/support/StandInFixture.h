#pragma once
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarok::test {

// A fresh stand-in database opened as the host's session, the library started and its
// dialect registered; LibExit and the session's release at the end.
class StandInFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows the host leaves for DBSync: "NAME=value" each, in n_value order.
    void writeHandover(const QStringList& lines);
    void sync(); // DBSync with the host session's address
    // Runs one statement on the host's own session (fixtures); fails the test on error.
    void hostExec(const QString& sql, const QVariantList& binds = {});
    QVariant hostValue(const QString& sql, const QVariantList& binds = {});

    QString dbDir() const { return m_dir.path() + QStringLiteral("/db"); }
    QSqlDatabase session;
    bool started = false;

private:
    QTemporaryDir m_dir;
    QString m_connectionName;
};

// Texts of the statement trace, in order.
QStringList tracedSql();

} // namespace tarok::test
