// Slips from JSON: nested property names, value kinds and the errors that name the key.
#include "boleto/CobrancaErro.h"
#include "boleto/TituloJson.h"
#include <QRegularExpression>
#include <limits>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

// One slip read as a file holds it.
void ler(const char* json, TTitulo& t)
{
    const JsonDocument doc{QByteArray(json)};
    LerTituloJson(doc.root(), t);
}

TEST(TituloJson, LeOsMembrosAninhados)
{
    TTitulo t;
    ler((R"({
        "NossoNumero": "123", "Carteira": "109", "ValorDocumento": "1234.56", "ValorDesconto": 0.5,
        "DataVencimento": "2024-03-15", "EspecieDocumento": "edDuplicataMercantil", "AceiteDocumento": 0,
        "CobrancaRegistrada": 0, "Instrucoes": ["um", "dois"],
        "Cedente": {"CodigoCedente": "2468", "Cedente7posicoes": true, "Nome": "Frigorífico",
                    "ContaBancaria": {"Banco": {"Codigo": "1"}, "CodigoAgencia": "0057", "ImprimirDigitoBoleto": 1},
                    "Endereco": {"Estado": "PR", "CEP": "80000000"}},
        "Sacado": {"TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "12345678000195"}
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
    EXPECT_EQ(t.Sacado->NumeroCPFCGC, QStringLiteral("12345678000195"));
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
        {R"({"CobrancaRegistrada": 1.5})", "Valor inválido para CobrancaRegistrada: esperado um número inteiro"},
        {R"({"CobrancaRegistrada": 1e20})", "Valor inválido para CobrancaRegistrada: esperado um número inteiro"},
        {R"({"EspecieDocumento": 4294967296})", "Valor inválido para EspecieDocumento: esperado um número inteiro"},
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

        {R"({"Cedente": {"Endereco": {"Estado": "GOI"}}, "NossoNumero": 7})",
         "O campo Cedente.Endereco.Estado do título de nosso número \"7\" não comporta o valor \"GOI\" em 2 posições"},
    };
    for (auto [json, mensagem] : casos) {
        TTitulo t;
        try {
            ler(json, t);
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
    ler((R"({"NossoNumero": 14000000000012345, "Carteira": 109, "Parcela": -5,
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

// A text that looks like a number, or like the mark a number could once be given, is the text
// it is: only a JSON number gives a number's text, and an amount is never read from "\u0000n:".
TEST(TituloJson, TextoNuncaPassaPorNumero)
{
    TTitulo t;
    try {
        ler(R"({"ValorDocumento": "\u0000n:7e1"})", t);
        ADD_FAILURE() << "an amount from a posing text";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Valor inválido para ValorDocumento: esperado um valor com até quatro decimais"));
    }
    TTitulo u;
    ler(R"({"NossoNumero": "\u0000n:99", "Cedente": {"CodigoCedente": 7e1, "ContaBancaria": {"Banco": {"Codigo": "341"}}}})", u);
    EXPECT_EQ(u.NossoNumero, QStringLiteral(u"\u0000n:99"));
    EXPECT_EQ(u.Cedente->CodigoCedente, QStringLiteral("7e1"));
    // Its bar code refuses it as the text it is: no digits 99.
    try {
        (void)u.CodigoBarra();
        ADD_FAILURE() << "a bar code from a posing text";
    } catch (const ErroConversao& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("':' não é um valor inteiro válido no campo NossoNumero")))
            << e.mensagem().toStdString();
    }
}

// The usual written CEP is read as its eight digits.
TEST(TituloJson, CepComHifen)
{
    TTitulo t;
    ler(R"({"Sacado": {"Endereco": {"CEP": "01232-010"}}})", t);
    EXPECT_EQ(t.Sacado->Endereco->CEP(), QStringLiteral("01232010"));
}

// A CEP is its eight digits, five, a hyphen and three, or nothing; blanks around it change
// nothing. Any other is refused naming the slip, the key and the value: "1232010" would print
// 12320-10 and reach a remittance as 12320100, another address.
TEST(TituloJson, CepSoDeOitoDigitos)
{
    const std::pair<const char*, const char*> aceitos[] = {
        {R"("01232010")", "01232010"}, {R"(" 01232-010 ")", "01232010"}, {R"("")", ""}, {"80000000", "80000000"},
    };
    for (auto [cep, esperado] : aceitos) {
        TTitulo t;
        ler(QByteArray(R"({"Cedente": {"Endereco": {"CEP": )" + QByteArray(cep) + "}}}").constData(), t);
        EXPECT_EQ(t.Cedente->Endereco->CEP(), QLatin1String(esperado)) << cep;
    }
    const std::pair<const char*, const char*> recusados[] = {
        {R"("1232010")", "1232010"}, {"1232010", "1232010"}, {R"("1232-010")", "1232-010"},
        {R"("0123A010")", "0123A010"}, {R"("012320100")", "012320100"}, {R"("01232 010")", "01232 010"},
    };
    for (auto [cep, valor] : recusados) {
        TTitulo t;
        try {
            ler(QByteArray(R"({"NossoNumero": "12", "Sacado": {"Endereco": {"CEP": )" + QByteArray(cep) + "}}}").constData(), t);
            ADD_FAILURE() << "no error for " << cep;
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("O campo Sacado.Endereco.CEP do título de nosso número \"12\" não é um CEP: "
                                                   "\"%1\" (um CEP tem oito dígitos, ou cinco, um hífen e três, ou fica vazio)")
                                        .arg(QLatin1String(valor)))
                << cep;
        }
    }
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
    EXPECT_EQ(LerArrayJson(QByteArray("[{}, {}]")).root().size(), 2);
    EXPECT_THROW(LerArrayJson(QByteArray("{}")), ErroCobranca);
    EXPECT_THROW(LerArrayJson(QByteArray("[")), tarok::json::JsonError);
}

// The message a slip's reader gives for a value: what was written, as written.
std::string mensagemDe(const char* json)
{
    TTitulo t;
    try {
        ler(json, t);
    } catch (const ErroCobranca& e) {
        return e.mensagem().toStdString();
    }
    return "no error";
}

TEST(TituloJson, EnumeracaoNomeiaOValorEOsNomes)
{
    const std::pair<const char*, const char*> casos[] = {
        {R"({"EspecieDocumento": "edNada"})", "Valor inválido para EspecieDocumento: \"edNada\"; esperado um valor de TEspecieDocumento ("},
        {R"({"EspecieDocumento": 31})", "Valor inválido para EspecieDocumento: 31; esperado um valor de TEspecieDocumento ("},
        {R"({"EspecieDocumento": -1})", "Valor inválido para EspecieDocumento: -1; esperado um valor de TEspecieDocumento ("},
    };
    for (auto [json, inicio] : casos) {
        const std::string m = mensagemDe(json);
        EXPECT_EQ(m.rfind(inicio, 0), 0u) << m;
        for (const char* nome : {"edCheque, ", "edDuplicataMercantil, ", ", ou o seu número)"})
            EXPECT_NE(m.find(nome), std::string::npos) << nome << " in " << m;
    }
}

TEST(TituloJson, DataQueNaoExisteEBancoComoEscrito)
{
    EXPECT_EQ(mensagemDe(R"({"DataVencimento": "2025-02-30"})"), "Valor inválido para DataVencimento: a data \"2025-02-30\" não existe");
    EXPECT_EQ(mensagemDe(R"({"DataDocumento": "2025-13-01"})"), "Valor inválido para DataDocumento: a data \"2025-13-01\" não existe");
    EXPECT_EQ(mensagemDe(R"({"NossoNumero": "1", "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "34l"}}}})"),
              "O campo Cedente.ContaBancaria.Banco.Codigo do título de nosso número \"1\" não é um código de banco: \"34l\" "
              "(um código de banco tem só algarismos, como 341)");
    EXPECT_EQ(mensagemDe(R"({"DataVencimento": "2024-02-29"})"), "no error");
}

