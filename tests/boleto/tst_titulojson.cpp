// Slips from JSON: nested property names, value kinds and the errors that name the key.
#include "boleto/CobrancaErro.h"
#include "boleto/TituloJson.h"
#include <QJsonDocument>
#include <limits>
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

// A slip as a file holds it: read by LerArrayJson, which keeps the text of its numbers.
QJsonObject objeto(const char* json)
{
    return LerArrayJson(QByteArray("[") + json + "]").at(0).toObject();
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
        // An amount beyond a signed 64-bit count of ten-thousandths, or with a fifth decimal.
        {R"({"ValorDocumento": 1e20})", "Valor inválido para ValorDocumento: 1e20 excede o maior valor, 922337203685477.5807"},
        {R"({"ValorDocumento": 100000000000000000000})",
         "Valor inválido para ValorDocumento: 100000000000000000000 excede o maior valor, 922337203685477.5807"},
        {R"({"ValorDocumento": "922337203685477.5808"})",
         "Valor inválido para ValorDocumento: 922337203685477.5808 excede o maior valor, 922337203685477.5807"},
        {R"({"ValorDocumento": 0.12345})", "Valor inválido para ValorDocumento: esperado um valor com até quatro decimais"},
        // A short text that does not fit names the slip, its key and the value.
        {R"({"NossoNumero": "12", "Sacado": {"Endereco": {"CEP": "123456789"}}})",
         "O campo Sacado.Endereco.CEP do título de nosso número \"12\" não comporta o valor \"123456789\" em 8 posições"},
        {R"({"Cedente": {"Endereco": {"Estado": "GOI"}}, "NossoNumero": 7})",
         "O campo Cedente.Endereco.Estado do título de nosso número \"7\" não comporta o valor \"GOI\" em 2 posições"},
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

// A number given for a text is the text it was written as, never a double's nearest neighbour;
// amounts and integers read from numbers as before.
TEST(TituloJson, NumeroParaTextoComoEscrito)
{
    TTitulo t;
    LerTituloJson(objeto(R"({"NossoNumero": 14000000000012345, "Carteira": 109, "Parcela": -5,
                             "Cedente": {"CodigoCedente": 123456789012345678901234, "CodigoConvenio": 1e5},
                             "Instrucoes": [12.50], "ValorDocumento": 1.005, "ValorDesconto": 1.50e2,
                             "ValorAbatimento": 2.50000, "CobrancaRegistrada": 2.0, "EspecieDocumento": 9})"), t);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("14000000000012345"));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.Parcela, QStringLiteral("-5"));
    EXPECT_EQ(t.Cedente->CodigoCedente, QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(t.Cedente->CodigoConvenio, QStringLiteral("1e5"));
    EXPECT_EQ(t.Instrucoes, QStringList{QStringLiteral("12.50")});
    EXPECT_EQ(t.ValorDocumento, Currency::fromRaw(10050));
    EXPECT_EQ(t.ValorDesconto, Currency::fromRaw(1500000));
    EXPECT_EQ(t.ValorAbatimento, Currency::fromRaw(25000));
    EXPECT_EQ(t.CobrancaRegistrada, 2);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
}

// A number whose text is not known (an object built without LerArrayJson) gives a text only
// where a double holds every digit of a whole number; any other is refused, naming the key.
TEST(TituloJson, NumeroSemTextoSoQuandoExato)
{
    TTitulo t;
    LerTituloJson(QJsonDocument::fromJson(R"({"NossoNumero": 123456789012345})").object(), t);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("123456789012345"));
    for (const char* json : {R"({"NossoNumero": 14000000000012345})", R"({"NossoNumero": 12.5})"}) {
        try {
            LerTituloJson(QJsonDocument::fromJson(QByteArray(json)).object(), t);
            ADD_FAILURE() << "no error for " << json;
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Valor inválido para NossoNumero: esperado um texto (um número que não "
                                                   "é inteiro ou passa de 15 dígitos vai entre aspas)"))
                << json;
        }
    }
}

// The usual written CEP is read as its eight digits.
TEST(TituloJson, CepComHifen)
{
    TTitulo t;
    LerTituloJson(objeto(R"({"Sacado": {"Endereco": {"CEP": "01232-010"}}})"), t);
    EXPECT_EQ(t.Sacado->Endereco->CEP(), QStringLiteral("01232010"));
}

TEST(TituloJson, ValoresEmTexto)
{
    const std::pair<const char*, std::int64_t> casos[] = {
        {"0", 0}, {"12", 120000}, {"0.5", 5000}, {"1,25", 12500}, {"-3.0001", -30001}, {" 7.1234 ", 71234},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()}, {"0000000000000000001", 10000},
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
