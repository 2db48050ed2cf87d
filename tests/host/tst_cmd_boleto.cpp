// tarok-host boleto FILE.json: one line a slip, ERRO lines for the slips that fail.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Saida {
    int status;
    QString texto;
};

Saida rodar(const QByteArray& json)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("titulos.json"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    QProcess p;
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), {QStringLiteral("boleto"), arquivo});
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// The account data of the bank tests: agency 1234, account 67890-1, beneficiary 2468-3.
const char* const kConta = R"("CodigoAgencia": "1234", "DigitoAgencia": "5", "NumeroConta": "67890", "DigitoConta": "1")";

QByteArray titulo(const char* banco, const char* extra = "")
{
    return QStringLiteral(R"({"NossoNumero": "1357", "Carteira": "09", "ValorDocumento": 1234.56,
        "DataVencimento": "2024-03-15", "EspecieDocumento": "edDuplicataMercantil", %3
        "Cedente": {"CodigoCedente": "2468", "DigitoCodigoCedente": "3",
                    "ContaBancaria": {"Banco": {"Codigo": "%1"}, %2}}})")
        .arg(QLatin1String(banco), QLatin1String(kConta), QLatin1String(extra))
        .toUtf8();
}

TEST(CmdBoleto, UmaLinhaPorTitulo)
{
    const QByteArray json = "[" + titulo("341") + "," + titulo("229") + "," + titulo("479") + ","
        + R"({"Cedente": {"Foo": 1}})" + "]";
    const Saida s = rodar(json);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.texto,
              QStringLiteral("341-7 009/00001357-0 34191965600001234560090000135701234678900000 "
                             "34190090000013570123346789000000196560000123456\n"
                             "ERRO Os boletos para o banco 237 não estão disponíveis\n"
                             "479-0 1357-9 47995965600001234560000024680000000000135798 "
                             "47990000072468000000700001357987596560000123456\n"
                             "ERRO Propriedade desconhecida: Cedente.Foo\n"));
}

TEST(CmdBoleto, TodosValidosSaemComZero)
{
    const Saida s = rodar("[" + titulo("341") + "]");
    EXPECT_EQ(s.status, 0);
    EXPECT_TRUE(s.texto.startsWith(QStringLiteral("341-7 "))) << s.texto.toStdString();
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
    const QStringList campos = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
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