// A text amount with one mark and three digits after it could be a thousand: refused. A JSON
// number means what a program reads in it.
TEST(TituloJson, ValorAmbiguoEmTexto)
{
    const std::pair<const char*, const char*> recusados[] = {
        {"1.234", "escreva 1234 para milhares ou 1.2340 para decimais"},
        {"1,234", "escreva 1234 para milhares ou 1,2340 para decimais"},
        {"12,345", "escreva 12345 para milhares ou 12,3450 para decimais"},
        {"-1.005", "escreva -1005 para milhares ou -1.0050 para decimais"},
        // Blanks around it change nothing.
        {" 1.234", "escreva 1234 para milhares ou 1.2340 para decimais"},
        {"12,345 ", "escreva 12345 para milhares ou 12,3450 para decimais"},
        // A thousands form has a first group of one to three digits with no 0 before them:
        // elsewhere the hint names the decimals only.
        {"999.999", "escreva 999999 para milhares ou 999.9990 para decimais"},
        {"1234.567", "escreva 1234.5670 para decimais"},
        {"0.125", "escreva 0.1250 para decimais"},
        {"-0,125", "escreva -0,1250 para decimais"},
        {"01.234", "escreva 01.2340 para decimais"},
    };
    static const QRegularExpression formas(QStringLiteral("escreva (?:(\\S+) para milhares ou )?(\\S+) para decimais"));
    for (auto [texto, como] : recusados) {
        const std::string json = std::string(R"({"NossoNumero": "9", "ValorDocumento": ")") + texto + "\"}";
        EXPECT_EQ(mensagemDe(json.c_str()),
                  std::string("O campo ValorDocumento do título de nosso número \"9\" tem um valor ambíguo: \"") + texto
                      + "\" (uma marca seguida de três algarismos separa milhares ou decimais; " + como + ")");
        // Every form the hint names is one the reading takes (a negative one as negative).
        const QRegularExpressionMatch m = formas.match(QString::fromUtf8(como));
        ASSERT_TRUE(m.hasMatch()) << como;
        for (int i = 1; i <= 2; ++i) {
            if (m.captured(i).isEmpty())
                continue;
            const std::string forma = (m.captured(i).startsWith('-') ? m.captured(i).mid(1) : m.captured(i)).toStdString();
            EXPECT_EQ(mensagemDe((R"({"ValorDocumento": ")" + forma + "\"}").c_str()), "no error") << forma;
        }
    }
    const std::pair<const char*, std::int64_t> aceitos[] = {
        {R"("1.23")", 12300}, {R"("1,2340")", 12340}, {R"("1234")", 12340000}, {R"("1.2")", 12000},
        {"1.234", 12340}, {"12.345", 123450}, {"1234.567", 12345670},
    };
    for (auto [valor, raw] : aceitos) {
        TTitulo t;
        ler((std::string(R"({"ValorDocumento": )") + valor + "}").c_str(), t);
        EXPECT_EQ(t.ValorDocumento.raw(), raw) << valor;
    }
}

