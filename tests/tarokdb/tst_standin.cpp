#include "StandInFixture.h"
#include <QFile>
#include <QFileInfo>

namespace {

TEST_F(StandInTest, EverySchemaHasItsFileAttachedOnce)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("PRAGMA database_list"));
    QStringList names;
    while (q.next()) {
        names << q.value(1).toString();
        if (q.value(1).toString() != "main")
            EXPECT_EQ(QFileInfo(q.value(2).toString()).fileName(), q.value(1).toString() + ".db");
    }
    EXPECT_EQ(names, (QStringList{"main", "TAROK", "TAROK_VEN", "TAROK_FIN", "TAROK_FIS", "TAROK_MAT", "TAROK_PCP", "TAROK_FRO", "TAROK_RH"}));
}

TEST_F(StandInTest, RollbackUndoesRowsButNotTheAttachedSchemas)
{
    ASSERT_TRUE(db.transaction());
    run("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)");
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(run("SELECT COUNT(*) N FROM TAROK.CLAUSULA_IN").rows, QStringList{"0"});
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("PRAGMA database_list"));
    int count = 0;
    while (q.next())
        ++count;
    EXPECT_EQ(count, 9);
}

TEST_F(StandInTest, SampleDataHasTheCompaniesAndAConfigurationRow)
{
    EXPECT_EQ(run("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TAROK_FIS.EMPRESA ORDER BY 1").rows,
        (QStringList{"1|Frigorífico Tarok Ltda", "12|Indústria de Carnes São João S.A."}));
    EXPECT_EQ(run("SELECT calculo_faturamento FROM TAROK.CONFIG_TAROK").columns, QStringList{"CALCULO_FATURAMENTO"});
    EXPECT_EQ(run("SELECT IMPRIME_DADOS_CERTIFICADO FROM TAROK.CONFIG_TAROK").rows, QStringList{"1"});
}

TEST_F(StandInTest, CreatingTwiceIsRefusedAndOpeningNothingFails)
{
    EXPECT_THROW(tarokdb::createDatabase(dir()), tarok::db::DatabaseError);
    QTemporaryDir empty;
    EXPECT_THROW(tarokdb::openSession(empty.path(), "tst-nothing"), tarok::db::DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(empty.filePath("tarok.db")));
}

TEST(StandInEmpty, WithoutSampleDataTheTablesAreEmpty)
{
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.path(), false);
    {
        QSqlDatabase db = tarokdb::openSession(dir.path(), "tst-empty");
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM TAROK_FIS.EMPRESA"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase("tst-empty");
}

QString messageOf(const QString& dir)
{
    try {
        tarokdb::openSession(dir, "tst-bad");
    } catch (const tarok::db::DatabaseError& e) {
        return e.message();
    }
    QSqlDatabase::removeDatabase("tst-bad");
    return "opened";
}

TEST(StandInBadFiles, AMissingSchemaFileIsNamedAndNeverCreated)
{
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.path(), false);
    ASSERT_TRUE(QFile::remove(dir.filePath("TAROK_RH.db")));
    EXPECT_EQ(messageOf(dir.path()),
              QString("Stand-in database: the schema file %1 is missing").arg(dir.filePath("TAROK_RH.db")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("TAROK_RH.db")));
    EXPECT_FALSE(QSqlDatabase::contains("tst-bad"));
}

TEST(StandInBadFiles, ATruncatedOrForeignFileIsNamedWithTheDriversReason)
{
    for (const char* file : {"tarok.db", "TAROK_VEN.db"}) {
        for (const QByteArray& contents : {QByteArray("not a database at all, just some text ......"),
                                           QByteArray("SQLite format 3\0", 16)}) {
            QTemporaryDir dir;
            tarokdb::createDatabase(dir.path(), false);
            QFile f(dir.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contents);
            f.close();
            const QString message = messageOf(dir.path());
            EXPECT_TRUE(message.contains(dir.filePath(file))) << message.toStdString();
            EXPECT_NE(message, "opened") << file;
            EXPECT_FALSE(QSqlDatabase::contains("tst-bad"));
        }
    }
}

} // namespace
