#include "StandInFixture.h"
#include <QDateTime>

namespace {

TEST_F(StandInTest, NextvalCountsUpAndAMissingSequenceFails)
{
    const char* next = "SELECT TAROK_VEN.SQ_LIBERACAO_PRECO.NEXTVAL SEQUENCIAL FROM DUAL";
    EXPECT_EQ(run(next).rows, QStringList{"1"});
    EXPECT_EQ(run(next).rows, QStringList{"2"});
    // CURRVAL repeats the last number handed out without advancing the sequence, so it still gives
    // 2 after two NEXTVAL calls.
    EXPECT_EQ(run("SELECT TAROK_VEN.SQ_LIBERACAO_PRECO.CURRVAL C FROM DUAL").rows, QStringList{"2"});

    try {
        // SEQ_X must not exist yet: the same query succeeds further down, once createSequence has
        // run.
        run("SELECT SEQ_X.NEXTVAL SEQUENCIAL FROM DUAL");
        FAIL() << "a missing sequence gave a value";
    } catch (const tarok::db::DatabaseError& e) {
        EXPECT_TRUE(e.driverMessage().contains("ORA-02289: sequence does not exist")) << e.driverMessage().toStdString();
    }
    // 41 counts as the last number already given and 10 as the step, so the first NEXTVAL is 41 +
    // 10 = 51, not 41.
    tarokdb::SessionControls::createSequence(db, "SEQ_X", 41, 10);
    EXPECT_EQ(run("SELECT SEQ_X.NEXTVAL SEQUENCIAL FROM DUAL").rows, QStringList{"51"});
}

TEST_F(StandInTest, NextvalPerRowOfAnInsertSelect)
{
    // NEXTVAL has to be evaluated once for each selected row, not once for the statement. Three
    // products pass the filter and get the ids 1, 2 and 3; a single evaluation would repeat the
    // same id. The expected pairs also rely on the products being read in SEQUENCIAL_PRODUTO
    // order.
    run("INSERT INTO tarok_ven.liberacao_preco_produto(id_liberacao_preco_produto, sequencial_produto)\n"
        "SELECT tarok_ven.sq_liberacao_preco_produto.nextval, sequencial_produto\n  FROM tarok_ven.produto\n"
        " WHERE codigo_produto <> :codigo_produto",
        {{"codigo_produto", "100"}});
    EXPECT_EQ(run("SELECT ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO FROM TAROK_VEN.LIBERACAO_PRECO_PRODUTO ORDER BY 1").rows,
        (QStringList{"1|1", "2|2", "3|3"}));
}

TEST_F(StandInTest, SysdateFollowsTheClockOffset)
{
    // Offsets are fractions of a day, in both directions: 0.125 is 10800 seconds, or three hours
    // ahead, and -0.126 is -10886.4 seconds, which the cast to qint64 cuts to -10886.
    struct Case {
        double days;
    } cases[] = {{0}, {0.125}, {-0.126}, {2}};
    for (const Case& c : cases) {
        tarokdb::SessionControls::setClockOffsetDays(db, c.days);
        const QDateTime expected = QDateTime::currentDateTime().addSecs(qint64(c.days * 86400));
        const StandInResult r = run("SELECT SYSDATE \"Data\" FROM DUAL");
        // The quoted alias must keep its mixed case. ASSERT stops the test here, before the value
        // is parsed.
        ASSERT_EQ(r.columns, QStringList{"Data"});
        const QDateTime got = QDateTime::fromString(r.rows.value(0), "yyyy-MM-dd HH:mm:ss");
        ASSERT_TRUE(got.isValid()) << r.rows.value(0).toStdString();
        // The expected time is taken before the query runs and SYSDATE has whole seconds only, so
        // a difference of up to two seconds is accepted.
        EXPECT_LE(std::abs(got.secsTo(expected)), 2) << c.days;
    }
}

TEST_F(StandInTest, CurrentCompanyBelongsToTheSession)
{
    QSqlDatabase other = openOther();
    // The company is set in the first session only. It is bound as the double 12.0 and must read
    // back as 12, without a fraction.
    run("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(:empresa); END;", {{"empresa", 12.0}});
    EXPECT_EQ(run("select TAROK.PKG_TAROK.Get_Empresa EMPRESA from dual").rows, QStringList{"12"});
    EXPECT_EQ(run("select TAROK.PKG_TAROK.Get_Empresa EMPRESA from dual", {}, other).rows, QStringList{"<null>"});
    EXPECT_EQ(tarokdb::SessionControls::currentCompany(db), 12);
    // A session with no company reads as NULL in SQL but as 0 through currentCompany, so C++
    // callers see 0 for "not set".
    EXPECT_EQ(tarokdb::SessionControls::currentCompany(other), 0);
}

TEST_F(StandInTest, RightsFlagsAsSet)
{
    const char* rights = "SELECT NVL(tarok.pkg_tarok.get_NO_INSERT,0) NO_INSERT, NVL(tarok.pkg_tarok.get_NO_UPDATE,0) NO_UPDATE, "
                         "NVL(tarok.pkg_tarok.get_NO_DELETE,0) NO_DELETE from DUAL";
    EXPECT_EQ(run(rights).columns, (QStringList{"NO_INSERT", "NO_UPDATE", "NO_DELETE"}));
    EXPECT_EQ(run(rights).rows, QStringList{"0|0|0"});
    // Flags add up because nothing clears them between cases: 1|0|0, then 1|0|1, then 1|1|1.
    // Reordering the cases would change the expected rows. The last case shows that the getter's
    // name is accepted as well as the bare flag name.
    struct Case {
        const char* flag;
        const char* rows;
    } cases[] = {{"NO_INSERT", "1|0|0"}, {"NO_DELETE", "1|0|1"}, {"get_NO_UPDATE", "1|1|1"}};
    for (const Case& c : cases) {
        tarokdb::SessionControls::setRight(db, c.flag, 1);
        EXPECT_EQ(run(rights).rows, QStringList{c.rows}) << c.flag;
    }
    // An unknown flag is a mistake by the caller, hence UsageError and not DatabaseError.
    EXPECT_THROW(tarokdb::SessionControls::setRight(db, "NO_SELECT", 1), tarok::db::UsageError);
}

TEST_F(StandInTest, ErrorWordingFromTheTableWithTheTextAsFallback)
{
    // The first two keys both match the PK_X error. The shorter one is stored first, so getting
    // the second wording shows that an exact match wins over a partial one, whatever the order of
    // storing. PK_Y has no exact key and falls back to the bare code.
    tarokdb::SessionControls::setErrorWording(db, "ORA-00001", "Registro já cadastrado.");
    tarokdb::SessionControls::setErrorWording(db, "ORA-00001: unique constraint (TAROK.PK_X) violated", "Código repetido.");
    tarokdb::SessionControls::setErrorWording(db, "ORA-02292", "Linha 1\nLinha 2");
    struct Case {
        const char* error;
        const char* wording;
    } cases[] = {
        {"ORA-00001: unique constraint (TAROK.PK_X) violated", "Código repetido."},       // whole text first
        {"ORA-00001: unique constraint (TAROK.PK_Y) violated", "Registro já cadastrado."}, // then a part of it
        {"ORA-02292: integrity constraint violated", "Linha 1\nLinha 2"},                  // line breaks kept
        {"Erro desconhecido", "Erro desconhecido"},                                         // the text itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(run("select tarok.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", QString::fromUtf8(c.error)}}).rows,
            QStringList{QString::fromUtf8(c.wording)})
            << c.error;
}

TEST_F(StandInTest, SetRoleChecksThePasswordSetting)
{
    tarokdb::SessionControls::setRolePassword(db, "s3nh4-da-implantacao");
    try {
        run("SET ROLE TAROK_USER IDENTIFIED BY errada");
        FAIL() << "a wrong password was accepted";
    } catch (const tarok::db::DatabaseError& e) {
        EXPECT_TRUE(e.driverMessage().contains("ORA-01979")) << e.driverMessage().toStdString();
    }
    // The refused attempt must leave the role off; this has to be checked before the successful
    // SET ROLE below.
    EXPECT_FALSE(tarokdb::SessionControls::isRoleEnabled(db));
    // The right password does not help with another role name: both have to match.
    EXPECT_THROW(run("SET ROLE OUTRO_PAPEL IDENTIFIED BY \"s3nh4-da-implantacao\""), tarok::db::DatabaseError);
    run("SET ROLE TAROK_USER IDENTIFIED BY \"s3nh4-da-implantacao\"");
    EXPECT_TRUE(tarokdb::SessionControls::isRoleEnabled(db));

    // The setting holds a salted hash, never the password.
    QSqlQuery q(db);
    // Reads the settings table directly and searches every value for a fragment of the password,
    // so a partly stored password would be caught too.
    ASSERT_TRUE(q.exec("SELECT VALUE FROM main.STANDIN_SETTING"));
    while (q.next())
        EXPECT_FALSE(q.value(0).toString().contains("s3nh4"));
}

TEST_F(StandInTest, SetRoleWithoutAPasswordSettingRefusesEveryPassword)
{
    // No password was set in this test, and that must mean refusal, not free entry.
    EXPECT_THROW(run("SET ROLE TAROK_USER IDENTIFIED BY qualquer"), tarok::db::DatabaseError);
}

TEST_F(StandInTest, CompanyPermissionFollowsTheUsersList)
{
    const char* visible = "select codigo_empresa from tarok_fis.empresa where tarok.permissao_empresa(empresa.codigo_empresa) = 1 order by 1";
    EXPECT_EQ(run(visible).rows, (QStringList{"1", "12"})); // no list: every company
    run("INSERT INTO TAROK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TAROK', 12)");
    EXPECT_EQ(run(visible).rows, QStringList{"12"});
    // The list applies per user. The row for TAROK cut its view to company 12, while OUTRO has no
    // row and so sees both companies again.
    tarokdb::SessionControls::setUser(db, "OUTRO");
    EXPECT_EQ(run(visible).rows, (QStringList{"1", "12"}));
    EXPECT_EQ(run("select user \"USER\" from dual").rows, QStringList{"OUTRO"});
}

TEST_F(StandInTest, MinimumPriceOfTheTable)
{
    const char* price = "SELECT tarok_ven.pkg_tabela_preco.preco_minimo(:t, :p, 1, 501, 1, SYSDATE, 1, 1, 601) P FROM DUAL";
    EXPECT_EQ(run(price, {{"t", 1}, {"p", 2}}).rows, QStringList{"22.5"});
    // Only the first argument differs from the call above. Where no price is found the result is
    // NULL, not zero or an error.
    EXPECT_EQ(run(price, {{"t", 3}, {"p", 2}}).rows, QStringList{"<null>"});
}

} // namespace
