#pragma once
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "tarokdb/SqlLexer.h"
#include "tarokdb/StandIn.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariantMap>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A fresh stand-in database with sample data and one open session on it. run() sends an
// Oracle text the way platform/db does: translated, each statement bound by the names it
// carries, the last one giving the rows.
struct StandInResult {
    QStringList columns;
    QStringList rows; // values joined by "|", NULL as "<null>"
};

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        tarokdb::createDatabase(m_dir.path());
        db = openOther();
    }

    void TearDown() override
    {
        // Passing false keeps database() from reopening a connection that a test has already
        // closed.
        for (const QString& name : m_names) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        db = QSqlDatabase();
    }

    QSqlDatabase openOther()
    {
        // Qt keeps connection names for the whole process, so a random part keeps the sessions
        // apart.
        const QString name = QStringLiteral("tst-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_names << name;
        return tarokdb::openSession(m_dir.path(), name);
    }

    QString dir() const { return m_dir.path(); }

    static QString render(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

    // Throws DatabaseError carrying the driver's message when a statement fails.
    StandInResult run(const QString& oracle, const QVariantMap& binds = {}, QSqlDatabase session = {})
    {
        if (!session.isValid())
            session = db;
        StandInResult result;
        for (const QString& statement : tarokdb::translate(oracle)) {
            // Transaction ends go through the session's own calls and leave the result of an
            // earlier statement in place.
            if (statement == QLatin1String("COMMIT") || statement == QLatin1String("ROLLBACK")) {
                statement == QLatin1String("COMMIT") ? session.commit() : session.rollback();
                continue;
            }
            QSqlQuery q(session);
            if (!q.prepare(statement))
                throw tarok::db::DatabaseError(q.lastError().text(), statement, q.lastError().text());
            for (const tarokdb::SqlToken& t : tarokdb::lexSql(statement)) {
                if (t.kind != tarokdb::SqlToken::Bind)
                    continue;
                // Keys come without the colon and pass through the same renaming as the
                // statement's binds. A key the statement does not carry is skipped, so one map can
                // serve a text that translates to several statements.
                for (auto it = binds.begin(); it != binds.end(); ++it)
                    if (tarokdb::sqliteBindName(u':' + it.key()).compare(t.text, Qt::CaseInsensitive) == 0)
                        q.bindValue(t.text, it.value());
            }
            if (!q.exec())
                throw tarok::db::DatabaseError(q.lastError().text(), statement, q.lastError().text());
            // Starting afresh for each statement leaves the last one's columns and rows.
            result = {};
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                result.columns << rec.fieldName(i);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < rec.count(); ++i)
                    values << render(q.value(i));
                result.rows << values.join(u'|');
            }
        }
        return result;
    }

    QSqlDatabase db;

private:
    QTemporaryDir m_dir;
    QStringList m_names;
};
