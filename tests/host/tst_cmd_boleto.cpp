// tarok-host boleto FILE.json: one line a slip, ERRO lines for the slips that fail.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Saida {
    int status;
    QString texto;
};

// `opcoes` follow the file.
Saida rodar(const QByteArray& json, const QStringList& opcoes = {})
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("titulos.json"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    QProcess p;
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), QStringList{QStringLiteral("boleto"), arquivo} + opcoes);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// The account data of the bank tests: agency 1234, account 67890-1 (67890-0 for bank 341,
// whose rule gives that digit), beneficiary 2468-3.
const char* const kConta = R"("CodigoAgencia": "1234", "DigitoAgencia": "5", "NumeroConta": "67890", "DigitoConta": "%1")";

// `extra` goes into the slip, `extraConta` into its account.
QByteArray titulo(const char* banco, const char* extra = "", const char* extraConta = "")
{
    const QString conta = QString::fromLatin1(kConta).arg(qstrcmp(banco, "341") == 0 ? "0" : "1");
    // Bank 104's bar code carries the beneficiary digit its rule gives 2468: 6.
    const char* digitoCedente = qstrcmp(banco, "104") == 0 ? "6" : "3";
    return QStringLiteral(R"({"NossoNumero": "1357", "Carteira": "09", "ValorDocumento": 1234.56,
        "DataVencimento": "2024-03-15", "EspecieDocumento": "edDuplicataMercantil", %3
        "Cedente": {"CodigoCedente": "2468", "DigitoCodigoCedente": "%5",
                    "ContaBancaria": {"Banco": {"Codigo": "%1"}, %4 %2}}})")
        .arg(QLatin1String(banco), conta, QLatin1String(extra), QLatin1String(extraConta),
             QLatin1String(digitoCedente))
        .toUtf8();
}

TEST(CmdBoleto, UmaLinhaPorTitulo)
{
    const QByteArray json = "[" + titulo("341") + "," + titulo("229") + "," + titulo("479") + ","
        + R"({"Cedente": {"Foo": 1}})" + "]";
    const Saida s = rodar(json);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.texto,
              QStringLiteral("341-7\t009/00001357-0\t34191965600001234560090000135701234678900000\t"
                             "34190090000013570123346789000000196560000123456\n"
                             "ERRO título 2 (nosso número \"1357\"): Os boletos para o banco 237 não estão disponíveis\n"
                             "479-0\t1357-9\t47995965600001234560000024680000000000135798\t"
                             "47990000072468000000700001357987596560000123456\n"
                             "ERRO título 4 (sem nosso número): Propriedade desconhecida: Cedente.Foo\n"));
}

// An ERRO line names the slip that failed: its place in the file and its nosso número.
// Bank 341's bar code carries the account digit its rule gives (0 for 1234 and 67890): a slip
// typing another is refused, naming the slip, the key and the digit, as `cnab remessa` refuses
// it; the right digit and an empty one give the same bar code.
TEST(CmdBoleto, DigitoDaContaDo341EODaRegra)
{
    const QByteArray certo = titulo("341");
    QByteArray errado = certo, vazio = certo;
    errado.replace(R"("DigitoConta": "0")", R"("DigitoConta": "1")");
    vazio.replace(R"("DigitoConta": "0")", R"("DigitoConta": "")");
    const Saida s = rodar("[" + errado + "," + vazio + "," + certo + "]");
    EXPECT_EQ(s.status, 1);
    const QString linha = QStringLiteral("341-7\t009/00001357-0\t34191965600001234560090000135701234678900000\t"
                                         "34190090000013570123346789000000196560000123456\n");
    EXPECT_EQ(s.texto.toStdString(),
              (QStringLiteral("ERRO título 1 (nosso número \"1357\"): O campo Cedente.ContaBancaria.DigitoConta do título "
                              "de nosso número \"1357\" traz o dígito 1, e o banco 341 dá o dígito 0 à agência 1234 e "
                              "conta 67890 (módulo 10): o banco não acharia a conta\n")
               + linha + linha)
                  .toStdString());
}

