// The bank classes: registration order, names, lookup messages and the file refusals.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

// Turns a refusal into text that can be compared. When nothing is thrown the marker comes back, so
// a missing refusal shows as a wrong message. Only ErroCobranca is caught: another exception type
// leaves the function and fails the test.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErroCobranca& e) {
        return e.mensagem();
    }
    return QStringLiteral("(sem erro)");
}

TEST(BancoRegistro, OrdemENomes)
{
    // The position in this table is part of the test, since it is compared index by index with
    // ClassesBanco. A bank added or moved in the registry needs the same change here. The blank
    // before the name of 212 is expected too.
    const std::pair<const char*, const char*> esperado[] = {
        {"707", "DAYCOVAL"}, {"237", "BRADESCO S.A."}, {"001", "Banco do Brasil SA"},
        {"004", "BANCO DO NORDESTE"}, {"275", "Banco Real S.A."}, {"356", "Banco Real ABN AMRO"},
        {"033", "Santander"}, {"341", "Banco Itaú S.A."}, {"453", "BANCO RURAL"}, {"422", "Banco Safra"},
        {"399", "HSBC"}, {"479", "Bank Boston"}, {"409", "UNIBANCO"}, {"347", "SUDAMERIS"},
        {"653", "Banco Indusval S. A. - Voiter"}, {"745", "CITIBANK"}, {"748", "SICREDI"}, {"756", "SICOOB"},
        {"104", "Caixa Econ. Federal"}, {"246", "ABC do Brasil"}, {"212", " Banco Original S/A"},
        {"643", "Banco Pine S/A"}, {"224", "BANCO FIBRA"}, {"021", "BANESTES"},
        {"604", "BANCO INDUSTRIAL DO BRASIL"}, {"329", "QI SCD"}, {"457", "UY3"}, {"094", "Banco FINAXIS"},
    };
    const auto classes = ClassesBanco();
    // Fatal on purpose: the loop uses one index for both lists, and a longer registry would read
    // past the end of the table.
    ASSERT_EQ(classes.size(), std::size(esperado));
    for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(QString::fromLatin1(classes[i]->nome), QStringLiteral("TBanco") + QLatin1String(esperado[i].first));
        TBanco b;
        b.setCodigo(QLatin1String(esperado[i].first));
        EXPECT_EQ(b.Nome(), QString::fromUtf8(esperado[i].second)) << esperado[i].first;
    }
}

TEST(BancoRegistro, CodigoCurtoEncontraAClasse)
{
    TTitulo t;
    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("1"));
    // The two lookups are compared by address, so the short code must reach the same registered
    // object, not an equal one. Code 229 has no class and gives nullptr.
    EXPECT_EQ(EncontrarClasseBanco(QStringLiteral("1")), EncontrarClasseBanco(QStringLiteral("001")));
    EXPECT_NO_THROW((void)t.CalcularDigitoNossoNumero());
    EXPECT_EQ(EncontrarClasseBanco(QStringLiteral("229")), nullptr);
}