// A CPF or CNPJ is one, for the payer, the beneficiary and the guarantor: its check digits
// right, at most 11 or 14 digits aside its marks; kept as its digits, zero-filled.
TEST(TituloJson, CpfECnpjConferidos)
{
    const struct {
        const char* tipo;
        const char* numero;
        const char* guardado; // nullptr: refused
    } casos[] = {
        {"tiPessoaFisica", "12345678909", "12345678909"},
        {"tiPessoaFisica", "123.456.789-09", "12345678909"},
        {"tiPessoaFisica", "12345601", "00012345601"},
        {"tiPessoaFisica", "", ""},
        {"tiPessoaFisica", "12345678900", nullptr},
        {"tiPessoaFisica", "12345678901", nullptr},
        {"tiPessoaFisica", "11222333000181", nullptr}, // a CNPJ given as a CPF
        {"tiPessoaFisica", "123 456 789 09", nullptr},
        {"tiPessoaJuridica", "11222333000181", "11222333000181"},
        {"tiPessoaJuridica", "11.222.333/0001-81", "11222333000181"},
        {"tiPessoaJuridica", "12345678000195", "12345678000195"},
        {"tiPessoaJuridica", "12345678000190", nullptr},
        {"tiPessoaJuridica", "12345678909", nullptr}, // a CPF given as a CNPJ
        {"tiPessoaJuridica", "112223330001810", nullptr},
        // Alphanumeric CNPJs: twelve digits or capitals, "A" counting 17, and two check digits.
        {"tiPessoaJuridica", "12ABC34501DE35", "12ABC34501DE35"},
        {"tiPessoaJuridica", "12.ABC.345/01DE-35", "12ABC34501DE35"},
        {"tiPessoaJuridica", "12abc34501de35", "12ABC34501DE35"},
        {"tiPessoaJuridica", "12.abc.345/01De-35", "12ABC34501DE35"},
        {"tiPessoaJuridica", "ABC34501DE130", "0ABC34501DE130"},
        {"tiPessoaJuridica", "ZZ000000000159", "ZZ000000000159"},
        {"tiPessoaJuridica", "zz000000000159", "ZZ000000000159"},
        {"tiPessoaJuridica", "12ABC34501DE36", nullptr},
        {"tiPessoaJuridica", "12ABC34501DF35", nullptr},
        {"tiPessoaJuridica", "[Z000000000102", nullptr}, // the character after Z: its check digits would be right
        {"tiPessoaJuridica", "@Z000000000134", nullptr}, // the one before A
        {"tiPessoaJuridica", "12ÁBC34501DE35", nullptr},
        {"tiPessoaJuridica", "12ABC34501DE3A", nullptr}, // a check digit is a digit
        {"tiPessoaJuridica", "12ABC34501DE335", nullptr},
        {"tiPessoaFisica", "12ABC34501DE35", nullptr}, // a CPF stays digits only
        {"tiPessoaFisica", "5299822472A", nullptr},
        {"tiPessoaFisica", "...", nullptr},
        {"tiOutro", "ABC-1", "ABC-1"},
    };
    for (const char* pessoa : {"Sacado", "Cedente", "SacadoAvalista"}) {
        for (const auto& c : casos) {
            const std::string json = std::string(R"({"NossoNumero": "5", ")") + pessoa + R"(": {"NumeroCPFCGC": ")"
                + c.numero + R"(", "TipoInscricao": ")" + c.tipo + "\"}}";
            SCOPED_TRACE(json);
            TTitulo t;
            if (!c.guardado) {
                const bool cpf = std::string(c.tipo) == "tiPessoaFisica";
                EXPECT_EQ(mensagemDe(json.c_str()),
                          std::string("O campo ") + pessoa + ".NumeroCPFCGC do título de nosso número \"5\" não é um "
                              + (cpf ? "CPF" : "CNPJ") + ": \"" + c.numero + "\" (um " + (cpf ? "CPF" : "CNPJ")
                              + (cpf ? " tem até 11 dígitos, fora pontos e hífen, e os dois últimos são os dígitos "
                                       "verificadores)"
                                     : " tem até 14 algarismos ou letras, fora pontos, barra e hífen, e os dois "
                                       "últimos são os dígitos verificadores, só algarismos)"));
                continue;
            }
            ler(json.c_str(), t);
            const TPessoa& p = std::string(pessoa) == "Sacado" ? static_cast<const TPessoa&>(*t.Sacado)
                : std::string(pessoa) == "Cedente"             ? static_cast<const TPessoa&>(*t.Cedente)
                                                               : static_cast<const TPessoa&>(*t.SacadoAvalista);
            EXPECT_EQ(p.NumeroCPFCGC.toStdString(), c.guardado);
        }
    }
}