// A bank 104 slip with no beneficiary digit typed carries the one Caixa's rule gives: 7 for
// 005507 (0*7 + 0*6 + 5*5 + 5*4 + 0*3 + 7*2 = 59, 59 mod 11 = 4, 11 - 4 = 7), so its bar code
// and typeable line are those of the slip that types 7 (worked out digit by digit in
// tests/boleto/tst_bancos.cpp, Banco104SemDigitoDoCodigoCedenteLevaODaRegra), where it carried
// 0055070 with exit status 0. A code whose rule digit is 0 (123456) gives what typing 0 gives.
TEST(CmdBoleto, DigitoDoCedenteDo104VazioEODaRegra)
{
    const auto caixa = [](const char* codigo, const char* digito) {
        return QStringLiteral(R"({"NossoNumero": "1234567890", "Carteira": "1", "ValorDocumento": "99.90",
            "DataVencimento": "2025-04-01",
            "Cedente": {"CodigoCedente": "%1", "DigitoCodigoCedente": "%2",
                        "ContaBancaria": {"Banco": {"Codigo": "104"}, "CodigoAgencia": "0001"}}})")
            .arg(QLatin1String(codigo), QLatin1String(digito))
            .toUtf8();
    };
    const Saida s = rodar("[" + caixa("005507", "") + "," + caixa("005507", "7") + "]");
    EXPECT_EQ(s.status, 0);
    const QString linha = QStringLiteral("104-0\t00000001234567890-0\t10497103800000099900055077000000102345678906\t"
                                         "10490055057700000010723456789066710380000009990\n");
    EXPECT_EQ(s.texto.toStdString(), (linha + linha).toStdString());
    const Saida zero = rodar("[" + caixa("123456", "") + "," + caixa("123456", "0") + "]");
    EXPECT_EQ(zero.status, 0);
    const QStringList linhas = zero.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << zero.texto.toStdString();
    EXPECT_EQ(linhas[0], linhas[1]);
    EXPECT_EQ(linhas[0].section(QLatin1Char('\t'), 2, 2).mid(19, 7), QStringLiteral("1234560"));
}

TEST(CmdBoleto, ErroNomeiaOTitulo)
{
    const QByteArray json = "[" + titulo("341") + "," + titulo("341", R"("Carteira": "ABC",)") + ","
        + titulo("341", R"("NossoNumero": "-5",)") + "," + titulo("341", R"("NossoNumero": "100000001",)") + "]";
    const Saida s = rodar(json);
    EXPECT_EQ(s.status, 1);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4) << s.texto.toStdString();
    EXPECT_EQ(linhas[1], QStringLiteral("ERRO título 2 (nosso número \"1357\"): 'C' não é um valor inteiro válido no "
                                        "campo Carteira do título de nosso número \"1357\": \"ABC\""));
    EXPECT_EQ(linhas[2], QStringLiteral("ERRO título 3 (nosso número \"-5\"): '-' não é um valor inteiro válido no "
                                        "campo NossoNumero do título de nosso número \"-5\": \"-5\""));
    EXPECT_EQ(linhas[3], QStringLiteral("ERRO título 4 (nosso número \"100000001\"): O campo NossoNumero do título de "
                                        "nosso número \"100000001\" não comporta o valor \"100000001\" em 8 posições"));
}

// A number given for the nosso número is the number written, on the ERRO line and in the
// slip: seventeen digits are more than bank 341 holds.
TEST(CmdBoleto, NumeroParaTextoComoEscrito)
{
    const Saida s = rodar("[" + titulo("341", R"("NossoNumero": 14000000000012345,)") + "]");
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.texto, QStringLiteral("ERRO título 1 (nosso número 14000000000012345): O campo NossoNumero do título de "
                                      "nosso número \"14000000000012345\" não comporta o valor \"14000000000012345\" "
                                      "em 8 posições\n"));
}

TEST(CmdBoleto, TodosValidosSaemComZero)
{
    const Saida s = rodar("[" + titulo("341") + "]");
    EXPECT_EQ(s.status, 0);
    EXPECT_TRUE(s.texto.startsWith(QStringLiteral("341-7\t"))) << s.texto.toStdString();
}

// The line names the bank as the page's bank-code box does.
TEST(CmdBoleto, LinhaNomeiaOBancoComoAPagina)
{
    const struct {
        const char* banco;
        const char* conta;
        const char* texto;
    } casos[] = {
        {"094", "", "094-1\t"}, {"748", "", "748-X\t"}, {"329", "", "329-8\t"},
        {"237", R"("BancoCorrespondente": "229",)", "237-2\t"}, {"237", R"("BancoCorrespondente": "707",)", "237-4\t"},
        {"237", "", "237-2\t"}, {"341", "", "341-7\t"},
    };
    for (const auto& c : casos) {
        const Saida s = rodar("[" + titulo(c.banco, "", c.conta) + "]");
        EXPECT_EQ(s.status, 0) << c.banco << c.conta << s.texto.toStdString();
        EXPECT_TRUE(s.texto.startsWith(QLatin1String(c.texto))) << c.texto << " " << s.texto.toStdString();
    }
}

