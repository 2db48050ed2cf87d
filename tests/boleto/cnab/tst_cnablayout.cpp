// What the layouts share: the file number a remittance holds, the CPF or CNPJ a return
// gives, and the refusal of a slip of another bank.
#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/Cnab400Banco341.h"
#include "boleto/cnab/CnabLayout.h"
#include "tests/boleto/cnab/CnabTeste.h"

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;
using namespace tarok::boleto::teste;

namespace {

// A slip of the bank that both of bank 104's layouts write (its CNAB 400 carteira has two digits).
std::unique_ptr<TTitulo> tituloDo(const char* banco)
{
    auto t = tituloCompleto(QLatin1String(banco));
    t->Carteira = QStringLiteral("14");
    return t;
}

// A bank 341 slip whose account changed takes the digit the bank's rule gives the new one;
// the other banks' keep theirs.
void digitoDe341(TTitulo& t, const char* digito)
{
    if (t.Cedente->ContaBancaria->Banco.Codigo() == QLatin1String("341"))
        t.Cedente->ContaBancaria->DigitoConta = QLatin1String(digito);
}

// A number cut to its right-most digits would be an older file's number: beyond its field it
// is refused before a record is built, naming the width.
TEST(CnabLayout, FileNumberWiderThanItsFieldIsRefused)
{
    const QString larga6 = QStringLiteral("o campo NumeroArquivo (posições 158 a 163) do header de arquivo tem 6 dígitos");
    const QString larga5 = QStringLiteral("o campo NumeroArquivo (posições 390 a 394) do header de arquivo tem 5 dígitos");
    const struct {
        TLayoutArquivo layout;
        int numero;
        QString recusa;      // after "O número do arquivo N não cabe na remessa: "; empty: written
        int posicao;         // where the header holds it when written
        const char* escrito;
    } casos[] = {
        {laCNAB240, 999999, {}, 158, "999999"},
        {laCNAB240, 1000000, larga6},
        {laCNAB240, 12345678, larga6},
        {laCNAB400, 99999, {}, 390, "99999"},
        {laCNAB400, 123456, larga5},
        {laCNAB400, 12345678, larga5},
    };
    for (const auto& caso : casos) {
        auto t = tituloDo("104");
        auto c = cobrancaCom(*t);
        c->LayoutArquivo = caso.layout;
        c->NumeroArquivo = caso.numero;
        QStringList l{QStringLiteral("linha de antes")};
        if (caso.recusa.isEmpty()) {
            ASSERT_TRUE(GerarRemessa104(*c, l)) << caso.numero;
            EXPECT_EQ(l[0].mid(caso.posicao - 1, qsizetype(qstrlen(caso.escrito))), QLatin1String(caso.escrito));
            continue;
        }
        EXPECT_EQ(mensagemDe([&] { GerarRemessa104(*c, l); }).toStdString(),
                  (QStringLiteral("O número do arquivo %1 não cabe na remessa: ").arg(caso.numero) + caso.recusa).toStdString());
        EXPECT_TRUE(l.isEmpty()) << caso.numero;
    }
}

// The payer's address is joined anew for each slip whose street, number or complement differs
// from the slip's before, even where the joined text keeps its length.
TEST(CnabLayout, EachSlipHasItsOwnAddress)
{
    const struct {
        const char *rua, *numero, *complemento, *endereco;
    } casos[] = {
        {"Rua A", "12", "", "Rua A 12 "},
        {"Rua A", "12", "", "Rua A 12 "},
        {"Rua B", "12", "", "Rua B 12 "},
        {"Rua B", "21", "", "Rua B 21 "},
        {"Rua B1", "2", "", "Rua B1 2 "},
        {"Rua B", "12", "3", "Rua B 12 3"},
        {"Rua B", "123", "", "Rua B 123 "},
        {"", "", "", "  "},
        {"Rua B", "12", "4", "Rua B 12 4"},
    };
    auto t = tituloCompleto(QStringLiteral("341"));
    for (const auto& c : casos) {
        t->Sacado->Endereco->Rua = QString::fromLatin1(c.rua);
        t->Sacado->Endereco->Numero = QString::fromLatin1(c.numero);
        t->Sacado->Endereco->Complemento = QString::fromLatin1(c.complemento);
        EXPECT_EQ(EnderecoSacado(*t).toString(), QString::fromLatin1(c.endereco));
    }
}

TEST(CnabLayout, DigitsOfTheFileNumberByBankAndLayout)
{
    const struct {
        const char* banco;
        TLayoutArquivo layout;
        int digitos;
    } casos[] = {
        {"104", laCNAB240, 6}, {"104", laCNAB400, 5}, {"104", laOutro, 0},
        // their header carries no file number
        {"341", laCNAB400, 0}, {"653", laCNAB400, 0},
        // no remittance at all
        {"237", laCNAB400, 0}, {"999", laCNAB400, 0},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DigitosNumeroArquivo(QLatin1String(caso.banco), caso.layout), caso.digitos)
            << caso.banco << " " << caso.layout;
}

// --- The CPF or CNPJ of a return

QStringList retorno240(const char* cedente, const char* tipoSacado, const char* sacado)
{
    return {Linha(240).em(1, "1040000").em(8, "0").em(18, "1").em(19, cedente).em(143, "2"),
            Linha(240).em(1, "10400011").em(9, "T01").em(184, "00000001").em(192, "15032026"),
            Linha(240).em(1, "1040001300001T ").em(16, "06").em(133, tipoSacado).em(134, sacado),
            Linha(240).em(1, "1040001300002U "),
            Linha(240).em(1, "10400015").em(18, "000004"), Linha(240).em(1, "10499999").em(18, "000001").em(24, "000006")};
}

QStringList retorno400(const char* banco, const char* tipoCedente, const char* cedente)
{
    return {Linha(400).em(1, "02RETORNO01COBRANCA").em(77, banco).em(95, "150326").em(395, "000001"),
            Linha(400).em(1, "1").em(2, tipoCedente).em(4, cedente).em(395, "000002"),
            Linha(400).em(1, "9").em(395, "000003")};
}

// Held in more than fourteen positions, a CPF or CNPJ is its fourteen right-most digits when
// the positions before them are zeros, and the positions as they stand otherwise: a CPF keeps
// the leading zeros that fill the fourteen data positions of the report's mask.
TEST(CnabLayout, DocumentReadAsTheDigitsOfItsKind)
{
    const struct {
        const char* campo;
        bool (*ler)(TCobranca&, const LinhasArquivo&);
        QStringList linhas;
        bool sacado; // else the beneficiary's
        const char* esperado;
    } casos[] = {
        {"104 CNAB 240 segment T 134-148, CNPJ", &LerRetorno104,
         retorno240("00012345678909", "2", "011222333000181"), true, "11222333000181"},
        {"104 CNAB 240 segment T 134-148, CPF", &LerRetorno104,
         retorno240("00012345678909", "1", "000012345678909"), true, "00012345678909"},
        {"104 CNAB 240 segment T 134-148, CNPJ after a digit", &LerRetorno104,
         retorno240("00012345678909", "2", "111222333000181"), true, "111222333000181"},
        {"104 CNAB 240 segment T 134-148, CPF after digits", &LerRetorno104,
         retorno240("00012345678909", "1", "100112345678909"), true, "100112345678909"},
        {"104 CNAB 240 segment T 134-148, another kind", &LerRetorno104,
         retorno240("00012345678909", "9", "000000000000181"), true, "000000000000181"},
        // Written left-aligned, as alphanumeric fields often are: the number without its blanks.
        {"104 CNAB 240 segment T 134-148, CPF left-aligned", &LerRetorno104,
         retorno240("00012345678909", "1", "52998224725    "), true, "52998224725"},
        {"104 CNAB 240 segment T 134-148, CNPJ left-aligned", &LerRetorno104,
         retorno240("00012345678909", "2", "11222333000181 "), true, "11222333000181"},
        {"104 CNAB 240 segment T 134-148, alphanumeric CNPJ left-aligned", &LerRetorno104,
         retorno240("00012345678909", "2", "12ABC34501DE35 "), true, "12ABC34501DE35"},
        {"104 CNAB 240 segment T 134-148, CNPJ after a blank", &LerRetorno104,
         retorno240("00012345678909", "2", " 11222333000181"), true, "11222333000181"},
        // One that then is no CPF or CNPJ of its kind is kept as the file holds it.
        {"104 CNAB 240 segment T 134-148, CNPJ with a wrong check digit", &LerRetorno104,
         retorno240("00012345678909", "2", "11222333000180 "), true, "11222333000180 "},
        {"104 CNAB 240 segment T 134-148, a CPF given as a CNPJ", &LerRetorno104,
         retorno240("00012345678909", "2", "52998224725    "), true, "52998224725    "},
        {"104 CNAB 240 segment T 134-148, a CPF of one repeated digit", &LerRetorno104,
         retorno240("00012345678909", "1", "000000000000000"), true, "000000000000000"},
        {"104 CNAB 400 detail 4-17, CPF left-aligned", &LerRetorno104, retorno400("104", "01", "52998224725   "), false,
         "52998224725"},
        {"104 CNAB 240 file header 19-32, CPF", &LerRetorno104,
         retorno240("00012345678909", "2", "011222333000181"), false, "00012345678909"},
        {"104 CNAB 400 detail 4-17, CPF", &LerRetorno104, retorno400("104", "01", "00012345678909"), false,
         "00012345678909"},
        {"341 CNAB 400 detail 4-17, CPF", &LerRetorno341, retorno400("341", "01", "00012345678909"), false,
         "00012345678909"},
        {"653 CNAB 400 detail 4-17, CPF after a digit", &LerRetorno653, retorno400("653", "01", "10012345678909"),
         false, "10012345678909"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        ASSERT_TRUE(caso.ler(c, caso.linhas)) << caso.campo;
        ASSERT_EQ(c.Titulos().Count(), 1) << caso.campo;
        const TTitulo& t = *c.Titulos().GetItem(0);
        const QString& lido = caso.sacado ? t.Sacado->NumeroCPFCGC : t.Cedente->NumeroCPFCGC;
        EXPECT_EQ(lido.toStdString(), caso.esperado) << caso.campo;
    }
}

// --- What a remittance carries

// The four remittances: bank, writer and layout.
struct Remessa {
    const char* banco;
    bool (*gerar)(TCobranca&, QStringList&);
    TLayoutArquivo layout;
    const char* nome;
};
const Remessa kRemessas[] = {
    {"341", &GerarRemessa341, laCNAB400, "341"},
    {"653", &GerarRemessa653, laCNAB400, "653"},
    {"104", &GerarRemessa104, laCNAB400, "104 CNAB 400"},
    {"104", &GerarRemessa104, laCNAB240, "104 CNAB 240"},
};

// What the writer says of the collection, and that it wrote no line before.
QString recusa(const Remessa& r, TCobranca& c)
{
    c.LayoutArquivo = r.layout;
    QStringList l{QStringLiteral("linha de antes")};
    const QString mensagem = mensagemDe([&] { r.gerar(c, l); });
    EXPECT_TRUE(l.isEmpty()) << r.nome << ": " << l.size() << " lines";
    return mensagem;
}

// Two slips of one nosso número, bank and beneficiary would be registered once or not at all:
// refused, naming both, however the numbers are padded. Another account, or another bank's
// slip, is no repetition.
TEST(CnabLayout, ANossoNumeroTwiceInARemittanceIsRefused)
{
    for (const Remessa& r : kRemessas) {
        SCOPED_TRACE(r.nome);
        auto t = tituloDo(r.banco);
        auto c = cobrancaCom(*t, 2); // 12345678 and 12345679
        t->NossoNumero = QStringLiteral("0012345678");
        t->Cedente->ContaBancaria->CodigoAgencia = QStringLiteral(" 01234");
        c->Titulos().Add(*t);
        EXPECT_EQ(recusa(r, *c).toStdString(),
                  QStringLiteral("O título 3 da remessa, de nosso número \"0012345678\", repete o nosso número do título 1, "
                                 "\"12345678\", no mesmo banco (%1) e beneficiário (agência 01234, conta 56789): o banco "
                                 "registraria um só deles, ou nenhum")
                      .arg(QLatin1String(r.banco))
                      .toStdString());

        auto outraConta = cobrancaCom(*tituloDo(r.banco));
        t->Cedente->ContaBancaria->NumeroConta = QStringLiteral("56788");
        digitoDe341(*t, "9");
        outraConta->Titulos().Add(*t);
        outraConta->LayoutArquivo = r.layout;
        QStringList l;
        EXPECT_TRUE(r.gerar(*outraConta, l));
        EXPECT_EQ(l.size(), r.layout == laCNAB240 ? 8 : 4);
    }
    // Of several repetitions, the first the file reaches is named: the fourth slip repeats the
    // first, but the third the second already.
    {
        auto t = tituloDo("341");
        auto c = cobrancaCom(*t, 3); // 12345678, 12345679, 12345680
        c->Titulos().GetItem(2)->NossoNumero = QStringLiteral("12345679");
        c->Titulos().Add(*t);
        EXPECT_EQ(recusa(kRemessas[0], *c).toStdString(),
                  "O título 3 da remessa, de nosso número \"12345679\", repete o nosso número do título 2, "
                  "\"12345679\", no mesmo banco (341) e beneficiário (agência 1234, conta 56789): o banco "
                  "registraria um só deles, ou nenhum");
    }
    // A slip of another bank with the same numbers is refused as of another bank.
    auto c = cobrancaCom(*tituloDo("341"));
    c->Titulos().Add(*tituloDo("653"));
    QStringList l;
    EXPECT_EQ(mensagemDe([&] { GerarRemessa341(*c, l); }),
              QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A. (Nosso Número: 12345678)"));
}

// One account number at two agencies is two beneficiaries' accounts: the same nosso número in
// each is no repetition. Nor are two accounts whose agency and account run together alike
// (1234 56789 beside 123 45678 and 1234 5678).
TEST(CnabLayout, OneAccountNumberAtTwoAgenciesIsNoRepetition)
{
    for (const Remessa& r : kRemessas) {
        SCOPED_TRACE(r.nome);
        auto t = tituloDo(r.banco);
        auto c = cobrancaCom(*t); // agency 1234, account 56789
        TContaBancaria& conta = *t->Cedente->ContaBancaria;
        conta.CodigoAgencia = QStringLiteral("1235");
        digitoDe341(*t, "6");
        c->Titulos().Add(*t);
        conta.CodigoAgencia = QStringLiteral("123");
        conta.NumeroConta = QStringLiteral("45678");
        digitoDe341(*t, "2");
        c->Titulos().Add(*t);
        conta.CodigoAgencia = QStringLiteral("1234");
        conta.NumeroConta = QStringLiteral("5678");
        digitoDe341(*t, "4");
        c->Titulos().Add(*t);
        c->LayoutArquivo = r.layout;
        QStringList l;
        bool gerada = false;
        EXPECT_EQ(mensagemDe([&] { gerada = r.gerar(*c, l); }).toStdString(), "(nenhum erro)");
        EXPECT_TRUE(gerada);
        EXPECT_EQ(l.size(), r.layout == laCNAB240 ? 12 : 6);
    }
}

// A slip without its issue date would go out dated 000000: refused, naming the slip and the key.
TEST(CnabLayout, ASlipWithoutItsIssueDateIsRefused)
{
    for (const Remessa& r : kRemessas) {
        auto c = cobrancaCom(*tituloDo(r.banco), 2);
        c->Titulos().GetItem(1)->DataDocumento = 0;
        EXPECT_EQ(recusa(r, *c).toStdString(),
                  "O campo DataDocumento do título de nosso número \"12345679\" está vazio: a remessa leva a data de "
                  "emissão do título, que iria como zeros")
            << r.nome;
    }
}

// Bank 341 checks the account digit at header position 38 and detail position 29; the other
// layouts take a blank there.
TEST(CnabLayout, Bank341NeedsTheAccountDigit)
{
    for (const char* digito : {"", " "}) {
        auto t = tituloDo("341");
        auto c = cobrancaCom(*t, 2);
        c->Titulos().GetItem(1)->Cedente->ContaBancaria->DigitoConta = QLatin1String(digito);
        EXPECT_EQ(recusa(kRemessas[0], *c).toStdString(),
                  "O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"12345679\" está vazio: o banco 341 "
                  "confere o dígito da conta, que iria em branco na posição 38 do header e 29 do registro de detalhe")
            << '"' << digito << '"';
    }
    for (const Remessa& r : {kRemessas[1], kRemessas[2], kRemessas[3]}) {
        auto t = tituloDo(r.banco);
        t->Cedente->ContaBancaria->DigitoConta.clear();
        auto c = cobrancaCom(*t);
        c->LayoutArquivo = r.layout;
        QStringList l;
        EXPECT_TRUE(r.gerar(*c, l)) << r.nome;
    }
}

// --- Messages

TEST(CnabLayout, SlipOfAnotherBankIsNamedByItsNossoNumero)
{
    const struct {
        const char* banco;
        bool (*gerar)(TCobranca&, QStringList&);
        const char* mensagem;
    } casos[] = {
        {"341", &GerarRemessa341, "Titulo não pertence ao banco 341 - Banco Itaú S.A. (Nosso Número: 87654321)"},
        {"653", &GerarRemessa653,
         "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter (Nosso Número: 87654321)"},
        {"104", &GerarRemessaCNAB400, "Titulo não pertence ao banco 104 - Caixa Econ. Federal (Nosso Número: 87654321)"},
    };
    for (const auto& caso : casos) {
        auto proprio = tituloDo(caso.banco);
        auto c = cobrancaCom(*proprio);
        auto outro = tituloCompleto(QStringLiteral("237"));
        outro->NossoNumero = QStringLiteral("87654321");
        c->Titulos().Add(*outro);
        QStringList l;
        EXPECT_EQ(mensagemDe([&] { caso.gerar(*c, l); }).toStdString(), caso.mensagem) << caso.banco;
    }
}

// Banks 341 and 653 read CNAB 400 returns only, and say so to a file of another layout.
TEST(CnabLayout, ReturnOfAnotherLayoutNamesTheBanksLayout)
{
    const struct {
        bool (*ler)(TCobranca&, const LinhasArquivo&);
        QStringList linhas;
        const char* mensagem; // after the file's name
    } casos[] = {
        {&LerRetorno341, retorno240("00012345678909", "2", "011222333000181"),
         " não é um arquivo de retorno de cobrança: o banco 341 lê arquivos retorno CNAB400, e este tem layout CNAB240: "
         "o header de arquivo na linha 1 tem 240 caracteres"},
        {&LerRetorno653, {Linha(399), Linha(399), Linha(399)},
         " não é um arquivo de retorno de cobrança: o banco 653 lê arquivos retorno CNAB400, e o header de arquivo "
         "deste, na linha 1, tem 399 caracteres"},
        {&LerRetorno653, {QString(), Linha(401).em(1, "02RETORNO01COBRANCA"), Linha(400)},
         " não é um arquivo de retorno de cobrança: o banco 653 lê arquivos retorno CNAB400, e o header de arquivo "
         "deste, na linha 2, tem 401 caracteres"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        c.NomeArquivo = QStringLiteral("ret.txt");
        EXPECT_EQ(mensagemDe([&] { caso.ler(c, caso.linhas); }).toStdString(), "ret.txt" + std::string(caso.mensagem));
    }
}

// A number and the same number with a trailing blank are one nosso número to the bank.
TEST(CnabLayout, ANossoNumeroWithATrailingBlankRepeatsTheSameNumber)
{
    for (const Remessa& r : kRemessas) {
        SCOPED_TRACE(r.nome);
        auto t = tituloDo(r.banco);
        auto c = cobrancaCom(*t);
        for (const char* repetido : {"12345678 ", " 12345678", "12345678  \t"}) {
            t->NossoNumero = QLatin1String(repetido);
            auto duas = cobrancaCom(*tituloDo(r.banco));
            duas->Titulos().Add(*t);
            EXPECT_EQ(recusa(r, *duas).toStdString(),
                      QStringLiteral("O título 2 da remessa, de nosso número \"%1\", repete o nosso número do título 1, "
                                     "\"12345678\", no mesmo banco (%2) e beneficiário (agência 1234, conta 56789): o banco "
                                     "registraria um só deles, ou nenhum")
                          .arg(QLatin1String(repetido), QLatin1String(r.banco))
                          .toStdString())
                << '"' << repetido << '"';
        }
        // The number one more, with and without its blank, is another.
        for (const char* outro : {"12345679 ", "1234567 "}) {
            t->NossoNumero = QLatin1String(outro);
            auto duas = cobrancaCom(*tituloDo(r.banco));
            duas->Titulos().Add(*t);
            duas->LayoutArquivo = r.layout;
            QStringList l;
            EXPECT_EQ(mensagemDe([&] { r.gerar(*duas, l); }).toStdString(), "(nenhum erro)") << outro;
        }
    }
}

// A slip's bank code is compared whole: a code that differs in its last, middle or first digit
// is another bank's.
TEST(CnabLayout, ASlipOfABankWhoseCodeDiffersInOneDigitIsAnotherBanks)
{
    const struct {
        const char* banco;
        const char* outro;
        bool (*gerar)(TCobranca&, QStringList&);
        TLayoutArquivo layout;
        const char* mensagem;
    } casos[] = {
        {"341", "340", &GerarRemessa341, laCNAB400, "Titulo não pertence ao banco 341 - Banco Itaú S.A. (Nosso Número: 87654321)"},
        {"341", "351", &GerarRemessa341, laCNAB400, "Titulo não pertence ao banco 341 - Banco Itaú S.A. (Nosso Número: 87654321)"},
        {"341", "241", &GerarRemessa341, laCNAB400, "Titulo não pertence ao banco 341 - Banco Itaú S.A. (Nosso Número: 87654321)"},
        {"653", "654", &GerarRemessa653, laCNAB400,
         "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter (Nosso Número: 87654321)"},
        {"104", "105", &GerarRemessa104, laCNAB400, "Titulo não pertence ao banco 104 - Caixa Econ. Federal (Nosso Número: 87654321)"},
        {"104", "114", &GerarRemessa104, laCNAB400, "Titulo não pertence ao banco 104 - Caixa Econ. Federal (Nosso Número: 87654321)"},
        {"104", "004", &GerarRemessa104, laCNAB400, "Titulo não pertence ao banco 104 - Caixa Econ. Federal (Nosso Número: 87654321)"},
        {"104", "105", &GerarRemessa104, laCNAB240, "O título (Nosso Número: 87654321) não pertence ao banco 104 (Caixa Econ. Federal)"},
        {"104", "134", &GerarRemessa104, laCNAB240, "O título (Nosso Número: 87654321) não pertence ao banco 104 (Caixa Econ. Federal)"},
    };
    for (const auto& caso : casos) {
        auto c = cobrancaCom(*tituloDo(caso.banco));
        auto outro = tituloDo(caso.banco);
        outro->Cedente->ContaBancaria->Banco.setCodigo(QLatin1String(caso.outro));
        outro->NossoNumero = QStringLiteral("87654321");
        c->Titulos().Add(*outro);
        c->LayoutArquivo = caso.layout;
        QStringList l;
        EXPECT_EQ(mensagemDe([&] { caso.gerar(*c, l); }).toStdString(), caso.mensagem) << caso.outro;
    }
}

// Bank 341's bar code carries the account digit its rule gives (modulo 10 of agency and
// account: 7 for 1234 and 56789); a remittance carrying another would tell the bank of an
// account it does not have. The typed digit must be that one; an empty one is refused as
// missing, as before.
TEST(CnabLayout, Bank341sAccountDigitIsTheOneItsRuleGives)
{
    const struct {
        const char* digito;
        const char* recusa; // nullptr: written
    } casos[] = {
        {"7", nullptr},
        {" 7 ", nullptr},
        {"0", "O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"12345679\" traz o dígito 0, e o banco "
              "341 dá o dígito 7 à agência 1234 e conta 56789 (módulo 10): o banco não acharia a conta"},
        {"8", "O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"12345679\" traz o dígito 8, e o banco "
              "341 dá o dígito 7 à agência 1234 e conta 56789 (módulo 10): o banco não acharia a conta"},
        {"77", "O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"12345679\" traz o dígito 77, e o "
               "banco 341 dá o dígito 7 à agência 1234 e conta 56789 (módulo 10): o banco não acharia a conta"},
        {"", "O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"12345679\" está vazio: o banco 341 "
             "confere o dígito da conta, que iria em branco na posição 38 do header e 29 do registro de detalhe"},
    };
    for (const auto& caso : casos) {
        auto c = cobrancaCom(*tituloDo("341"), 2);
        c->Titulos().GetItem(1)->Cedente->ContaBancaria->DigitoConta = QLatin1String(caso.digito);
        QStringList l;
        const QString mensagem = mensagemDe([&] { GerarRemessa341(*c, l); });
        if (caso.recusa) {
            EXPECT_EQ(mensagem.toStdString(), caso.recusa) << '"' << caso.digito << '"';
        } else {
            EXPECT_EQ(mensagem.toStdString(), "(nenhum erro)") << '"' << caso.digito << '"';
            ASSERT_EQ(l.size(), 4);
            EXPECT_EQ(l[2].mid(28, 1), QStringLiteral("7"));
        }
    }
    // Bank 653 shares the layout but not the rule: its slip keeps the digit it types.
    auto c = cobrancaCom(*tituloDo("653"));
    QStringList l;
    ASSERT_TRUE(GerarRemessa653(*c, l));
    EXPECT_EQ(l[1].mid(28, 1), QStringLiteral("0"));
}

// Bank 104's remittance of either layout holds the slips whose bar code carries the
// beneficiary code's digit: a typed one other than Caixa's rule's (0 for 123456, modulo 11)
// is refused as the bar code refuses it; the right one and an empty one are written. Bank
// 341's account digit loses its leading zeros there too.
TEST(CnabLayout, Bank104sBeneficiaryDigitIsTheOneItsRuleGives)
{
    const QString recusa = QStringLiteral("O campo Cedente.DigitoCodigoCedente do título de nosso número \"12345679\" traz "
                                          "o dígito %1, e a Caixa (banco 104) dá o dígito 0 ao código do beneficiário "
                                          "123456 (módulo 11): o banco não acharia o beneficiário");
    const struct {
        const char* digito;
        bool escrito;
    } casos[] = {{"0", true}, {" 0 ", true}, {"00", true}, {"", true}, {"7", false}, {"1", false}, {"10", false}};
    for (const TLayoutArquivo layout : {laCNAB240, laCNAB400}) {
        for (const auto& caso : casos) {
            auto c = cobrancaCom(*tituloDo("104"), 2);
            c->LayoutArquivo = layout;
            c->Titulos().GetItem(1)->Cedente->DigitoCodigoCedente = QLatin1String(caso.digito);
            QStringList l;
            const QString mensagem = mensagemDe([&] { GerarRemessa104(*c, l); });
            EXPECT_EQ(mensagem, caso.escrito ? QStringLiteral("(nenhum erro)")
                                             : recusa.arg(QString::fromLatin1(caso.digito).trimmed()))
                << '"' << caso.digito << "\" " << layout;
        }
    }
    auto c = cobrancaCom(*tituloDo("341"));
    c->Titulos().GetItem(0)->Cedente->ContaBancaria->DigitoConta = QStringLiteral("07");
    QStringList l;
    ASSERT_TRUE(GerarRemessa341(*c, l));
    EXPECT_EQ(l[0].mid(37, 1), QStringLiteral("7"));
    EXPECT_EQ(l[1].mid(28, 1), QStringLiteral("7"));
}

} // namespace