// The slip's person, by its key.
const TPessoa& pessoaDe(const TTitulo& t, const std::string& chave)
{
    if (chave == "Sacado")
        return *t.Sacado;
    if (chave == "Cedente")
        return *t.Cedente;
    return *t.SacadoAvalista;
}

// A number of one repeated digit passes the modulo 11 but is never issued: refused as a wrong
// check digit is, for the three persons; a number next to one is taken.
TEST(TituloJson, UmSoAlgarismoRepetidoNaoEInscricao)
{
    std::vector<std::pair<std::string, std::string>> recusados; // type, number
    for (char d = '0'; d <= '9'; ++d) {
        const std::string tres(3, d);
        recusados.push_back({"tiPessoaFisica", tres + "." + tres + "." + tres + "-" + std::string(2, d)});
        recusados.push_back({"tiPessoaFisica", std::string(11, d)});
    }
    recusados.push_back({"tiPessoaJuridica", "00000000000000"});
    recusados.push_back({"tiPessoaJuridica", "00.000.000/0000-00"});
    recusados.push_back({"tiPessoaFisica", "0"});
    recusados.push_back({"tiPessoaJuridica", "0"});
    recusados.push_back({"tiPessoaFisica", " 000 "});
    for (const char* pessoa : {"Sacado", "Cedente", "SacadoAvalista"}) {
        for (const auto& [tipo, numero] : recusados) {
            const std::string json = std::string(R"({"NossoNumero": "5", ")") + pessoa + R"(": {"NumeroCPFCGC": ")"
                + numero + R"(", "TipoInscricao": ")" + tipo + "\"}}";
            const std::string nome = tipo == "tiPessoaFisica" ? "CPF" : "CNPJ";
            EXPECT_EQ(mensagemDe(json.c_str()), std::string("O campo ") + pessoa + ".NumeroCPFCGC do título de nosso "
                                                    "número \"5\" não é um " + nome + ": \"" + numero
                                                    + "\" (um só algarismo repetido não é um " + nome
                                                    + " que a Receita emita)")
                << json;
        }
        // One digit off a repeated one, its check digits right.
        for (const auto& [tipo, numero, guardado] : {std::tuple{"tiPessoaFisica", "191", "00000000191"},
                                                     std::tuple{"tiPessoaFisica", "11111111200", "11111111200"},
                                                     std::tuple{"tiPessoaJuridica", "191", "00000000000191"},
                                                     std::tuple{"tiPessoaJuridica", "11111111111180", "11111111111180"}}) {
            const std::string json = std::string(R"({"NossoNumero": "5", ")") + pessoa + R"(": {"NumeroCPFCGC": ")"
                + numero + R"(", "TipoInscricao": ")" + tipo + "\"}}";
            TTitulo t;
            EXPECT_EQ(mensagemDe(json.c_str()), "no error") << json;
            ler(json.c_str(), t);
            EXPECT_EQ(pessoaDe(t, pessoa).NumeroCPFCGC.toStdString(), guardado) << json;
        }
    }
}

