/*
 * Checks what the data module does when Database1 opens its own connection, and how it loads its
 * translation file. SelfConnect puts the role password in the environment and the connection
 * parameters in Database1; GetEmpresaAtual then needs the connection and so opens it, and the
 * statement trace shows which steps ran. The last case needs no connection and builds the module
 * directly.
 */
#include "frame/U_Datamodule_Library.h"
#include "frame/U_TAROK.h"
#include "platform/db/Database.h"
#include "platform/db/StatementTrace.h"
#include "tests/support/StandInFixture.h"
#include <QCoreApplication>
#include <QFile>

using namespace tarok::frame;
using tarok::db::StatementTrace;

namespace {

// The connection's own connect (a query opened before DBSync) runs the after-connect steps.
class SelfConnect : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        // The password is read when the connection opens, so a case can still change it after
        // SetUp, as AFailingStepStopsTheRest does.
        qputenv("TAROK_ROLE_PASSWORD", "SegredoDeTeste1");
        StandInFixture::SetUp();
    }
    void TearDown() override
    {
        StandInFixture::TearDown();
        qunsetenv("TAROK_ROLE_PASSWORD");
    }
    void connectWith(const QString& defaultCompany)
    {
        QString params = QStringLiteral("SERVER NAME=") + dbDir();
        // A null string leaves the line out altogether; an empty one would still write the key
        // without a value.
        if (!defaultCompany.isNull())
            params += QStringLiteral("\r\nDEFAULT COMPANY=") + defaultCompany;
        DataModule_Library->Database1.setParamsText(params);
    }
};

TEST_F(SelfConnect, RunsTheThreeStepsInOrder)
{
    connectWith(QStringLiteral("12"));
    EXPECT_EQ(GetEmpresaAtual(), QVariant(12));
    const auto statements = StatementTrace::statements();
    ASSERT_GE(statements.size(), 4);
    EXPECT_EQ(statements[0].sql, QStringLiteral("SET ROLE TAROK_USER IDENTIFIED BY ***"));
    EXPECT_EQ(statements[1].sql, QStringLiteral("BEGIN TAROK.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(statements[2].sql, QStringLiteral("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(:empresa); END;"));
    // value(0) gives a default pair when there are no binds, so a missing bind fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(statements[2].binds.value(0).second.toDouble(), 12.0);
    for (const auto& s : statements)
        EXPECT_FALSE(s.sql.contains(QLatin1String("SegredoDeTeste1"))) << "the role password never shows";
}

TEST_F(SelfConnect, MissingOrNonNumericDefaultCompanyGivesCompanyOne)
{
    for (const QString& value : {QString(), QStringLiteral("doze")}) {
        DataModule_Library->Database1.Close();
        connectWith(value);
        // Company 7 is set and the connection closed again, so the 1 read below must come from the
        // steps of the next connect and not from a company left over.
        DataModule_Library->SetEmpresa(7);
        DataModule_Library->Database1.Close();
        EXPECT_EQ(GetEmpresaAtual(), QVariant(1)) << value.toStdString();
    }
}

TEST_F(SelfConnect, AFailingStepStopsTheRest)
{
    // The role is the first of the three steps, so a wrong password must fail before the NLS call
    // is traced.
    qputenv("TAROK_ROLE_PASSWORD", "SenhaErrada");
    connectWith(QStringLiteral("12"));
    EXPECT_ANY_THROW(GetEmpresaAtual());
    for (const QString& sql : tarok::test::tracedSql())
        EXPECT_FALSE(sql.contains(QLatin1String("SET_NLS_PARAMETERS"))) << sql.toStdString();
}

TEST(DataModuleCreate, TranslationFileBesideTheExecutable)
{
    const QString path = TDataModule_Library::translationFilePath();
    // A file left by an earlier run would make the first module's localizer active.
    QFile::remove(path);
    {
        TDataModule_Library module(nullptr);
        EXPECT_FALSE(module.cxLocalizer.Active()) << "no file: built-in texts";
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[English]\nsGridGroupByBox=Drag a column here\n[Portuguese (Brazil)]\nsGridGroupByBox=Arraste uma coluna aqui\n");
    file.close();
    {
        TDataModule_Library module(nullptr);
        EXPECT_TRUE(module.cxLocalizer.Active());
        // Languages count from 0 in file order, so 1 is the Portuguese section.
        EXPECT_EQ(module.cxLocalizer.LanguageIndex(), 1);
        EXPECT_EQ(module.cxLocalizer.text(QStringLiteral("sGridGroupByBox"), QStringLiteral("built-in")),
                  QStringLiteral("Arraste uma coluna aqui"));
    }
    QFile::remove(path);
}

} // namespace
