// The host road through the real shared object: tarok-host loads libtarok.so with dlopen.
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode;
    QString out;
    QString err;
};

HostRun host(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAROK_HOST), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

class HostSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = dir.path() + QStringLiteral("/db");
        const HostRun r = host({QStringLiteral("init-db"), db});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    QTemporaryDir dir;
    QString db;
};

TEST_F(HostSync, HandoverReachesTheLibraryAndLeavesNoRows)
{
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--param"),
                        QStringLiteral("LANGUAGE=2"), QStringLiteral("--param"), QStringLiteral("DEFAULT COMPANY=12")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("handover rows left: 0"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String(
        "library: connection attached to the host's session; Params [LANGUAGE=2, DEFAULT COMPANY=12]; language 2")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("LibExit done; host connection still open"))) << r.out.toStdString();
}

TEST_F(HostSync, ASecondDBSyncFindsNoRows)
{
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--twice"),
                        QStringLiteral("--param"), QStringLiteral("LANGUAGE=3")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("Params [LANGUAGE=3]; language 3"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("Params []; language 1"))) << r.out.toStdString();
}

TEST_F(HostSync, BadArgumentsFailWithAClearMessage)
{
    const struct { QStringList args; const char* message; } cases[] = {
        {{QStringLiteral("sync")}, "--db DIR is required"},
        {{QStringLiteral("sync"), QStringLiteral("--db"), QStringLiteral("/nonexistent")}, "no stand-in database in /nonexistent"},
        {{QStringLiteral("sync"), QStringLiteral("--db")}, "--db needs a value"},
        {{QStringLiteral("sync"), QStringLiteral("--db"), QStringLiteral("x"), QStringLiteral("--param"), QStringLiteral("LANGUAGE")}, "--param takes NAME=VALUE"},
        {{QStringLiteral("init-db")}, "expected one directory"},
        {{QStringLiteral("frobnicate")}, "unknown command 'frobnicate'"},
    };
    for (const auto& c : cases) {
        const HostRun r = host(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
}

TEST_F(HostSync, APasswordRowIsPrintedMasked)
{
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db, QStringLiteral("--param"),
                            QStringLiteral("PASSWORD=s3cr3t"), QStringLiteral("--param"), QStringLiteral("LANGUAGE=1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("host: wrote handover row *BDE*PASSWORD=***"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QLatin1String("s3cr3t"))) << r.out.toStdString();
}

int handoverRows(const QString& db)
{
    int n = -1;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst-rows"));
        c.setDatabaseName(db + QStringLiteral("/TAROK.db"));
        EXPECT_TRUE(c.open());
        QSqlQuery q(c);
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM TAROK_SESSION WHERE NAME LIKE '*BDE*%'")) && q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst-rows"));
    return n;
}

TEST_F(HostSync, RowsAreRemovedAgainWhenTheLibraryCannotBeLoaded)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAROK_LIBRARY"), dir.path() + QStringLiteral("/no-such-library.so"));
    const HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db}, env);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String("cannot load the library"))) << r.err.toStdString();
    EXPECT_EQ(handoverRows(db), 0);
}

TEST_F(HostSync, ABrokenDatabaseFolderIsNamedAndNotRepaired)
{
    ASSERT_TRUE(QFile::remove(db + QStringLiteral("/TAROK_PCP.db")));
    HostRun r = host({QStringLiteral("sync"), QStringLiteral("--db"), db});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String("TAROK_PCP.db is missing"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("/TAROK_PCP.db")));

    QFile garbage(db + QStringLiteral("/tarok.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write("garbage, not a database; garbage, not a database");
    garbage.close();
    ASSERT_TRUE(QFile::copy(db + QStringLiteral("/TAROK.db"), db + QStringLiteral("/TAROK_PCP.db")));
    r = host({QStringLiteral("sync"), QStringLiteral("--db"), db});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(db + QStringLiteral("/tarok.db is not a readable database"))) << r.err.toStdString();
}

} // namespace

namespace {

TEST(SharedObject, ExportsTheHostContractOnly)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(TAROK_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    const QString symbols = QString::fromUtf8(nm.readAllStandardOutput());
    for (const char* name : {" T DBSync\n", " T LibExit\n", " T Ex_F_LiberacaoPreco\n"})
        EXPECT_TRUE(symbols.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(symbols.contains(QLatin1String("InicializaBiblioteca"))) << "internals stay hidden";
    EXPECT_FALSE(symbols.contains(QLatin1String("GetNomeEmpresa"))) << "internals stay hidden";
}

} // namespace