// Blanks never change a slip: those around a CPF or CNPJ go, those inside it are refused. A
// number of blanks only is an empty one.
TEST(TituloJson, BrancosEmVoltaDaInscricao)
{
    const struct {
        const char* tipo;
        const char* numero; // as JSON writes it
        const char* guardado; // nullptr: refused
    } casos[] = {
        {"tiPessoaFisica", " 935.411.347-80 ", "93541134780"},
        {"tiPessoaFisica", "93541134780\t", "93541134780"},
        {"tiPessoaFisica", "\t 93541134780\r\n", "93541134780"},
        {"tiPessoaJuridica", " 12.ABC.345/01DE-35 ", "12ABC34501DE35"},
        {"tiPessoaJuridica", "11222333000181\n", "11222333000181"},
        {"tiPessoaFisica", "   ", ""},
        {"tiPessoaFisica", "935 411 347 80", nullptr},
        {"tiPessoaFisica", "935.411.347-80 x", nullptr},
        {"tiPessoaJuridica", "12 ABC 345 01DE 35", nullptr},
    };
    for (const char* pessoa : {"Sacado", "Cedente", "SacadoAvalista"}) {
        for (const auto& c : casos) {
            QString numero = QString::fromUtf8(c.numero);
            numero.replace(QLatin1Char('\t'), QStringLiteral("\\t")).replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            const std::string json = std::string(R"({"NossoNumero": "5", ")") + pessoa + R"(": {"NumeroCPFCGC": ")"
                + numero.toStdString() + R"(", "TipoInscricao": ")" + c.tipo + "\"}}";
            SCOPED_TRACE(json);
            if (!c.guardado) {
                EXPECT_EQ(mensagemDe(json.c_str()).rfind(std::string("O campo ") + pessoa + ".NumeroCPFCGC do título de "
                                                         "nosso número \"5\" não é um ", 0),
                          0u);
                continue;
            }
            TTitulo t;
            ler(json.c_str(), t);
            EXPECT_EQ(pessoaDe(t, pessoa).NumeroCPFCGC.toStdString(), c.guardado);
        }
    }
}

// No amount of a slip is below zero: refused naming the slip, the key and the value as
// written, the page and the remittance alike. Zero, however written, is taken.
TEST(TituloJson, ValorNegativoRecusado)
{
    const char* const chaves[] = {"ValorDocumento", "ValorDespesaCobranca", "ValorAbatimento", "ValorDesconto",
                                  "ValorMoraJuros", "ValorIOF", "ValorOutrasDespesas", "ValorOutrosCreditos",
                                  "DescontoAbatimento", "ValorCobrado"};
    for (const char* chave : chaves) {
        for (const char* valor : {R"("-1,00")", R"("-0.0001")", "-1", "-0.5e-3", R"(" -2.50 ")"}) {
            const std::string json = std::string(R"({"NossoNumero": "9", ")") + chave + "\": " + valor + "}";
            std::string escrito = valor;
            if (escrito.front() != '"')
                escrito = '"' + escrito + '"';
            EXPECT_EQ(mensagemDe(json.c_str()), std::string("O campo ") + chave + " do título de nosso número \"9\" não "
                                                    "aceita o valor negativo " + escrito
                                                    + " (um valor do título é zero ou positivo)")
                << json;
        }
        for (const char* valor : {"0", "-0", R"("-0,00")", "0.0001", R"("0,01")"}) {
            const std::string json = std::string(R"({"NossoNumero": "9", ")") + chave + "\": " + valor + "}";
            EXPECT_EQ(mensagemDe(json.c_str()), "no error") << json;
        }
    }
    // An ambiguous text is said so first.
    EXPECT_EQ(mensagemDe(R"({"NossoNumero": "9", "ValorMoraJuros": "-1.005"})"),
              "O campo ValorMoraJuros do título de nosso número \"9\" tem um valor ambíguo: \"-1.005\" (uma marca "
              "seguida de três algarismos separa milhares ou decimais; escreva -1005 para milhares ou -1.0050 para "
              "decimais)");
}