TEST(BancoRegistro, MensagensSemClasse)
{
    TBanco b;
    b.setCodigo(QStringLiteral("999"));
    EXPECT_EQ(mensagemDe([&] { (void)b.Nome(); }), QStringLiteral("O banco 999 não está disponível"));
    b.setCodigo(QStringLiteral("229"));
    EXPECT_EQ(mensagemDe([&] { (void)b.Nome(); }), QStringLiteral("O banco 229 não está disponível"));
    // An empty code is shown as 000, filled to three digits like a short one.
    b.setCodigo(QString());
    EXPECT_EQ(mensagemDe([&] { (void)b.Nome(); }), QStringLiteral("O banco 000 não está disponível"));

    TTitulo t;
    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("229"));
    // The slip operations report bank 229 under the number 237, whereas Nome above reports 229 as
    // it is. Codes 998 and empty, tested below, appear under their own three digits.
    const QString esperado229 = QStringLiteral("Os boletos para o banco 237 não estão disponíveis");
    EXPECT_EQ(mensagemDe([&] { (void)t.DigitoNossoNumero(); }), esperado229);
    EXPECT_EQ(mensagemDe([&] { (void)t.CodigoBarra(); }), esperado229);
    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("998"));
    EXPECT_EQ(mensagemDe([&] { (void)t.CodigoBarra(); }),
              QStringLiteral("Os boletos para o banco 998 não estão disponíveis"));
    t.Cedente->ContaBancaria->Banco.setCodigo(QString());
    EXPECT_EQ(mensagemDe([&] { (void)t.CalcularDigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
}

// Takes one operation away from a class for one test.
template <typename F>
class SemOperacao {
public:
    // The class object belongs to the registry and is shared, so the change is seen by whatever
    // looks the bank up while this object lives. The code must be a registered one, as the pointer
    // is used at once. m_antes is read through m_classe and therefore has to stay declared after
    // it.
    SemOperacao(const char* codigo, F ClasseBanco::*membro)
        : m_classe(EncontrarClasseBanco(QLatin1String(codigo))), m_membro(membro), m_antes(m_classe->*membro)
    {
        m_classe->*membro = nullptr;
    }
    // Puts the operation back even when the test leaves the block early; otherwise later tests in
    // the same process would find the bank without it.
    ~SemOperacao() { m_classe->*m_membro = m_antes; }

private:
    ClasseBanco* m_classe;
    F ClasseBanco::*m_membro;
    F m_antes;
};

TEST(BancoRegistro, MensagensSemOperacao)
{
    TTitulo t;
    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("341"));
    {
        // Each guard has its own block, so one operation is back before the next is taken away and
        // a message can come only from the one missing.
        SemOperacao s("341", &ClasseBanco::GetNomeBanco);
        EXPECT_EQ(mensagemDe([&] { (void)t.Cedente->ContaBancaria->Banco.Nome(); }),
                  QStringLiteral("O nome do banco 341 não está disponível"));
    }
    {
        SemOperacao s("341", &ClasseBanco::CalcularDigitoNossoNumero);
        EXPECT_EQ(mensagemDe([&] { (void)t.DigitoNossoNumero(); }),
                  QStringLiteral("O cálculo do dígito do nosso número para o banco 341 não está disponível"));
    }
    {
        SemOperacao s("341", &ClasseBanco::GetCampoLivreCodigoBarra);
        EXPECT_EQ(mensagemDe([&] { (void)t.CodigoBarra(); }),
                  QStringLiteral("A geração de código de barras para títulos do banco 341 não está disponível"));
    }
    {
        SemOperacao s("341", &ClasseBanco::FormatarBoleto);
        TextosBoleto x{QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("c"), QString(), QString()};
        // A missing formatter is no error, unlike the three operations above: the call returns
        // false and the texts stay as they were handed in.
        EXPECT_FALSE(FormatarBoletoPorBanco(t, x));
        EXPECT_EQ(x.ANossoNumero, QStringLiteral("n"));
    }
}

TEST(BancoRegistro, FormatarBoletoSemClasseEPulado)
{
    TTitulo t;
    t.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("229"));
    TextosBoleto x{QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("c"), QStringLiteral("e"), QStringLiteral("u")};
    EXPECT_FALSE(FormatarBoletoPorBanco(t, x));
    EXPECT_EQ(x.AAgenciaCodigoCedente + x.ANossoNumero + x.ACarteira + x.AEspecieDocumento + x.AUsoBanco,
              QStringLiteral("anceu"));
}

TEST(BancoRegistro, ArquivosRecusadosOuVazios)
{
    const char* const recusam[] = {"001", "004", "021", "033", "212", "246", "275", "347", "356",
                                   "399", "409", "422", "453", "479", "604", "643", "745"};
    for (const char* codigo : recusam) {
        ClasseBanco* c = EncontrarClasseBanco(QLatin1String(codigo));
        TCobranca cobranca;
        // The marker line shows that a refused call neither clears nor extends the list. The same
        // list goes to both calls, so one check after them covers both.
        QStringList linhas{QStringLiteral("intacta")};
        const QString nome = c->GetNomeBanco();
        EXPECT_EQ(mensagemDe([&] { c->GerarRemessa(cobranca, linhas); }),
                  QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                      .arg(QLatin1String(codigo), nome));
        EXPECT_EQ(mensagemDe([&] { c->LerRetorno(cobranca, linhas); }),
                  QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                      .arg(QLatin1String(codigo), nome));
        EXPECT_EQ(linhas, QStringList{QStringLiteral("intacta")});
    }
    EXPECT_EQ(mensagemDe([] {
                  TCobranca c;
                  QStringList l;
                  EncontrarClasseBanco(QStringLiteral("212"))->GerarRemessa(c, l);
              }),
              QStringLiteral("Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A"));

    // These banks answer false without a message, where the ones above throw. Of the registered
    // classes, 104, 341 and 653 are in neither list.
    for (const char* codigo : {"094", "224", "237", "329", "457", "707", "748", "756"}) {
        ClasseBanco* c = EncontrarClasseBanco(QLatin1String(codigo));
        TCobranca cobranca;
        QStringList linhas{QStringLiteral("intacta")};
        EXPECT_FALSE(c->GerarRemessa(cobranca, linhas)) << codigo;
        EXPECT_FALSE(c->LerRetorno(cobranca, linhas)) << codigo;
        EXPECT_EQ(linhas, QStringList{QStringLiteral("intacta")});
    }
}

} // namespace