// Blanks around the nosso número of an unregistered HSBC slip change nothing: the bar code
// holds the "1" of "1234" and the line prints 1234, without a digit as the page does.
TEST(CmdBoleto, BrancosNaoMudamOTitulo)
{
    QStringList linhas;
    for (const char* nosso : {R"("1234")", R"("1234   ")", R"("1234 ")", R"(" 1234")"}) {
        const QByteArray extra = QByteArray(R"("CobrancaRegistrada": 0, "DataJuliana": "0754", "NossoNumero": )") + nosso + ",";
        const Saida s = rodar("[" + titulo("399", extra.constData(), R"("ImprimirDigitoBoleto": 1,)") + "]");
        EXPECT_EQ(s.status, 0) << nosso << s.texto.toStdString();
        linhas << s.texto;
    }
    const QStringList campos = linhas.first().split(QLatin1Char('\t'));
    ASSERT_EQ(campos.size(), 4) << linhas.first().toStdString();
    EXPECT_EQ(campos[1], QStringLiteral("1234"));
    EXPECT_EQ(campos[2].mid(19 + 7, 13), QStringLiteral("0000000000001"));
    for (const QString& l : linhas)
        EXPECT_EQ(l.toStdString(), linhas.first().toStdString());
}

// A CEP is its eight digits, five, a hyphen and three, or nothing; any other is refused on the
// slip's ERRO line, naming the key and the value, and none of its files is written. A text
// that poses as a number is the text it is.
TEST(CmdBoleto, CepDeOitoDigitosETextosComoSao)
{
    const char* const aceitos[] = {R"("01232010")", R"("01232-010")", R"("")"};
    const std::pair<const char*, const char*> recusados[] = {
        {R"("1232010")", "1232010"}, {"1232010", "1232010"}, {R"("1232-010")", "1232-010"}, {R"("0123A010")", "0123A010"}};
    QByteArray json = "[";
    for (const char* cep : aceitos)
        json += titulo("341", (QByteArray(R"("Sacado": {"Endereco": {"CEP": )") + cep + "}},").constData()) + ",";
    for (const auto& [cep, valor] : recusados)
        json += titulo("341", (QByteArray(R"("Sacado": {"Endereco": {"CEP": )") + cep + "}},").constData()) + ",";
    json += titulo("341", R"("ValorDocumento": "\u0000n:7e1",)") + ",";
    json += titulo("341", R"("NossoNumero": "\u0000n:99",)") + "]";
    QTemporaryDir pasta;
    const Saida s = rodar(json, {QStringLiteral("--pdf"), pasta.path()});
    EXPECT_EQ(s.status, 1);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 9) << linhas.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(linhas[i].startsWith(QStringLiteral("341-7\t009/00001357-"))) << linhas[i].toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[3 + i].toStdString(),
                  QStringLiteral("ERRO título %1 (nosso número \"1357\"): O campo Sacado.Endereco.CEP do título de nosso "
                                 "número \"1357\" não é um CEP: \"%2\" (um CEP tem oito dígitos, ou cinco, um hífen e "
                                 "três, ou fica vazio)")
                      .arg(4 + i)
                      .arg(QLatin1String(recusados[i].second))
                      .toStdString());
    EXPECT_EQ(linhas[7].toStdString(), "ERRO título 8 (nosso número \"1357\"): Valor inválido para ValorDocumento: "
                                       "esperado um valor com até quatro decimais");
    // Its control character shown as written, the line whole.
    EXPECT_TRUE(linhas[8].startsWith(QStringLiteral("ERRO título 9 (nosso número \"\\u0000n:99\"): ':' não é um valor "
                                                    "inteiro válido no campo NossoNumero")))
        << linhas[8].toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 3);
}

TEST(CmdBoleto, ArquivoQueNaoEListaFalha)
{
    const Saida s = rodar("{}");
    EXPECT_NE(s.status, 0);
    EXPECT_TRUE(s.texto.isEmpty());
}

} // namespace

