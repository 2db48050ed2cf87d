// Slips from JSON: nested property names, value kinds and the errors that name the key.
#include "boleto/CobrancaErro.h"
#include "boleto/TituloJson.h"
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(TituloJson, LeOsMembrosAninhados)
{
    TTitulo t;
    LerTituloJson(objeto(R"({
        "NossoNumero": "123", "Carteira": "109", "ValorDocumento": "1234.56", "ValorDesconto": 0.5,
        "DataVencimento": "2024-03-15", "EspecieDocumento": "edDuplicataMercantil", "AceiteDocumento": 0,
        "CobrancaRegistrada": 0, "Instrucoes": ["um", "dois"],
        "Cedente": {"CodigoCedente": "2468", "Cedente7posicoes": true, "Nome": "Frigorífico",
                    "ContaBancaria": {"Banco": {"Codigo": "1"}, "CodigoAgencia": "0057", "ImprimirDigitoBoleto": 1},
                    "Endereco": {"Estado": "PR", "CEP": "80000000"}},
        "Sacado": {"TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "12345678000190"}
    })"), t);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("123"));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.ValorDocumento, Currency::fromRaw(12345600));
    EXPECT_EQ(t.ValorDesconto, Currency::fromRaw(5000));
    EXPECT_EQ(t.DataVencimento, DataDe(2024, 3, 15));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.AceiteDocumento, adSim);
    EXPECT_EQ(t.CobrancaRegistrada, 0);
    EXPECT_EQ(t.Instrucoes, (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
    EXPECT_EQ(t.Cedente->CodigoCedente, QStringLiteral("2468"));
    EXPECT_TRUE(t.Cedente->Cedente7posicoes);
    EXPECT_EQ(t.Cedente->Nome, QStringLiteral("Frigorífico"));
    EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), QStringLiteral("001"));
    EXPECT_EQ(t.Cedente->ContaBancaria->CodigoAgencia, QStringLiteral("0057"));
    EXPECT_EQ(t.Cedente->ContaBancaria->ImprimirDigitoBoleto, 1);
    EXPECT_EQ(t.Cedente->Endereco->Estado(), QStringLiteral("PR"));
    EXPECT_EQ(t.Sacado->TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Sacado->NumeroCPFCGC, QStringLiteral("12345678000190"));
}

TEST(TituloJson, ErrosNomeiamAChave)
{
    const std::pair<const char*, const char*> casos[] = {
        {R"({"Foo": 1})", "Propriedade desconhecida: Foo"},
        {R"({"Cedente": {"ContaBancaria": {"Banco": {"Nome": "x"}}}})",
         "Propriedade desconhecida: Cedente.ContaBancaria.Banco.Nome"},
        {R"({"Sacado": {"CodigoCedente": "1"}})", "Propriedade desconhecida: Sacado.CodigoCedente"},
        {R"({"DataVencimento": "15/03/2024"})", "Valor inválido para DataVencimento: esperado uma data \"aaaa-mm-dd\""},
        {R"({"ValorDocumento": "12,345.6"})", "Valor inválido para ValorDocumento: esperado um valor com até quatro decimais"},
        {R"({"ValorDocumento": "1.23456"})", "Valor inválido para ValorDocumento: esperado um valor com até quatro decimais"},
        {R"({"EspecieDocumento": "edNada"})", "Valor inválido para EspecieDocumento: esperado um valor de TEspecieDocumento"},
        {R"({"EspecieDocumento": 31})", "Valor inválido para EspecieDocumento: esperado um valor de TEspecieDocumento"},
        {R"({"CobrancaRegistrada": 1.5})", "Valor inválido para CobrancaRegistrada: esperado um número inteiro"},
        {R"({"CobrancaRegistrada": 1e20})", "Valor inválido para CobrancaRegistrada: esperado um número inteiro"},
        {R"({"EspecieDocumento": 4294967296})", "Valor inválido para EspecieDocumento: esperado um número inteiro"},
        {R"({"EspecieDocumento": -1})", "Valor inválido para EspecieDocumento: esperado um valor de TEspecieDocumento"},
        {R"({"Cedente": {"Cedente7posicoes": 1}})", "Valor inválido para Cedente.Cedente7posicoes: esperado true ou false"},
        {R"({"Cedente": []})", "Valor inválido para Cedente: esperado um objeto"},
        {R"({"Instrucoes": "uma"})", "Valor inválido para Instrucoes: esperado uma lista de linhas"},
    };
    for (auto [json, mensagem] : casos) {
        TTitulo t;
        try {
            LerTituloJson(objeto(json), t);
            ADD_FAILURE() << "no error for " << json;
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem)) << json;
        }
    }
}

TEST(TituloJson, ValoresEmTexto)
{
    const std::pair<const char*, std::int64_t> casos[] = {
        {"0", 0}, {"12", 120000}, {"0.5", 5000}, {"1,25", 12500}, {"-3.0001", -30001}, {" 7.1234 ", 71234},
    };
    for (auto [texto, raw] : casos)
        EXPECT_EQ(CurrencyDeTexto(QLatin1String(texto)).raw(), raw) << texto;
    EXPECT_THROW(CurrencyDeTexto(QStringLiteral("")), ErroCobranca);
    EXPECT_THROW(CurrencyDeTexto(QStringLiteral("1e5")), ErroCobranca);
}

TEST(TituloJson, ArrayDoArquivo)
{
    EXPECT_EQ(LerArrayJson(QByteArray("[{}, {}]")).size(), 2);
    EXPECT_THROW(LerArrayJson(QByteArray("{}")), ErroCobranca);
    EXPECT_THROW(LerArrayJson(QByteArray("[")), ErroCobranca);
}

} // namespace
