#include "frame/FormatSettings.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_TAROK.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "tarokdb/StandIn.h"
#include "tests/support/StandInFixture.h"
#include <QBuffer>
#include <QImage>

using namespace tarok::frame;
using tarok::db::Query;
using tarok::db::StatementTrace;
using tarok::test::tracedSql;

namespace {

class UTarok : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec(QStringLiteral("INSERT INTO TAROK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (901, 'Frigorífico são joão ltda')"));
        // Comes after the seeding, so a test that expects an empty trace sees only what its own
        // body sent.
        StatementTrace::clear();
        // Taken once the base fixture is up, so queries alive by then are not counted as leaks.
        liveBefore = Query::liveCount();
    }
    void TearDown() override
    {
        // Runs before the base teardown, so only the test body can have moved the count. Query
        // objects local to a test are already destroyed by now.
        EXPECT_EQ(Query::liveCount(), liveBefore) << "a routine left a query behind";
        StandInFixture::TearDown();
    }
    QString lastSql() const
    {
        // Keeps its own copy of the list; last() is not allowed on an empty one, hence the empty
        // string when nothing was traced.
        const auto all = StatementTrace::statements();
        return all.isEmpty() ? QString() : all.last().sql;
    }
    int liveBefore = 0;
};

TEST_F(UTarok, GetNomeEmpresaOfNoCompanyTouchesNothing)
{
    EXPECT_EQ(GetNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_TRUE(tracedSql().isEmpty());
}

TEST_F(UTarok, GetNomeEmpresaUpperCasesPlainLettersOnly)
{
    // Only a to z are raised: "são" becomes "SãO". A Unicode-aware upper-casing would give "SÃO"
    // and fail here.
    EXPECT_EQ(GetNomeEmpresa(901), QStringLiteral("FRIGORíFICO SãO JOãO LTDA"));
    EXPECT_EQ(lastSql(), QStringLiteral("select RAZAO_SOCIAL NOME from TAROK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    // An unknown positive code gives empty text, not "<Todas>", which is kept for zero and below.
    EXPECT_EQ(GetNomeEmpresa(99999), QString());
}

TEST_F(UTarok, BuscaValorBindsTheKeyAsText)
{
    EXPECT_EQ(BuscaValor("TAROK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 901).toString(),
              QStringLiteral("Frigorífico são joão ltda"));
    const auto statement = StatementTrace::statements().last();
    EXPECT_EQ(statement.sql, QStringLiteral("SELECT RAZAO_SOCIAL FROM TAROK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"));
    // Stops the test here if the bind is missing, because first() on an empty list is invalid.
    ASSERT_EQ(statement.binds.size(), 1);
    EXPECT_EQ(statement.binds.first().first, QStringLiteral("1"));
    // The key goes in as the integer 901 and must reach the statement as the text "901".
    EXPECT_EQ(statement.binds.first().second, QVariant(QStringLiteral("901")));
}

TEST_F(UTarok, BuscaValorWithoutRowOrKeyGivesNull)
{
    EXPECT_TRUE(BuscaValor("TAROK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 4242).isNull());
    // A null key and a key without a row give the same null, so a caller cannot tell them apart.
    EXPECT_TRUE(BuscaValor("TAROK_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", QVariant()).isNull());
}

TEST_F(UTarok, PastedNamesMustBeIdentifiers)
{
    // Table, column and sequence names are pasted into the SQL text and cannot be bound, so each
    // must be refused before a statement is sent; the empty trace at the end proves that.
    EXPECT_THROW(BuscaValor("TAROK_FIS.EMPRESA", "RAZAO_SOCIAL FROM DUAL --", "CODIGO_EMPRESA", "", 1), std::invalid_argument);
    EXPECT_THROW(GetConfiguracao("1; DELETE TAROK.CONFIG_TAROK"), std::invalid_argument);
    EXPECT_THROW(GetSequencial("SEQ_X.NEXTVAL FROM DUAL UNION SELECT 1"), std::invalid_argument);
    EXPECT_TRUE(tracedSql().isEmpty());
}

TEST_F(UTarok, GetConfiguracaoReadsTheOneRowOrGivesNull)
{
    hostExec(QStringLiteral("UPDATE TAROK.CONFIG_TAROK SET CALCULO_FATURAMENTO = 'METODO_C'"));
    EXPECT_EQ(GetConfiguracao("calculo_faturamento").toString(), QStringLiteral("METODO_C"));
    EXPECT_EQ(lastSql(), QStringLiteral("SELECT calculo_faturamento FROM TAROK.CONFIG_TAROK"));
    hostExec(QStringLiteral("DELETE FROM TAROK.CONFIG_TAROK"));
    EXPECT_TRUE(GetConfiguracao("calculo_faturamento").isNull());
}

TEST_F(UTarok, SetEmpresaAndGetEmpresaAtual)
{
    DataModule_Library->SetEmpresa(12);
    EXPECT_EQ(lastSql(), QStringLiteral("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(:empresa); END;"));
    // The company is read back with a query, as the next check shows, not from a value kept on the
    // C++ side.
    EXPECT_EQ(GetEmpresaAtual(), QVariant(12));
    EXPECT_EQ(lastSql(), QStringLiteral("select TAROK.PKG_TAROK.Get_Empresa EMPRESA from dual"));
}

TEST_F(UTarok, GetUsuarioBancoIsTheSessionUser)
{
    tarokdb::SessionControls::setUser(session, QStringLiteral("OPERADOR"));
    EXPECT_EQ(GetUsuarioBanco(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(lastSql(), QStringLiteral("select user \"USER\" from dual"));
}

TEST_F(UTarok, GetDataServidorFollowsTheServerClock)
{
    tarokdb::SessionControls::setClockOffsetDays(session, 1.0);
    const QDateTime server = GetDataServidor();
    EXPECT_EQ(lastSql(), QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    const qint64 ahead = QDateTime::currentDateTime().secsTo(server);
    // One day is 86400 seconds; the 5 seconds of slack cover the time between the two clock
    // readings.
    EXPECT_NEAR(double(ahead), 86400.0, 5.0);
}

TEST_F(UTarok, GetSequencialTrimsTheNameAndRenamesEveryFailure)
{
    tarokdb::SessionControls::createSequence(session, QStringLiteral("TAROK.SEQ_TESTE"), 41);
    const double first = GetSequencial(QStringLiteral("  TAROK.SEQ_TESTE \t"));
    EXPECT_EQ(lastSql(), QStringLiteral("SELECT TAROK.SEQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL"));
    // The sequence is created at 41, so the first NEXTVAL gives 42 and the next 43.
    EXPECT_EQ(first, 42);
    EXPECT_EQ(GetSequencial(QStringLiteral("TAROK.SEQ_TESTE")), 43);
    try {
        GetSequencial(QStringLiteral(" TAROK.SEQ_NADA "));
        FAIL() << "a missing sequence must raise";
    } catch (const std::exception& e) {
        // The message carries the trimmed name, without the blanks passed in.
        EXPECT_STREQ(e.what(), "Sequence TAROK.SEQ_NADA não existe!");
    }
}

TEST_F(UTarok, ClausulaInTakesEachValueInItsColumn)
{
    LimpaClausulaIn(7);
    EXPECT_EQ(lastSql(), QStringLiteral("DELETE TAROK.CLAUSULA_IN WHERE CHAVE = :Chave"));
    GravaClausulaIn(7, 1234.5);
    // The number is bound as text with the library's decimal separator, so the expected text is
    // built from the same setting instead of a fixed point or comma.
    EXPECT_EQ(StatementTrace::statements().last().binds.last().second,
              QVariant(QStringLiteral("1234") + LibraryFormatSettings().DecimalSeparator + QStringLiteral("5")));
    GravaClausulaIn(7, QDate(2026, 3, 4));
    GravaClausulaIn(7, QStringLiteral("ABC"));
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.CLAUSULA_IN WHERE CHAVE = 7 AND NUMERO = 1234.5")).toInt(), 1);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.CLAUSULA_IN WHERE CHAVE = 7 AND CARACTER = 'ABC'")).toInt(), 1);
    // LIKE with a trailing % leaves room for a time part after the day.
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.CLAUSULA_IN WHERE CHAVE = 7 AND DATA LIKE '2026-03-04%'")).toInt(), 1);
    LimpaClausulaIn(7);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.CLAUSULA_IN WHERE CHAVE = 7")).toInt(), 0);
}

TEST_F(UTarok, GravaClausulaInRefusesTypesWithoutAColumn)
{
    // Integer width matters: a 64-bit or unsigned 32-bit value is refused even when it is as small
    // as 1.
    const QVariant refused[] = {QVariant(), QVariant(true), QVariant::fromValue<qint8>(1), QVariant::fromValue<quint16>(1),
                                QVariant::fromValue<quint32>(1), QVariant::fromValue<qint64>(1)};
    for (const QVariant& value : refused) {
        try {
            GravaClausulaIn(7, value);
            // Does not leave the loop, so the remaining types are still tried.
            ADD_FAILURE() << "accepted a " << value.typeName();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_TRUE(tracedSql().isEmpty()) << "nothing is sent for a refused value";
}

TEST_F(UTarok, EntidadeAtivaReadsTheFlag)
{
    hostExec(QStringLiteral("INSERT INTO TAROK_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, ATIVA) VALUES (9001, 9001, 1)"));
    EXPECT_EQ(EntidadeAtiva(9001), 1);
    EXPECT_EQ(lastSql(), QStringLiteral(" select ativa \n   from tarok_ven.entidade \n  where id_entidade = :id_entidade "));
    // No row gives 0, so a result of 0 does not prove that the entity exists.
    EXPECT_EQ(EntidadeAtiva(9002), 0);
}

TEST_F(UTarok, LeParametrosSessaoBDEReadsInOrderAndDeletes)
{
    writeHandover({QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=5")});
    // N_VALUE 3 puts this row last in the text. Both *BDE* marks are stripped from the name, and
    // the null value leaves "VAZIO=" with nothing after the sign.
    hostExec(QStringLiteral("INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*VAZIO*BDE*', 3, NULL)"));
    hostExec(QStringLiteral("INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*bde*MINUSCULO', 4, 'x')"));
    QString texto;
    LeParametrosSessaoBDE(texto);
    EXPECT_EQ(texto, QStringLiteral("LANGUAGE=2\r\nDEFAULT COMPANY=5\r\nVAZIO=\r\n"));
    // Gives 0 only if the host's LIKE also minds case, since the lower-case row is still in the
    // table.
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.TAROK_SESSION WHERE NAME LIKE '*BDE*%'")).toInt(), 0);
    EXPECT_EQ(hostValue(QStringLiteral("SELECT COUNT(*) FROM TAROK.TAROK_SESSION")).toInt(), 1) << "the pattern is case-sensitive";
    // Select first, then delete. The host's own inserts and counts must stay out of this list.
    EXPECT_EQ(tracedSql(), (QStringList{
        QStringLiteral("select * from tarok.tarok_session where name like '*BDE*%' order by n_value"),
        QStringLiteral("delete tarok.tarok_session where name like '*BDE*%'")}));
}

TEST(JuntaLinhas, JoinsTrimmedLinesWithOneBlank)
{
    // A lone CR, a lone LF and a CRLF each end one line. An empty line in the middle still gets
    // its blank, so "um\n\ndois" has two, while a final line end adds none.
    const struct { const char* in; const char* out; } cases[] = {
        {"", ""},
        {"  um  \r\n  dois ", "um dois"},
        {"um\n\ndois", "um  dois"},
        {"um\rdois\r\ntres\n", "um dois tres"},
        {"\tum\t", "um"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JuntaLinhas(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(IIf, ConvertsTheConditionAsTheVariantDoes)
{
    EXPECT_EQ(IIf(true, 1, 2), QVariant(1));
    EXPECT_EQ(IIf(0, 1, 2), QVariant(2));
    EXPECT_EQ(IIf(QStringLiteral("true"), 1, 2), QVariant(1));
    // A null or unreadable condition throws; it does not fall through to the second value.
    EXPECT_THROW(IIf(QVariant(), 1, 2), std::exception);
    EXPECT_THROW(IIf(QStringLiteral("talvez"), 1, 2), std::exception);
}

static QByteArray bitmapBytes(bool withHeader)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    if (!withHeader)
        return bytes;
    // The length is given because the bytes include zeros; without it the text would end after the
    // first byte.
    QByteArray header("\x01\x00\x00\x01", 4);
    const quint32 length = quint32(bytes.size());
    // Appends the bitmap's size as four bytes in the machine's own order, making an eight-byte
    // header.
    header.append(reinterpret_cast<const char*>(&length), 4);
    return header + bytes;
}

TEST_F(UTarok, GetLogotipoEmpresaLoadsTheCurrentCompanysBitmap)
{
    // GetLogotipoEmpresa takes no argument, so the current company must be set first.
    DataModule_Library->SetEmpresa(901);
    EXPECT_EQ(GetLogotipoEmpresa(), nullptr) << "no logo";
    for (bool withHeader : {false, true}) {
        hostExec(QStringLiteral("UPDATE TAROK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 901"), {bitmapBytes(withHeader)});
        auto logo = GetLogotipoEmpresa();
        ASSERT_NE(logo, nullptr) << "header " << withHeader;
        EXPECT_EQ(logo->size(), QSize(3, 2));
    }
    hostExec(QStringLiteral("UPDATE TAROK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 901"), {QByteArray("not a bitmap")});
    // Bytes that are no image give the same null as a missing logo, without an exception.
    EXPECT_EQ(GetLogotipoEmpresa(), nullptr);
}

TEST_F(UTarok, RegistroAlteradoSeesOnlyRealChanges)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    Query q;
    q.setSQLText(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TAROK_FIS.EMPRESA WHERE CODIGO_EMPRESA = 901"));
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browsing";
    q.Edit();
    q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).setAsString(QStringLiteral("Frigorífico são joão ltda"));
    // Assigning the value already there is no change: values are compared, not the mere fact of an
    // assignment.
    EXPECT_FALSE(RegistroAlterado(&q)) << "same value";
    q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).setAsString(QStringLiteral("Outro"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.Insert();
    // Insert state alone does not count; a field must have been given a value.
    EXPECT_FALSE(RegistroAlterado(&q)) << "empty new record";
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(5);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
}

} // namespace