namespace {

// --pdf and --png: each slip's page beside its line, readable by its owner only.
TEST(CmdBoleto, PdfAndPngOfEachSlip)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("titulos.json"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[" + titulo("341", R"("NumeroDocumento": "88/1",)") + "]");
    f.close();
    const QString saida = dir.filePath(QStringLiteral("out"));
    QProcess p;
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"),
            {QStringLiteral("boleto"), arquivo, QStringLiteral("--pdf"), saida, QStringLiteral("--png"), saida});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList campos = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
    ASSERT_EQ(campos.size(), 6);
    const QString pdf = campos[4];
    const QString png = campos[5];
    EXPECT_TRUE(pdf.startsWith(saida + QStringLiteral("/Tit135788_1"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(png.endsWith(QStringLiteral(".png")));
    for (const QString& nome : {pdf, png}) {
        QFileInfo info(nome);
        EXPECT_TRUE(info.isFile() && info.size() > 1000) << nome.toStdString();
        EXPECT_EQ(info.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions()) << nome.toStdString();
    }
    EXPECT_EQ(QImage(png).size(), QSize(2480, 3508)); // A4 at 300 dpi
}

} // namespace

namespace {

struct Execucao {
    int status;
    QStringList linhas;
    QString erros;
};

// Runs `boleto` over the slips with the options given, in a folder of the test's own.
Execucao boleto(const QTemporaryDir& dir, const QByteArray& json, const QStringList& opcoes)
{
    const QString arquivo = dir.filePath(QStringLiteral("titulos.json"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(json);
    f.close();
    QProcess p;
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), QStringList{QStringLiteral("boleto"), arquivo} + opcoes);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QString::fromUtf8(p.readAllStandardError())};
}

QString decodificar(const QString& zbar, const QString& png)
{
    QProcess p;
    p.start(zbar, {QStringLiteral("-q"), QStringLiteral("--raw"), png});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// Pages taller than one sheet: every band on (341, 104, 021, unregistered 399) and 104 with
// the registration form alone run to two pages. Each page is a PNG named on the slip's line,
// and the last, the compensation form's, holds the slip's bar code.
TEST(CmdBoleto, EveryPageAPngTheBarCodeOnTheLast)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (Debian zbar-tools) is not installed";
    const char* const todas = R"("ImprimeComprovanteEntrega": "aSim", "ImprimeFichaRegistro": "tSim",)";
    const QByteArray json = "[" + titulo("341", todas) + ","
        + titulo("104", R"("ImprimeComprovanteEntrega": "aSim", "ImprimeFichaRegistro": "tSim", "NumeroDocumento": "a",)")
        + "," + titulo("021", todas) + ","
        + titulo("399", R"("ImprimeComprovanteEntrega": "aSim", "ImprimeFichaRegistro": "tSim", "CobrancaRegistrada": 0,)")
        + "," + titulo("104", R"("ImprimeFichaRegistro": "tSim", "NumeroDocumento": "b",)") + "]";
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("out"));
    const Execucao e = boleto(dir, json, {QStringLiteral("--pdf"), saida, QStringLiteral("--png"), saida});
    EXPECT_EQ(e.status, 0) << e.erros.toStdString() << e.linhas.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(e.linhas.size(), 5);
    for (const QString& linha : e.linhas) {
        SCOPED_TRACE(linha.toStdString());
        const QStringList campos = linha.split(QLatin1Char('\t'));
        // Bank, nosso número, bar code, typeable line, the PDF and two PNGs.
        ASSERT_EQ(campos.size(), 7);
        EXPECT_TRUE(campos[4].endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(campos[6], campos[5].chopped(4) + QStringLiteral("-p2.png"));
        EXPECT_EQ(QFileInfo(campos[5]).completeBaseName(), QFileInfo(campos[4]).completeBaseName());
        for (const QString& png : {campos[5], campos[6]})
            EXPECT_EQ(QImage(png).size(), QSize(2480, 3508)) << png.toStdString();
        EXPECT_EQ(decodificar(zbar, campos[6]), campos[2]);
        EXPECT_TRUE(decodificar(zbar, campos[5]).isEmpty());
    }
}

// Fifteen instruction lines where the box holds ten: the page draws ten and the slip's
// line is followed by a warning that counts the five left out; a slip whose lines fit has none.
TEST(CmdBoleto, InstrucoesAlemDoQuadroAvisam)
{
    QTemporaryDir dir;
    QStringList quinze;
    for (int i = 1; i <= 15; ++i)
        quinze << QStringLiteral("\"Linha %1\"").arg(i);
    const QByteArray instrucoes = "\"Instrucoes\": [" + quinze.join(QLatin1Char(',')).toUtf8() + "],";
    const QByteArray json = "[" + titulo("341", instrucoes.constData()) + ","
        + titulo("341", R"("Instrucoes": ["Linha 1", "Linha 2"],)") + "]";
    const Execucao e = boleto(dir, json, {QStringLiteral("--png"), dir.filePath(QStringLiteral("png"))});
    EXPECT_EQ(e.status, 0) << e.erros.toStdString();
    ASSERT_EQ(e.linhas.size(), 3) << e.linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(e.linhas[0].startsWith(QStringLiteral("341-7\t"))) << e.linhas[0].toStdString();
    EXPECT_EQ(e.linhas[1], QStringLiteral("AVISO título 1 (nosso número \"1357\"): 5 linhas de instrução não couberam "
                                          "no quadro de instruções e ficaram fora da página"));
    EXPECT_TRUE(e.linhas[2].startsWith(QStringLiteral("341-7\t"))) << e.linhas[2].toStdString();
}

// A slip of two pages whose second page's name alone is taken (for every second the run may
// stamp its name with) is written under the next counter, both pages: its line names the two
// files written, and the folder holds nothing else of it.
TEST(CmdBoleto, ASecondPagesNameTakenMovesTheSlipToTheNextCounter)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("png"));
    ASSERT_TRUE(QDir().mkpath(saida));
    const QDateTime agora = QDateTime::currentDateTime();
    QStringList tomados;
    for (int s = -2; s <= 60; ++s) {
        const QString base = QStringLiteral("Tit1357") + agora.addSecs(s).toString(QStringLiteral("ddMMyyyyHHmmss"));
        QFile f(QDir(saida).filePath(base + QStringLiteral("-p2.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de outro");
        tomados << f.fileName();
    }
    const QByteArray json = "[" + titulo("341", R"("ImprimeComprovanteEntrega": "aSim", "ImprimeFichaRegistro": "tSim",)") + "]";
    const Execucao e = boleto(dir, json, {QStringLiteral("--png"), saida});
    EXPECT_EQ(e.status, 0) << e.erros.toStdString();
    ASSERT_EQ(e.linhas.size(), 1);
    const QStringList campos = e.linhas.first().split(QLatin1Char('\t'));
    ASSERT_EQ(campos.size(), 6) << e.linhas.first().toStdString();
    const QString tomado = campos[4].chopped(QStringLiteral("-2.png").size()) + QStringLiteral("-p2.png");
    EXPECT_TRUE(campos[4].endsWith(QStringLiteral("-2.png"))) << campos[4].toStdString();
    EXPECT_TRUE(tomados.contains(tomado)) << campos[4].toStdString();
    EXPECT_EQ(campos[5], campos[4].chopped(4) + QStringLiteral("-p2.png"));
    QStringList esperados = tomados + QStringList{campos[4], campos[5]};
    for (QString& nome : esperados)
        nome = QFileInfo(nome).fileName();
    esperados.sort();
    EXPECT_EQ(QDir(saida).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              esperados);
    QFile outro(tomado);
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_EQ(outro.readAll(), QByteArray("de outro"));
}

// `--png` alone: three slips of one second give three images, each its own name.
TEST(CmdBoleto, PngAloneNeverSharesAName)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("png"));
    const QByteArray um = titulo("341");
    const Execucao e = boleto(dir, "[" + um + "," + um + "," + um + "]", {QStringLiteral("--png"), saida});
    EXPECT_EQ(e.status, 0) << e.erros.toStdString();
    ASSERT_EQ(e.linhas.size(), 3);
    QStringList nomes;
    for (const QString& linha : e.linhas) {
        const QStringList campos = linha.split(QLatin1Char('\t'));
        ASSERT_EQ(campos.size(), 5) << linha.toStdString();
        nomes << campos[4];
        EXPECT_TRUE(QFileInfo(campos[4]).isFile()) << campos[4].toStdString();
    }
    nomes.removeDuplicates();
    EXPECT_EQ(nomes.size(), 3);
    EXPECT_EQ(QDir(saida).entryList(QDir::Files).size(), 3) << QDir(saida).entryList(QDir::Files).join(u' ').toStdString();
}

