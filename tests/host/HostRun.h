#pragma once
// Runs tarok-host as a person would and keeps what it printed.
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "tests/support/QtEnvironmentNotes.h"
#include <gtest/gtest.h>

struct HostRun {
    int exitCode;
    QString out; // standard output and standard error, in that order (without Qt's notes on its environment)
};

inline HostRun runHost(const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), args);
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())
                              + withoutQtEnvironmentNotes(QString::fromUtf8(p.readAllStandardError()))};
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// What a print writes, a line a row: key 0 of the handover table and the lots; with
// `withSetting`, also the setting a scenario may change.
inline QStringList writtenRows(const QString& dir, bool withSetting = false)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rows");
        db.setDatabaseName(dir + "/TAROK.db");
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec("ATTACH DATABASE '" + dir + "/TAROK_PCP.db' AS PCP");
        q.exec(QStringLiteral("SELECT 'key ' || CHAVE || ': ' || NUMERO FROM CLAUSULA_IN UNION ALL "
                              "SELECT 'lot ' || ID_LOTE_ENTRADA || ' ' || IFNULL(TIPO_DOCUMENTO, '') || "
                              "IFNULL(NUMERO_DOCUMENTO, '') FROM PCP.LOTE_ENTRADA ")
               + (withSetting ? QStringLiteral("UNION ALL SELECT 'setting ' || IFNULL(CALCULO_FATURAMENTO, 'null') "
                                               "FROM CONFIG_TAROK ")
                              : QString())
               + QStringLiteral("ORDER BY 1"));
        while (q.next())
            out << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("rows");
    return out;
}

// The COLUMNS of every row of LIBERACAO_PRECO in the stand-in database DIR, a line a row,
// the values apart by "|".
inline QStringList releaseRows(const QString& dir, const QString& columns)
{
    QStringList rows;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "releases");
        c.setDatabaseName(dir + "/TAROK_VEN.db");
        EXPECT_TRUE(c.open());
        QSqlQuery q(c);
        EXPECT_TRUE(q.exec("SELECT " + columns + " FROM LIBERACAO_PRECO ORDER BY ID_LIBERACAO_PRECO"));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join('|');
        }
    }
    QSqlDatabase::removeDatabase("releases");
    return rows;
}

// The released price of every row of LIBERACAO_PRECO in the stand-in database DIR.
inline QStringList releasedPrices(const QString& dir)
{
    return releaseRows(dir, "PRECO_LIBERADO");
}

// The handover rows left in the session table, a line a row ("session NAME").
inline QStringList sessionRows(const QString& dir)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "session");
        db.setDatabaseName(dir + "/TAROK.db");
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec("SELECT NAME FROM TAROK_SESSION ORDER BY NAME");
        while (q.next())
            out << "session " + q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("session");
    return out;
}

// A fresh stand-in database in a folder of the test's own.
class HostOnFreshDatabase : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString db;
    void SetUp() override
    {
        db = tmp.filePath("db");
        ASSERT_EQ(runHost({"init-db", db}).exitCode, 0);
    }
    QString path(const char* name) const { return tmp.filePath(QString::fromLatin1(name)); }
};