// A bar code holds the face value in ten digits of cents: 99.999.999,99 at most, after the
// value is rounded to the cent the bar code carries. Other amounts have no such bound.
TEST(TituloJson, ValorDocumentoQueOCodigoDeBarrasLeva)
{
    const std::pair<const char*, std::int64_t> aceitos[] = {
        {"99999999.99", 999999999900}, {R"("99999999,99")", 999999999900}, {"99999999.9949", 999999999949},
    };
    for (auto [valor, raw] : aceitos) {
        TTitulo t;
        ler((std::string(R"({"ValorDocumento": )") + valor + "}").c_str(), t);
        EXPECT_EQ(t.ValorDocumento.raw(), raw) << valor;
    }
    for (const char* valor : {"100000000.00", R"("100000000")", "99999999.995", "1e9", R"("922337203685477.5807")"}) {
        const std::string json = std::string(R"({"NossoNumero": "9", "ValorDocumento": )") + valor + "}";
        std::string escrito = valor;
        if (escrito.front() != '"')
            escrito = '"' + escrito + '"';
        EXPECT_EQ(mensagemDe(json.c_str()), "O campo ValorDocumento do título de nosso número \"9\" não cabe no código "
                                            "de barras: " + escrito + " excede 99.999.999,99, o maior valor que ele leva")
            << json;
    }
}

// Every other amount of a slip is held to the same limit, with the same reader: a discount or
// an interest beyond what any bar code holds would print on a slip of a smaller face value.
TEST(TituloJson, TodoValorAteOQueOCodigoDeBarrasLeva)
{
    const std::pair<const char*, Currency TTitulo::*> valores[] = {
        {"ValorDespesaCobranca", &TTitulo::ValorDespesaCobranca}, {"ValorAbatimento", &TTitulo::ValorAbatimento},
        {"ValorDesconto", &TTitulo::ValorDesconto}, {"ValorMoraJuros", &TTitulo::ValorMoraJuros},
        {"ValorIOF", &TTitulo::ValorIOF}, {"ValorOutrasDespesas", &TTitulo::ValorOutrasDespesas},
        {"ValorOutrosCreditos", &TTitulo::ValorOutrosCreditos}, {"DescontoAbatimento", &TTitulo::DescontoAbatimento},
        {"ValorCobrado", &TTitulo::ValorCobrado},
    };
    const std::pair<const char*, std::int64_t> aceitos[] = {
        {"99999999.99", 999999999900}, {R"("99999999,99")", 999999999900}, {"99999999.9949", 999999999949},
    };
    for (const auto& [chave, membro] : valores) {
        for (const auto& [valor, raw] : aceitos) {
            TTitulo t;
            ler((std::string(R"({")") + chave + R"(": )" + valor + "}").c_str(), t);
            EXPECT_EQ((t.*membro).raw(), raw) << chave << " " << valor;
        }
        for (const char* valor : {"100000000.00", R"("100000000")", "99999999.995", R"("922337203685477.5807")"}) {
            const std::string json = std::string(R"({"NossoNumero": "9", ")") + chave + R"(": )" + valor + "}";
            std::string escrito = valor;
            if (escrito.front() != '"')
                escrito = '"' + escrito + '"';
            EXPECT_EQ(mensagemDe(json.c_str()), "O campo " + std::string(chave) + " do título de nosso número \"9\" "
                                                "excede o maior valor de um título: " + escrito + " passa de "
                                                "99.999.999,99, o maior valor que o código de barras leva")
                << json;
        }
    }
}

} // namespace