// A file that cannot be written (its name longer than the file system allows): the slip's
// line says which file and why, the run fails, no name is given for a file that is not
// there and nothing of the slip is left; the next slip is written as usual.
TEST(CmdBoleto, UnwritableFileIsAnErrorNamingTheFile)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("out"));
    const QByteArray extra = "\"NumeroDocumento\": \"" + QByteArray(300, 'x') + "\",";
    const Execucao e = boleto(dir, "[" + titulo("341", extra.constData()) + "," + titulo("341") + "]",
                              {QStringLiteral("--pdf"), saida, QStringLiteral("--png"), saida});
    EXPECT_EQ(e.status, 1);
    ASSERT_EQ(e.linhas.size(), 2);
    EXPECT_TRUE(e.linhas[0].startsWith(QStringLiteral("ERRO ")) && e.linhas[0].contains(saida + QStringLiteral("/Tit1357xxx"))
                && e.linhas[0].contains(QStringLiteral("File name too long")))
        << e.linhas[0].toStdString();
    const QStringList campos = e.linhas[1].split(QLatin1Char('\t'));
    ASSERT_EQ(campos.size(), 6) << e.linhas[1].toStdString();
    EXPECT_EQ(QDir(saida).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QFileInfo(campos[4]).fileName(), QFileInfo(campos[5]).fileName()}));
}

// The checks a page makes before it draws are made with or without pages: the same slips and
// the same ERRO lines either way.
TEST(CmdBoleto, NossoNumeroRecusadoComOuSemPaginas)
{
    QByteArray json = "[";
    for (const char* nosso : {R"("NossoNumero": "",)", R"("NossoNumero": "0",)", R"("NossoNumero": "000",)"})
        json += titulo("341", nosso) + ",";
    json += titulo("341") + "]";
    const QString esperado = QStringLiteral("ERRO título 1 (nosso número \"\"): Nosso Número em branco ou Inválido ()!\n"
                                            "ERRO título 2 (nosso número \"0\"): Nosso Número em branco ou Inválido (0)!\n"
                                            "ERRO título 3 (nosso número \"000\"): Nosso Número em branco ou Inválido (000)!\n"
                                            "341-7\t009/00001357-0\t34191965600001234560090000135701234678900000\t"
                                            "34190090000013570123346789000000196560000123456");
    const Saida sem = rodar(json);
    EXPECT_EQ(sem.status, 1);
    EXPECT_EQ(sem.texto, esperado + QLatin1Char('\n'));
    QTemporaryDir pdf;
    const Saida com = rodar(json, {QStringLiteral("--pdf"), pdf.path()});
    EXPECT_EQ(com.status, 1);
    EXPECT_TRUE(com.texto.startsWith(esperado + QLatin1Char('\t'))) << com.texto.toStdString();
    EXPECT_EQ(QDir(pdf.path()).entryList(QDir::Files).size(), 1);
}

// A payer's CPF or a beneficiary's CNPJ whose check digits are wrong refuses its slip, naming
// the key and the value, and no page of it is written; the right ones print.
TEST(CmdBoleto, CpfOuCnpjErradoRecusaOTitulo)
{
    const QByteArray json = "[" + titulo("341", R"("Sacado": {"TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "12345678900"},)")
        + "," + titulo("341").replace(R"("Cedente": {)", R"("Cedente": {"TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "12345678000190", )")
        + "," + titulo("341", R"("Sacado": {"TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "529.982.247-25"},)") + "]";
    QTemporaryDir pdf;
    const Saida s = rodar(json, {QStringLiteral("--pdf"), pdf.path()});
    EXPECT_EQ(s.status, 1);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3) << s.texto.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("ERRO título 1 (nosso número \"1357\"): O campo Sacado.NumeroCPFCGC do título de "
                                        "nosso número \"1357\" não é um CPF: \"12345678900\" (um CPF tem até 11 dígitos, "
                                        "fora pontos e hífen, e os dois últimos são os dígitos verificadores)"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("ERRO título 2 (nosso número \"1357\"): O campo Cedente.NumeroCPFCGC ")))
        << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("não é um CNPJ: \"12345678000190\""))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("341-7\t"))) << linhas[2].toStdString();
    EXPECT_EQ(QDir(pdf.path()).entryList(QDir::Files).size(), 1);
}

// A PDF's name may hold blanks; the fields are apart by tabs, so a program splits the line on them.
TEST(CmdBoleto, CamposSeparadosPorTabulacao)
{
    QTemporaryDir pdf;
    const Saida s = rodar("[" + titulo("341", R"("NumeroDocumento": "NF 88",)") + "]", {QStringLiteral("--pdf"), pdf.path()});
    EXPECT_EQ(s.status, 0) << s.texto.toStdString();
    const QStringList campos = s.texto.trimmed().split(QLatin1Char('\t'));
    ASSERT_EQ(campos.size(), 5) << s.texto.toStdString();
    EXPECT_EQ(campos[0], QStringLiteral("341-7"));
    EXPECT_EQ(campos[1], QStringLiteral("009/00001357-0"));
    EXPECT_TRUE(campos[4].contains(QStringLiteral("NF 88"))) << campos[4].toStdString();
    EXPECT_TRUE(QFileInfo(campos[4]).isFile()) << campos[4].toStdString();
}

// The slip of bank 341 with the payer, the beneficiary and the guarantor given their type and
// number (each a JSON text as written).
QByteArray comInscricoes(const char* sacado, const char* cedente, const char* avalista,
                         const char* tipoAvalista = "tiPessoaJuridica")
{
    const QByteArray pessoas = QStringLiteral(R"("Sacado": {"Nome": "Cliente", "TipoInscricao": "tiPessoaJuridica",
        "NumeroCPFCGC": "%1"}, "SacadoAvalista": {"Nome": "Garante", "TipoInscricao": "%3", "NumeroCPFCGC": "%2"},)")
                                   .arg(QLatin1String(sacado), QLatin1String(avalista), QLatin1String(tipoAvalista))
                                   .toUtf8();
    return titulo("341", pessoas.constData())
        .replace(R"("Cedente": {)", R"("Cedente": {"TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": ")" + QByteArray(cedente)
                                        + R"(", )");
}

// Since July 2026 a CNPJ may hold capitals in its first twelve characters: bare, masked or in
// small letters it is taken for the payer, the beneficiary and the guarantor, and the slip's
// page is written; a wrong check digit refuses the slip, naming the key and the value.
TEST(CmdBoleto, CnpjAlfanumericoNosTresPapeis)
{
    const QByteArray json = "[" + comInscricoes("12ABC34501DE35", "12ABC34501DE35", "12ABC34501DE35") + ","
        + comInscricoes("12.ABC.345/01DE-35", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35") + ","
        + comInscricoes("12abc34501de35", "12.abc.345/01de-35", "12Abc34501dE35") + ","
        + comInscricoes("12ABC34501DE36", "12ABC34501DE35", "12ABC34501DE35") + ","
        + comInscricoes("12ABC34501DE35", "12ABC34501DE53", "12ABC34501DE35") + ","
        + comInscricoes("12ABC34501DE35", "12ABC34501DE35", "12.ABC.345/01DE-3") + "]";
    QTemporaryDir pdf;
    const Saida s = rodar(json, {QStringLiteral("--pdf"), pdf.path()});
    EXPECT_EQ(s.status, 1);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 6) << s.texto.toStdString();
    for (int i = 0; i < 3; ++i) {
        const QStringList campos = linhas[i].split(QLatin1Char('\t'));
        ASSERT_EQ(campos.size(), 5) << linhas[i].toStdString();
        EXPECT_EQ(campos[0], QStringLiteral("341-7"));
        EXPECT_TRUE(QFileInfo(campos[4]).isFile()) << campos[4].toStdString();
    }
    const QString porque = QStringLiteral("(um CNPJ tem até 14 algarismos ou letras, fora pontos, barra e hífen, e os dois "
                                          "últimos são os dígitos verificadores, só algarismos)");
    EXPECT_EQ(linhas[3], QStringLiteral("ERRO título 4 (nosso número \"1357\"): O campo Sacado.NumeroCPFCGC do título de "
                                        "nosso número \"1357\" não é um CNPJ: \"12ABC34501DE36\" ")
                             + porque);
    EXPECT_EQ(linhas[4], QStringLiteral("ERRO título 5 (nosso número \"1357\"): O campo Cedente.NumeroCPFCGC do título de "
                                        "nosso número \"1357\" não é um CNPJ: \"12ABC34501DE53\" ")
                             + porque);
    EXPECT_EQ(linhas[5], QStringLiteral("ERRO título 6 (nosso número \"1357\"): O campo SacadoAvalista.NumeroCPFCGC do "
                                        "título de nosso número \"1357\" não é um CNPJ: \"12.ABC.345/01DE-3\" ")
                             + porque);
    EXPECT_EQ(QDir(pdf.path()).entryList(QDir::Files).size(), 3);
}

// A number of one repeated digit is never issued: refused as a wrong check digit is, in each
// role. Blanks around a number change nothing; blanks inside it are refused.
TEST(CmdBoleto, DigitoRepetidoEBrancosEmVolta)
{
    const QByteArray json = "[" + titulo("341", R"("Sacado": {"TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "111.111.111-11"},)")
        + "," + comInscricoes("11222333000181", "00000000000000", "11222333000181") + ","
        + comInscricoes("11222333000181", "11222333000181", "0", "tiPessoaFisica") + ","
        + titulo("341", R"("Sacado": {"TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": " 935.411.347-80 "},)") + ","
        + titulo("341", R"("Sacado": {"TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "93541134780\t"},)") + ","
        + titulo("341", R"("Sacado": {"TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "935 411 347 80"},)") + "]";
    const Saida s = rodar(json);
    EXPECT_EQ(s.status, 1);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 6) << s.texto.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("ERRO título 1 (nosso número \"1357\"): O campo Sacado.NumeroCPFCGC do título de "
                                        "nosso número \"1357\" não é um CPF: \"111.111.111-11\" (um só algarismo repetido "
                                        "não é um CPF que a Receita emita)"));
    EXPECT_EQ(linhas[1], QStringLiteral("ERRO título 2 (nosso número \"1357\"): O campo Cedente.NumeroCPFCGC do título de "
                                        "nosso número \"1357\" não é um CNPJ: \"00000000000000\" (um só algarismo repetido "
                                        "não é um CNPJ que a Receita emita)"));
    EXPECT_EQ(linhas[2], QStringLiteral("ERRO título 3 (nosso número \"1357\"): O campo SacadoAvalista.NumeroCPFCGC do "
                                        "título de nosso número \"1357\" não é um CPF: \"0\" (um só algarismo repetido "
                                        "não é um CPF que a Receita emita)"));
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("341-7\t009/00001357-0\t"))) << linhas[3].toStdString();
    EXPECT_EQ(linhas[4], linhas[3]);
    EXPECT_TRUE(linhas[5].startsWith(QStringLiteral("ERRO título 6 (nosso número \"1357\"): O campo Sacado.NumeroCPFCGC do "
                                                    "título de nosso número \"1357\" não é um CPF: \"935 411 347 80\" ")))
        << linhas[5].toStdString();
}

// A negative amount would print "Cobrar juros de R$ -1,00"; a face value beyond 99.999.999,99
// fits no bar code. Both refuse the slip, naming the key and the value, and no page is written;
// the largest face value a bar code holds is taken.
TEST(CmdBoleto, ValorNegativoOuAlemDoCodigoDeBarras)
{
    const QByteArray json = "["
        + titulo("341", R"("ValorMoraJuros": "-1,00", "DataMoraJuros": "2024-03-16", "GeraObsevacaoPadraoVariaveis": 1,)") + ","
        + titulo("341", R"("ValorDesconto": -0.01, "DataDesconto": "2024-03-10",)") + ","
        + titulo("341", R"("ValorAbatimento": "-5",)") + ","
        + titulo("341").replace(R"("ValorDocumento": 1234.56)", R"("ValorDocumento": 100000000.00)") + ","
        + titulo("341").replace(R"("ValorDocumento": 1234.56)", R"("ValorDocumento": 99999999.99)") + "]";
    QTemporaryDir pdf;
    const Saida s = rodar(json, {QStringLiteral("--pdf"), pdf.path()});
    EXPECT_EQ(s.status, 1);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 5) << s.texto.toStdString();
    const auto negativo = [](int n, const char* chave, const char* valor) {
        return QStringLiteral("ERRO título %1 (nosso número \"1357\"): O campo %2 do título de nosso número \"1357\" não "
                              "aceita o valor negativo \"%3\" (um valor do título é zero ou positivo)")
            .arg(n)
            .arg(QLatin1String(chave), QLatin1String(valor));
    };
    EXPECT_EQ(linhas[0], negativo(1, "ValorMoraJuros", "-1,00"));
    EXPECT_EQ(linhas[1], negativo(2, "ValorDesconto", "-0.01"));
    EXPECT_EQ(linhas[2], negativo(3, "ValorAbatimento", "-5"));
    EXPECT_EQ(linhas[3], QStringLiteral("ERRO título 4 (nosso número \"1357\"): O campo ValorDocumento do título de nosso "
                                        "número \"1357\" não cabe no código de barras: \"100000000.00\" excede "
                                        "99.999.999,99, o maior valor que ele leva"));
    const QStringList campos = linhas[4].split(QLatin1Char('\t'));
    ASSERT_EQ(campos.size(), 5) << linhas[4].toStdString();
    EXPECT_EQ(campos[2].mid(9, 10), QStringLiteral("9999999999")); // the bar code's amount, positions 10-19
    EXPECT_EQ(QDir(pdf.path()).entryList(QDir::Files).size(), 1);
}

// Every other amount of a slip is held to what a bar code holds, as the face value is: at
// 99.999.999,99 each is taken, at 100.000.000,00 it refuses the slip, naming it, the key and the
// value, where "Conceder desconto de R$ 922.337.203.685.477,58" printed on a slip of 150,00.
TEST(CmdBoleto, NenhumValorAlemDoQueOCodigoDeBarrasLeva)
{
    const char* const chaves[] = {"ValorDespesaCobranca", "ValorAbatimento", "ValorDesconto", "ValorMoraJuros",
                                   "ValorIOF", "ValorOutrasDespesas", "ValorOutrosCreditos", "DescontoAbatimento",
                                   "ValorCobrado"};
    QByteArray todas = R"("DataDesconto": "2024-03-10", "DataMoraJuros": "2024-03-16", "GeraObsevacaoPadraoVariaveis": 1,)";
    for (const char* chave : chaves)
        todas += QByteArray("\"") + chave + "\": 99999999.99, ";
    QByteArray json = "[" + titulo("341", todas.constData());
    for (const char* chave : chaves)
        json += "," + titulo("341", (QByteArray("\"") + chave + "\": 100000000.00,").constData());
    const Saida s = rodar(json + "]");
    EXPECT_EQ(s.status, 1);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 1 + int(std::size(chaves))) << s.texto.toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("341-7\t009/00001357-0\t"))) << linhas[0].toStdString();
    for (int i = 0; i < int(std::size(chaves)); ++i)
        EXPECT_EQ(linhas[1 + i], QStringLiteral("ERRO título %1 (nosso número \"1357\"): O campo %2 do título de nosso "
                                                "número \"1357\" excede o maior valor de um título: \"100000000.00\" "
                                                "passa de 99.999.999,99, o maior valor que o código de barras leva")
                                     .arg(i + 2)
                                     .arg(QLatin1String(chaves[i])));
}

// A --pdf folder whose name holds a tab: the file's name shows it by its escape, so the line
// keeps its five tab-separated fields, and the file is there under the folder's real name.
TEST(CmdBoleto, PastaComTabulacaoMostradaPeloEscape)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("a\tb"));
    const Saida s = rodar("[" + titulo("341") + "]", {QStringLiteral("--pdf"), pasta});
    EXPECT_EQ(s.status, 0) << s.texto.toStdString();
    const QStringList campos = s.texto.trimmed().split(QLatin1Char('\t'));
    ASSERT_EQ(campos.size(), 5) << s.texto.toStdString();
    const QString mostrada = dir.filePath(QStringLiteral("a\\u0009b/"));
    EXPECT_TRUE(campos[4].startsWith(mostrada + QStringLiteral("Tit1357"))) << campos[4].toStdString();
    const QString real = pasta + QLatin1Char('/') + campos[4].mid(mostrada.size());
    EXPECT_TRUE(QFileInfo(real).isFile()) << real.toStdString();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);
}

} // namespace
