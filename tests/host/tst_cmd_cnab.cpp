// tarok-host cnab remessa / retorno: the file written for a JSON file of slips, and one line a
// slip read from a return file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Saida {
    int status;
    QString texto;
    QString erro; // standard error

    // The command's own last line on standard error (Qt may warn before it).
    std::string ultimoErro() const { return erro.trimmed().split(QLatin1Char('\n')).last().toStdString(); }
};

Saida rodar(const QStringList& args, const std::function<void()>& noFilho = {})
{
    QProcess p;
    if (noFilho)
        p.setChildProcessModifier(noFilho);
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), QStringList{QStringLiteral("cnab")} + args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

using Campos = std::initializer_list<std::pair<int, const char*>>;

// A record of `tamanho` blanks with fields put at their positions.
QByteArray registro(int tamanho, Campos campos)
{
    QByteArray s(tamanho, ' ');
    for (const auto& [p, t] : campos)
        s.replace(p - 1, qstrlen(t), t);
    return s;
}

// A CNAB 400 record ended by CR LF; a CNAB 240 one without its line end.
QByteArray registro400(Campos campos) { return registro(400, campos) + "\r\n"; }
QByteArray registro240(Campos campos) { return registro(240, campos); }

int modo(const QString& arquivo)
{
    struct stat st;
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

const char* const kJson = R"([{"NossoNumero": "12345678", "SeuNumero": "PED-1", "NumeroDocumento": "NF1",
  "Carteira": "109", "ValorDocumento": "1500.75", "DataVencimento": "2026-03-20", "DataDocumento": "2026-02-18",
  "Cedente": {"Nome": "Frigorífico", "ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789",
  "DigitoConta": "7"}}, "Sacado": {"Nome": "José"}}])";

class CmdCnab : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(m_dir.filePath(QStringLiteral("t.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kJson);
    }
    QString caminho(const char* nome) const { return m_dir.filePath(QString::fromLatin1(nome)); }
    // A return written as `bytes` under `nome` is refused with `mensagem`, exit status 1, and
    // nothing of it is printed.
    void esperaRetornoRecusado(const char* nome, const QByteArray& bytes, const QString& mensagem)
    {
        SCOPED_TRACE(nome);
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const Saida s = rodar({"retorno", caminho(nome)});
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.ultimoErro(), (QStringLiteral("tarok-host cnab: ") + mensagem).toStdString());
        EXPECT_TRUE(s.texto.isEmpty());
    }
    QTemporaryDir m_dir;
};

TEST_F(CmdCnab, RemittanceOfTheJsonSlips)
{
    const Saida s = rodar({"remessa", "--bank", "341", caminho("t.json"), caminho("r.rem")});
    EXPECT_EQ(s.status, 0);
    QFile f(caminho("r.rem"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 3 * 402);
    EXPECT_EQ(bytes.mid(402 + 62, 8), QByteArray("12345678"));
    EXPECT_EQ(bytes.mid(402 + 234, 4), QByteArray("JOSE"));
    EXPECT_EQ(bytes.right(8), QByteArray("000003\r\n"));
}

TEST_F(CmdCnab, RemittanceFailures)
{
    EXPECT_EQ(rodar({"remessa", caminho("t.json"), caminho("a.rem")}).status, 2);
    EXPECT_EQ(rodar({"remessa", "--bank", "104", "--layout", "300", caminho("t.json"), caminho("a.rem")}).status, 2);
    EXPECT_EQ(rodar({"remessa", "--bank", "237", caminho("t.json"), caminho("a.rem")}).status, 1);
    EXPECT_EQ(rodar({"remessa", "--bank", "001", caminho("t.json"), caminho("a.rem")}).status, 1);
    // Only bank 104 has a CNAB 240 layout: no 400 file is written under a 240 request.
    EXPECT_EQ(rodar({"remessa", "--bank", "341", "--layout", "240", caminho("t.json"), caminho("a.rem")}).status, 2);
    EXPECT_FALSE(QFile::exists(caminho("a.rem")));
}

// --numero wider than the layout's field would be cut to an older file's number: refused, naming
// the width, before anything is written.
TEST_F(CmdCnab, FileNumberWiderThanTheLayoutIsRefused)
{
    const struct {
        const char* banco;
        const char* layout;
        const char* numero;
        const char* mensagem;
    } recusas[] = {
        {"104", "240", "12345678", "tarok-host cnab: --numero 12345678: bank 104's CNAB 240 file number has at most 6 digits"},
        {"104", "240", "1000000", "tarok-host cnab: --numero 1000000: bank 104's CNAB 240 file number has at most 6 digits"},
        {"104", "400", "12345678", "tarok-host cnab: --numero 12345678: bank 104's CNAB 400 file number has at most 5 digits"},
        {"104", "400", "100000", "tarok-host cnab: --numero 100000: bank 104's CNAB 400 file number has at most 5 digits"},
    };
    const QString saida = caminho("n.rem");
    {
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a remessa de ontem");
    }
    for (const auto& r : recusas) {
        const Saida s = rodar({"remessa", "--bank", r.banco, "--layout", r.layout, "--numero", r.numero,
                               caminho("t.json"), caminho("n.rem")});
        EXPECT_EQ(s.status, 2) << r.numero;
        EXPECT_TRUE(s.erro.contains(QString::fromUtf8(r.mensagem) + QLatin1Char('\n'))) << s.erro.toStdString();
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("a remessa de ontem")) << r.numero;
    }
}

// --numero where the bank's layout has no file number would be written as a file without it,
// as if the number had been taken: refused as --teste is, status 2, nothing written. Where the
// layout has one, the number is taken.
TEST_F(CmdCnab, FileNumberWhereTheLayoutHasNoneIsRefused)
{
    const QString saida = caminho("n.rem");
    const struct {
        const char* banco;
        const char* mensagem;
    } recusas[] = {
        {"341", "tarok-host cnab: --numero: bank 341's CNAB 400 file has no file number (only bank 104's files number one)"},
        {"653", "tarok-host cnab: --numero: bank 653's CNAB 400 file has no file number (only bank 104's files number one)"},
    };
    for (const auto& r : recusas) {
        const Saida s = rodar({"remessa", "--bank", r.banco, "--numero", "7", caminho("t.json"), saida});
        EXPECT_EQ(s.status, 2) << r.banco;
        EXPECT_TRUE(s.erro.startsWith(QString::fromUtf8(r.mensagem) + QLatin1Char('\n'))) << s.erro.toStdString();
        EXPECT_FALSE(QFile::exists(saida)) << r.banco;
    }
    // Without --numero, bank 341's file is written; bank 104's CNAB 240 header carries the number
    // given at positions 158 to 163.
    EXPECT_EQ(rodar({"remessa", "--bank", "341", caminho("t.json"), saida}).status, 0);
    QFile::remove(saida);
    const Saida s104 = rodar({"remessa", "--bank", "104", "--layout", "240", "--numero", "7", caminho("t.json"), saida});
    EXPECT_EQ(s104.status, 0) << s104.erro.toStdString();
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(163).mid(157), QByteArray("000007"));
}

// A remittance that is not written says which bank writes none, or which slip is of another bank.
TEST_F(CmdCnab, RemittanceRefusalsNameTheBankOrTheSlip)
{
    QFile f(caminho("104.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"([{"NossoNumero": "87654321", "Carteira": "109", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
      "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "104"}, "CodigoAgencia": "1234", "NumeroConta": "56789"}}}])");
    f.close();
    const struct {
        const char* banco;
        const char* json;
        const char* mensagem; // after "tarok-host cnab: "
    } casos[] = {
        {"237", "t.json", "Geração de arquivo remessa não está disponível para o banco 237 - BRADESCO S.A."},
        {"756", "t.json", "Geração de arquivo remessa não está disponível para o banco 756 - SICOOB"},
        {"748", "t.json", "Geração de arquivo remessa não está disponível para o banco 748 - SICREDI"},
        {"341", "104.json", "Titulo não pertence ao banco 341 - Banco Itaú S.A. (Nosso Número: 87654321)"},
    };
    for (const auto& c : casos) {
        const Saida s = rodar({"remessa", "--bank", c.banco, caminho(c.json), caminho("r.rem")});
        EXPECT_EQ(s.status, 1) << c.banco;
        EXPECT_EQ(s.ultimoErro(), "tarok-host cnab: " + std::string(c.mensagem)) << c.banco;
        EXPECT_FALSE(QFile::exists(caminho("r.rem"))) << c.banco;
    }
}

// A CEP is its eight digits, five, a hyphen and three, or nothing; any other is refused, naming
// the slip, the key and the value, and no remittance is written: "1232010" would reach the
// numeric field as 12320100, another address.
TEST_F(CmdCnab, RemittanceTakesOnlyAnEightDigitCep)
{
    const auto remessa = [this](const char* cep) {
        QFile f(caminho("cep.json"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(R"([{"NossoNumero": "12345678", "Carteira": "109", "ValorDocumento": "10",
          "DataVencimento": "2026-03-20", "DataDocumento": "2026-02-18",
          "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}},
          "Sacado": {"Nome": "José", "Endereco": {"CEP": )") + cep + "}}}]");
        f.close();
        QFile::remove(caminho("cep.rem"));
        return rodar({"remessa", "--bank", "341", caminho("cep.json"), caminho("cep.rem")});
    };
    const std::pair<const char*, const char*> aceitos[] = {
        {R"("01232010")", "01232010"}, {R"("01232-010")", "01232010"}, {R"("")", "00000000"}};
    for (const auto& [cep, campo] : aceitos) {
        const Saida s = remessa(cep);
        ASSERT_EQ(s.status, 0) << cep << s.erro.toStdString();
        QFile r(caminho("cep.rem"));
        ASSERT_TRUE(r.open(QIODevice::ReadOnly));
        EXPECT_EQ(r.readAll().mid(402 + 326, 8), QByteArray(campo)) << cep; // positions 327-334 of the slip's record
    }
    const std::pair<const char*, const char*> recusados[] = {
        {R"("1232010")", "1232010"}, {"1232010", "1232010"}, {R"("1232-010")", "1232-010"}, {R"("0123A010")", "0123A010"}};
    for (const auto& [cep, valor] : recusados) {
        const Saida s = remessa(cep);
        EXPECT_EQ(s.status, 1) << cep;
        EXPECT_EQ(s.ultimoErro(), QStringLiteral("tarok-host cnab: O campo Sacado.Endereco.CEP do título de nosso número "
                                                 "\"12345678\" não é um CEP: \"%1\" (um CEP tem oito dígitos, ou cinco, "
                                                 "um hífen e três, ou fica vazio)")
                                      .arg(QLatin1String(valor))
                                      .toStdString());
        EXPECT_FALSE(QFile::exists(caminho("cep.rem"))) << cep;
    }
}

// The nosso número goes to a field of digits: one that holds anything else is refused, naming
// its character (a control character by its escape) and the value, and no remittance is written.
TEST_F(CmdCnab, RemittanceTakesOnlyANossoNumeroOfDigits)
{
    const struct {
        const char* nosso; // as the slip file writes it
        const char* mensagem; // after "tarok-host cnab: "
    } casos[] = {
        {"12A3", R"('A' não é um valor inteiro válido no campo NossoNumero do título de nosso número "12A3": "12A3")"},
        {"12 3", R"(' ' não é um valor inteiro válido no campo NossoNumero do título de nosso número "12 3": "12 3")"},
        {R"(12\u00003)", R"('\u0000' não é um valor inteiro válido no campo NossoNumero do título de nosso número )"
                         R"("12\u00003": "12\u00003")"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nosso);
        QFile f(caminho("nosso.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(R"([{"NossoNumero": ")") + c.nosso + R"(", "Carteira": "109", "ValorDocumento": "10",
          "DataVencimento": "2026-03-20", "DataDocumento": "2026-02-18",
          "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}}])");
        f.close();
        for (const char* banco : {"341", "653"}) {
            const Saida s = rodar({"remessa", "--bank", banco, caminho("nosso.json"), caminho("nosso.rem")});
            EXPECT_EQ(s.status, 1) << banco;
            EXPECT_EQ(s.ultimoErro(), "tarok-host cnab: " + std::string(c.mensagem)) << banco;
            EXPECT_FALSE(QFile::exists(caminho("nosso.rem"))) << banco;
        }
    }
}

// A CPF or CNPJ of the payer or the beneficiary is one: a number whose check digits are wrong,
// or one of the other kind, is refused, naming the slip, the key and the value, and no
// remittance is written; a right one goes out as its digits, zero-filled, with its type.
TEST_F(CmdCnab, RemittanceTakesOnlyARightCpfOrCnpj)
{
    const auto remessa = [this](const char* sacado, const char* cedente) {
        QFile f(caminho("doc.json"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"([{"NossoNumero": "12345678", "Carteira": "109", "ValorDocumento": "10",
          "DataVencimento": "2026-03-20", "DataDocumento": "2026-02-18",
          "Cedente": {"TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "%2",
                      "ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}},
          "Sacado": {"Nome": "José", "TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "%1"}}])")
                    .arg(QLatin1String(sacado), QLatin1String(cedente))
                    .toUtf8());
        f.close();
        QFile::remove(caminho("doc.rem"));
        return rodar({"remessa", "--bank", "341", caminho("doc.json"), caminho("doc.rem")});
    };
    {
        const Saida s = remessa("529.982.247-25", "11.222.333/0001-81");
        ASSERT_EQ(s.status, 0) << s.erro.toStdString();
        QFile r(caminho("doc.rem"));
        ASSERT_TRUE(r.open(QIODevice::ReadOnly));
        const QByteArray detalhe = r.readAll().mid(402, 400);
        EXPECT_EQ(detalhe.mid(1, 16), QByteArray("0211222333000181")); // positions 2-17: the beneficiary
        EXPECT_EQ(detalhe.mid(218, 16), QByteArray("0100052998224725")); // positions 219-234: the payer
    }
    const char* const cpf = "(um CPF tem até 11 dígitos, fora pontos e hífen, e os dois últimos são os dígitos verificadores)";
    const char* const cnpj = "(um CNPJ tem até 14 algarismos ou letras, fora pontos, barra e hífen, e os dois últimos são "
                             "os dígitos verificadores, só algarismos)";
    const struct {
        const char* sacado;
        const char* cedente;
        QString mensagem; // after "tarok-host cnab: "
    } recusados[] = {
        {"12345678900", "11222333000181",
         QStringLiteral("O campo Sacado.NumeroCPFCGC do título de nosso número \"12345678\" não é um CPF: \"12345678900\" %1")
             .arg(QString::fromUtf8(cpf))},
        {"11222333000181", "11222333000181",
         QStringLiteral("O campo Sacado.NumeroCPFCGC do título de nosso número \"12345678\" não é um CPF: \"11222333000181\" %1")
             .arg(QString::fromUtf8(cpf))},
        {"52998224725", "12345678000190",
         QStringLiteral("O campo Cedente.NumeroCPFCGC do título de nosso número \"12345678\" não é um CNPJ: \"12345678000190\" %1")
             .arg(QString::fromUtf8(cnpj))},
        {"52998224725", "52998224725",
         QStringLiteral("O campo Cedente.NumeroCPFCGC do título de nosso número \"12345678\" não é um CNPJ: \"52998224725\" %1")
             .arg(QString::fromUtf8(cnpj))},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(std::string(c.sacado) + " / " + c.cedente);
        const Saida s = remessa(c.sacado, c.cedente);
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.ultimoErro(), ("tarok-host cnab: " + c.mensagem).toStdString());
        EXPECT_FALSE(QFile::exists(caminho("doc.rem")));
    }
}

// The remittance of one slip of bank 341, 653 or 104 (carteira 14 fits all of them), with
// `extra` in the slip and the beneficiary's `cedente` among its own keys.
QByteArray slipDaRemessa(const QString& extra, const QString& cedente = {})
{
    return QStringLiteral(R"([{"NossoNumero": "12345678", "Carteira": "14", "ValorDocumento": "10",
      "DataVencimento": "2026-03-20", "DataDocumento": "2026-02-18", %1
      "Cedente": {%2 "ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}}])")
        .arg(extra, cedente)
        .toUtf8();
}

// The four remittance layouts, and where each writes the beneficiary's and the payer's CPF or
// CNPJ: line (from 0), first position, width, and the inscription kind's position and width.
struct CampoDocumento {
    int linha;
    int posicao;
    int largura;
    int posicaoTipo;
    int larguraTipo;
    bool sacado;
};
struct LayoutRemessa {
    const char* banco;
    const char* layout;
    int tamanho; // of a record
    std::vector<CampoDocumento> campos;
};
const LayoutRemessa kLayoutsRemessa[] = {
    {"341", "400", 400, {{1, 4, 14, 2, 2, false}, {1, 221, 14, 219, 2, true}}},
    {"653", "400", 400, {{1, 4, 14, 2, 2, false}, {1, 221, 14, 219, 2, true}}},
    {"104", "400", 400, {{1, 4, 14, 2, 2, false}, {1, 221, 14, 219, 2, true}}},
    // File header 19-32, lot header 19-33, segment Q 19-33.
    {"104", "240", 240, {{0, 19, 14, 18, 1, false}, {1, 19, 15, 18, 1, false}, {3, 19, 15, 18, 1, true}}},
};

// The alphanumeric CNPJs the Receita issues since July 2026, bare, masked or in small letters,
// go into every remittance as their 14 characters, zero-filled where the field has 15, with
// the firm's kind; a wrong check digit is refused, naming the key and the value, and nothing
// is written.
TEST_F(CmdCnab, RemittanceCarriesAnAlphanumericCnpj)
{
    const std::pair<const char*, const char*> escritos[] = {
        {"12ABC34501DE35", "12ABC34501DE35"}, {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"12abc34501de35", " 12.abc.345/01De-35 "}};
    for (const LayoutRemessa& r : kLayoutsRemessa) {
        for (const auto& [sacado, cedente] : escritos) {
            SCOPED_TRACE(std::string(r.banco) + "/" + r.layout + " " + sacado + " " + cedente);
            QFile f(caminho("alfa.json"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(slipDaRemessa(QStringLiteral(R"("Sacado": {"Nome": "Cliente", "TipoInscricao": "tiPessoaJuridica",
                                                     "NumeroCPFCGC": "%1"},)").arg(QLatin1String(sacado)),
                                  QStringLiteral(R"("TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "%1",)")
                                      .arg(QLatin1String(cedente))));
            f.close();
            const Saida s = rodar({"remessa", "--bank", r.banco, "--layout", r.layout, caminho("alfa.json"), caminho("alfa.rem")});
            ASSERT_EQ(s.status, 0) << s.erro.toStdString();
            QFile rem(caminho("alfa.rem"));
            ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
            const QList<QByteArray> linhas = rem.readAll().split('\n');
            for (const CampoDocumento& c : r.campos) {
                const QByteArray& linha = linhas.at(c.linha);
                EXPECT_EQ(linha.mid(c.posicao - 1, c.largura), QByteArray(c.largura == 15 ? "012ABC34501DE35" : "12ABC34501DE35"))
                    << "line " << c.linha << " position " << c.posicao;
                EXPECT_EQ(linha.mid(c.posicaoTipo - 1, c.larguraTipo), QByteArray(c.larguraTipo == 2 ? "02" : "2"))
                    << "line " << c.linha << " position " << c.posicaoTipo;
                EXPECT_EQ(linha.size(), r.tamanho + 1); // and its CR
            }
        }
    }
    const char* const porque = "(um CNPJ tem até 14 algarismos ou letras, fora pontos, barra e hífen, e os dois últimos são "
                               "os dígitos verificadores, só algarismos)";
    const struct {
        const char* sacado;
        const char* cedente;
        std::string mensagem; // after "tarok-host cnab: "
    } recusados[] = {
        {"12ABC34501DE36", "12ABC34501DE35",
         std::string("O campo Sacado.NumeroCPFCGC do título de nosso número \"12345678\" não é um CNPJ: \"12ABC34501DE36\" ") + porque},
        {"12ABC34501DE35", "12.ABC.345/01DE-53",
         std::string("O campo Cedente.NumeroCPFCGC do título de nosso número \"12345678\" não é um CNPJ: \"12.ABC.345/01DE-53\" ") + porque},
    };
    for (const LayoutRemessa& r : kLayoutsRemessa) {
        for (const auto& c : recusados) {
            SCOPED_TRACE(std::string(r.banco) + "/" + r.layout + " " + c.sacado + " " + c.cedente);
            QFile f(caminho("alfa.json"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(slipDaRemessa(QStringLiteral(R"("Sacado": {"TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "%1"},)")
                                      .arg(QLatin1String(c.sacado)),
                                  QStringLiteral(R"("TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "%1",)")
                                      .arg(QLatin1String(c.cedente))));
            f.close();
            QFile::remove(caminho("alfa.rem"));
            const Saida s = rodar({"remessa", "--bank", r.banco, "--layout", r.layout, caminho("alfa.json"), caminho("alfa.rem")});
            EXPECT_EQ(s.status, 1);
            EXPECT_EQ(s.ultimoErro(), "tarok-host cnab: " + c.mensagem);
            EXPECT_FALSE(QFile::exists(caminho("alfa.rem")));
        }
    }
}

// A CPF or CNPJ of one repeated digit is refused as a wrong check digit is; blanks around a
// number go, and it is written as the same number.
TEST_F(CmdCnab, RemittanceRefusesARepeatedDigitAndTakesBlanksAround)
{
    const auto remessa = [this](const char* sacado, const char* cedente) {
        QFile f(caminho("rep.json"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(slipDaRemessa(QStringLiteral(R"("Sacado": {"TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "%1"},)")
                                  .arg(QLatin1String(sacado)),
                              QStringLiteral(R"("TipoInscricao": "tiPessoaJuridica", "NumeroCPFCGC": "%1",)")
                                  .arg(QLatin1String(cedente))));
        f.close();
        QFile::remove(caminho("rep.rem"));
        return rodar({"remessa", "--bank", "341", caminho("rep.json"), caminho("rep.rem")});
    };
    const struct {
        const char* sacado;
        const char* cedente;
        const char* mensagem; // after "tarok-host cnab: "
    } recusados[] = {
        {"000.000.000-00", "11222333000181",
         R"(O campo Sacado.NumeroCPFCGC do título de nosso número "12345678" não é um CPF: "000.000.000-00" (um só )"
         R"(algarismo repetido não é um CPF que a Receita emita))"},
        {"99999999999", "11222333000181",
         R"(O campo Sacado.NumeroCPFCGC do título de nosso número "12345678" não é um CPF: "99999999999" (um só )"
         R"(algarismo repetido não é um CPF que a Receita emita))"},
        {"52998224725", "00000000000000",
         R"(O campo Cedente.NumeroCPFCGC do título de nosso número "12345678" não é um CNPJ: "00000000000000" (um só )"
         R"(algarismo repetido não é um CNPJ que a Receita emita))"},
        {"0", "11222333000181",
         R"(O campo Sacado.NumeroCPFCGC do título de nosso número "12345678" não é um CPF: "0" (um só )"
         R"(algarismo repetido não é um CPF que a Receita emita))"},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(std::string(c.sacado) + " / " + c.cedente);
        const Saida s = remessa(c.sacado, c.cedente);
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.ultimoErro(), "tarok-host cnab: " + std::string(c.mensagem));
        EXPECT_FALSE(QFile::exists(caminho("rep.rem")));
    }
    for (const auto& [sacado, cedente] : {std::pair{" 935.411.347-80 ", "11222333000181\\t"},
                                          std::pair{"93541134780\\t", " 11.222.333/0001-81"}}) {
        SCOPED_TRACE(std::string(sacado) + " / " + cedente);
        const Saida s = remessa(sacado, cedente);
        ASSERT_EQ(s.status, 0) << s.erro.toStdString();
        QFile r(caminho("rep.rem"));
        ASSERT_TRUE(r.open(QIODevice::ReadOnly));
        const QByteArray detalhe = r.readAll().mid(402, 400);
        EXPECT_EQ(detalhe.mid(1, 16), QByteArray("0211222333000181"));
        EXPECT_EQ(detalhe.mid(218, 16), QByteArray("0100093541134780"));
    }
}

// The amounts boleto refuses, cnab remessa refuses with the same message, in every layout: a
// negative one, and a face value beyond the 99.999.999,99 a bar code holds, which the bank
// would register as a slip that can never be issued. The largest one is written.
TEST_F(CmdCnab, RemittanceRefusesANegativeAmountAndOneNoBarCodeHolds)
{
    const struct {
        const char* extra;
        const char* mensagem; // after "tarok-host cnab: "
    } recusados[] = {
        {R"("ValorMoraJuros": "-1,00", "DataMoraJuros": "2026-03-21",)",
         R"(O campo ValorMoraJuros do título de nosso número "12345678" não aceita o valor negativo "-1,00" (um valor do )"
         R"(título é zero ou positivo))"},
        {R"("ValorDesconto": -0.01,)",
         R"(O campo ValorDesconto do título de nosso número "12345678" não aceita o valor negativo "-0.01" (um valor do )"
         R"(título é zero ou positivo))"},
        {R"("ValorAbatimento": "-5",)",
         R"(O campo ValorAbatimento do título de nosso número "12345678" não aceita o valor negativo "-5" (um valor do )"
         R"(título é zero ou positivo))"},
        {R"("ValorDocumento": 100000000.00,)",
         R"(O campo ValorDocumento do título de nosso número "12345678" não cabe no código de barras: "100000000.00" )"
         R"(excede 99.999.999,99, o maior valor que ele leva)"},
    };
    for (const LayoutRemessa& r : kLayoutsRemessa) {
        for (const auto& c : recusados) {
            SCOPED_TRACE(std::string(r.banco) + "/" + r.layout + " " + c.extra);
            QFile f(caminho("valor.json"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The case's face value, where it gives one, in place of the slip's.
            f.write(slipDaRemessa(QLatin1String(c.extra)).replace(R"("ValorDocumento": "10",)", ""));
            f.close();
            QFile::remove(caminho("valor.rem"));
            const Saida s = rodar({"remessa", "--bank", r.banco, "--layout", r.layout, caminho("valor.json"), caminho("valor.rem")});
            EXPECT_EQ(s.status, 1);
            EXPECT_EQ(s.ultimoErro(), "tarok-host cnab: " + std::string(c.mensagem));
            EXPECT_FALSE(QFile::exists(caminho("valor.rem")));
        }
        QFile f(caminho("valor.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(slipDaRemessa(QString()).replace(R"("ValorDocumento": "10")", R"("ValorDocumento": 99999999.99)"));
        f.close();
        const Saida s = rodar({"remessa", "--bank", r.banco, "--layout", r.layout, caminho("valor.json"), caminho("valor.rem")});
        EXPECT_EQ(s.status, 0) << r.banco << "/" << r.layout << " " << s.erro.toStdString();
    }
}

// Every amount of a slip is held to what a bar code holds, as its face value is: each is taken
// at 99.999.999,99 by every layout, and refused at 100.000.000,00, naming the slip, the key and
// the value, before anything is written.
TEST_F(CmdCnab, RemittanceTakesNoAmountBeyondWhatABarCodeHolds)
{
    const char* const chaves[] = {"ValorDespesaCobranca", "ValorAbatimento", "ValorDesconto", "ValorMoraJuros",
                                   "ValorIOF", "ValorOutrasDespesas", "ValorOutrosCreditos", "DescontoAbatimento",
                                   "ValorCobrado"};
    const auto escrever = [&](const QString& extra) {
        QFile f(caminho("valor.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(slipDaRemessa(extra));
    };
    QString todas;
    for (const char* chave : chaves)
        todas += QStringLiteral(R"("%1": 99999999.99, )").arg(QLatin1String(chave));
    escrever(todas);
    for (const LayoutRemessa& r : kLayoutsRemessa) {
        const Saida s = rodar({"remessa", "--bank", r.banco, "--layout", r.layout, caminho("valor.json"), caminho("valor.rem")});
        EXPECT_EQ(s.status, 0) << r.banco << "/" << r.layout << " " << s.erro.toStdString();
    }
    for (const char* chave : chaves) {
        SCOPED_TRACE(chave);
        escrever(QStringLiteral(R"("%1": 100000000.00,)").arg(QLatin1String(chave)));
        QFile::remove(caminho("valor.rem"));
        const Saida s = rodar({"remessa", "--bank", "341", caminho("valor.json"), caminho("valor.rem")});
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.ultimoErro(), QStringLiteral("tarok-host cnab: O campo %1 do título de nosso número \"12345678\" "
                                                 "excede o maior valor de um título: \"100000000.00\" passa de "
                                                 "99.999.999,99, o maior valor que o código de barras leva")
                                      .arg(QLatin1String(chave))
                                      .toStdString());
        EXPECT_FALSE(QFile::exists(caminho("valor.rem")));
    }
}

// A remittance holds the payers' CPF/CNPJ and addresses: its owner's only, also where it
// replaces a file that everyone could read.
TEST_F(CmdCnab, RemittanceIsReadableByItsOwnerOnly)
{
    const QString antiga = caminho("antiga.rem");
    {
        QFile f(antiga);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a remessa de ontem");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(antiga).constData(), 0644), 0);
    for (const QString& saida : {caminho("nova.rem"), antiga}) {
        ASSERT_EQ(rodar({"remessa", "--bank", "341", caminho("t.json"), saida}).status, 0);
        EXPECT_EQ(modo(saida), 0600) << saida.toStdString();
    }
}

// Every OUT that cannot be written is said as every command says an output it cannot write,
// "cannot write OUT: REASON", status 1, and nothing is written: a missing folder, a folder or a
// FIFO at OUT, a descriptor the command was not started with, the file-size limit, a read-only
// folder.
TEST_F(CmdCnab, AnOutThatCannotBeWrittenIsSaidAsEveryOutputIs)
{
    ASSERT_TRUE(QDir().mkpath(caminho("pasta")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("fila")).constData(), 0600), 0);
    const auto limite = [] {
        const struct rlimit r = {512, 512}; // less than the remittance's three records
        ::setrlimit(RLIMIT_FSIZE, &r);
    };
    struct Caso {
        QString saida;
        QString motivo;
        std::function<void()> noFilho = {};
    };
    std::vector<Caso> casos = {
        {caminho("nosuch/o.rem"), "no folder " + caminho("nosuch")},
        {caminho("pasta"), "not a regular file (it is a folder)"},
        {caminho("fila"), "not a regular file (it is a FIFO)"},
        {"/dev/fd/7", "no such open file"},
        {caminho("grande.rem"), QString::fromLocal8Bit(std::strerror(EFBIG)), limite},
    };
    const QByteArray ro = QFile::encodeName(caminho("ro"));
    ASSERT_TRUE(QDir().mkpath(caminho("ro")));
    const bool montado = ::mount("tmpfs", ro.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
    const auto desmontar = qScopeGuard([&] {
        if (montado)
            ::umount(ro.constData());
    });
    if (montado)
        casos.push_back({caminho("ro/o.rem"), QString::fromLocal8Bit(std::strerror(EROFS))});
    else
        std::printf("(no read-only folder: cannot mount a file system here: %s)\n", std::strerror(errno));
    const QStringList antes = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.saida.toStdString());
        const Saida s = rodar({"remessa", "--bank", "341", caminho("t.json"), c.saida}, c.noFilho);
        EXPECT_EQ(s.status, 1) << s.erro.toStdString();
        EXPECT_EQ(s.ultimoErro(), ("tarok-host cnab: cannot write " + c.saida + ": " + c.motivo).toStdString());
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), antes);
    }
}

// Only bank 104's CNAB 240 header marks a test file; elsewhere --teste would write the
// production file without a word, so it is refused and nothing is written.
TEST_F(CmdCnab, TestFileOnlyWhereTheLayoutMarksOne)
{
    const struct {
        const char* banco;
        const char* layout;
    } semMarca[] = {{"341", "400"}, {"653", "400"}, {"104", "400"}};
    for (const auto& c : semMarca) {
        const Saida s = rodar({"remessa", "--bank", c.banco, "--layout", c.layout, "--teste", caminho("t.json"),
                               caminho("teste.rem")});
        EXPECT_EQ(s.status, 2) << c.banco;
        EXPECT_TRUE(s.erro.contains(QStringLiteral("tarok-host cnab: --teste: bank %1's CNAB %2 file has no test mark "
                                                   "(only bank 104's CNAB 240 marks one, with --layout 240)\n")
                                        .arg(QLatin1String(c.banco), QLatin1String(c.layout))))
            << s.erro.toStdString();
        EXPECT_FALSE(QFile::exists(caminho("teste.rem"))) << c.banco;
    }
    for (const bool teste : {true, false}) {
        QStringList args{"remessa", "--bank", "104", "--layout", "240", caminho("t.json"), caminho("104.rem")};
        if (teste)
            args.insert(1, QStringLiteral("--teste"));
        ASSERT_EQ(rodar(args).status, 0) << teste;
        QFile f(caminho("104.rem"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(211).mid(191), teste ? QByteArray("REMESSA-TESTE       ") : QByteArray(20, ' ')) << teste;
    }
}

TEST_F(CmdCnab, ReturnPrintsOneLineASlip)
{
    const auto linha = registro400;
    QFile f(caminho("r.ret"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linha({{1, "02RETORNO01COBRANCA"}, {77, "341"}, {95, "150326"}, {109, "00001"}, {395, "000001"}}));
    f.write(linha({{1, "1"}, {38, "PED-1"}, {63, "12345678"}, {109, "06"}, {153, "0000000150075"}, {296, "200326"},
                   {395, "000002"}}));
    f.write(linha({{1, "1"}, {38, "PED-2"}, {63, "12345679"}, {109, "03"}, {153, "0000000000100"}, {395, "000003"}}));
    f.write(linha({{1, "9"}, {395, "000004"}}));
    f.close();
    const Saida s = rodar({"retorno", caminho("r.ret")});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.texto, QStringLiteral("toRetornoLiquidado\t12345678\tPED-1\t1500.75\t-\t2026-03-20\t-\n"
                                      "toRetornoRegistroRecusado\t12345679\tPED-2\t1.00\t-\t-\t-\n"));
    EXPECT_EQ(rodar({"retorno", caminho("nao-existe.ret")}).status, 1);
}

// --bank N writes bank N's remittance and leaves each slip its own bank: a slip of another
// bank is refused, and no file is written.
TEST_F(CmdCnab, RemittanceKeepsEachSlipsBank)
{
    QFile f(caminho("outro.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"([{"NossoNumero": "12345678", "SeuNumero": "PED-1", "Carteira": "109", "ValorDocumento": "10",
      "DataVencimento": "2026-03-20", "DataDocumento": "2026-02-18", "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341"},
      "CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "7"}}}])");
    f.close();
    QProcess p;
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"),
            {QStringLiteral("cnab"), QStringLiteral("remessa"), QStringLiteral("--bank"), QStringLiteral("104"),
             caminho("outro.json"), caminho("r.rem")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Titulo não pertence ao banco 104")));
    EXPECT_FALSE(QFile::exists(caminho("r.rem")));
    EXPECT_EQ(rodar({"remessa", "--bank", "341", caminho("outro.json"), caminho("r.rem")}).status, 0);
}

// A return file that is refused says why: the reader's own message where it has one, and
// otherwise what kept it from being read.
TEST_F(CmdCnab, ARefusedReturnSaysWhy)
{
    const QByteArray header341 = registro400({{1, "02RETORNO01COBRANCA"}, {77, "341"}, {95, "150326"}});
    const QByteArray detalhe = registro400({{1, "1"}, {38, "PED-1"}, {63, "12345678"}, {109, "06"}});
    QByteArray aleatorio;
    for (int i = 0; i < 200; ++i) { // bytes of every kind but line ends
        const char b = char(i * 73 + 41);
        aleatorio += b == '\n' || b == '\r' ? 'x' : b;
    }
    QByteArray cnab240Do341(240, ' '); // a CNAB 240 return header of bank 341
    cnab240Do341.replace(0, 8, "34100000").replace(142, 1, "2");
    cnab240Do341 += "\r\n";
    QByteArray como237 = header341;
    como237.replace(76, 3, "237");
    const auto curto = [](const char* linhas) {
        return QStringLiteral("o arquivo %1 não foi lido: o arquivo tem ") + QLatin1String(linhas)
            + QStringLiteral(", e um retorno tem ao menos três: cabeçalho, títulos e trailer");
    };
    const struct {
        const char* nome;
        QByteArray bytes;
        QString mensagem; // after "tarok-host cnab: ", %1 the file's name
    } casos[] = {
        {"237.ret", como237 + detalhe + registro400({{1, "9"}}),
         QStringLiteral("o arquivo %1 não foi lido: o banco 237 não lê arquivos retorno")},
        {"vazio.ret", {}, QStringLiteral("o arquivo %1 não foi lido: o arquivo está vazio")},
        {"341-240.ret", cnab240Do341 + cnab240Do341 + cnab240Do341,
         QStringLiteral("%1 não é um arquivo de retorno de cobrança: o banco 341 lê arquivos retorno CNAB400, e este "
                        "tem layout CNAB240: o header de arquivo na linha 1 tem 240 caracteres")},
        {"brancas.ret", "\r\n\r\n", curto("2 linhas")},
        {"aleatorio.ret", aleatorio, curto("1 linha")},
        {"sem-header.ret", detalhe + detalhe, curto("2 linhas")},
        {"muitas-brancas.ret", "\n\n\n\n\n",
         QStringLiteral("%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: nenhuma linha do "
                        "arquivo traz um registro, todas estão em branco")},
    };
    for (const auto& c : casos)
        esperaRetornoRecusado(c.nome, c.bytes, c.mensagem.arg(caminho(c.nome)));

    // Not a regular file: a folder, a device, a FIFO (which must not hold the command up).
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("pasta.ret")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("fifo.ret")).constData(), 0600), 0);
    const struct {
        QString nome;
        QString mensagem;
    } especiais[] = {
        {caminho("pasta.ret"), QStringLiteral("não foi lido: não é um arquivo comum, é uma pasta")},
        {QStringLiteral("/dev/zero"), QStringLiteral("não foi lido: não é um arquivo comum, é um dispositivo")},
        {caminho("fifo.ret"), QStringLiteral("não foi lido: não é um arquivo comum, é um FIFO")},
        {caminho("nao-existe.ret"), QStringLiteral("não foi localizado")},
    };
    for (const auto& e : especiais) {
        const Saida s = rodar({"retorno", e.nome});
        EXPECT_EQ(s.status, 1) << e.nome.toStdString();
        EXPECT_EQ(s.ultimoErro(), QStringLiteral("tarok-host cnab: O arquivo %1 %2").arg(e.nome, e.mensagem).toStdString());
    }
}

// The payer's document of a CNAB 240 return is held in 15 positions, the beneficiary's in 14:
// the report prints a CNPJ's 14 digits, and a CPF in the fourteen data positions of its mask,
// leading zeros and all.
// A return that lost a record says which, where it was read without a word and the payment
// never reached the company: exit status 1, and no slip printed.
TEST_F(CmdCnab, AReturnThatLostARecordIsRefused)
{
    const auto registro240 = [](std::initializer_list<std::pair<int, const char*>> campos) {
        QByteArray s(240, ' ');
        for (const auto& [p, t] : campos)
            s.replace(p - 1, qstrlen(t), t);
        return s + "\r\n";
    };
    const QByteArray header341 = registro400({{1, "02RETORNO01COBRANCA"}, {77, "341"}, {95, "150326"}, {395, "000001"}});
    const auto detalhe341 = [](const char* nosso, const char* numero) {
        return registro400({{1, "1"}, {38, "PED"}, {63, nosso}, {109, "06"}, {153, "0000000001000"}, {395, numero}});
    };
    const QByteArray header240 = registro240({{1, "10400000"}, {18, "2"}, {19, "11222333000181"}, {73, "FRIGORIFICO"},
                                              {143, "2"}})
        + registro240({{1, "10400011"}, {9, "T01"}, {184, "00000042"}, {192, "15032026"}});
    const auto par240 = [&](const char* nosso, const char* t, const char* u) {
        return registro240({{1, "10400013"}, {9, t}, {14, "T"}, {16, "06"}, {47, nosso}, {82, "000000000001000"}})
            + registro240({{1, "10400013"}, {9, u}, {14, "U"}});
    };
    const struct {
        const char* nome;
        QByteArray bytes;
        const char* mensagem; // after "tarok-host cnab: O arquivo de retorno FILE "
    } casos[] = {
        {"meio.ret", header341 + detalhe341("00000001", "000002") + detalhe341("00000003", "000004")
                         + registro400({{1, "9"}, {395, "000005"}}),
         "está incompleto: falta o registro 3 (a linha 3 traz o registro 4)"},
        {"antes-do-trailer.ret", header341 + detalhe341("00000001", "000002") + registro400({{1, "9"}, {395, "000004"}}),
         "está incompleto: falta o registro 3 (a linha 3 traz o registro 4)"},
        {"lote.ret", header240 + par240("0000000001", "00001", "00002") + registro240({{1, "10400015"}, {18, "000006"}})
                         + registro240({{1, "10499999"}, {18, "000001"}, {24, "000008"}}),
         "está incompleto: o trailer de lote da linha 5 conta 6 registros no lote 1, e foram lidos 4"},
        {"arquivo.ret", header240 + par240("0000000001", "00001", "00002") + registro240({{1, "10400015"}, {18, "000004"}})
                            + registro240({{1, "10499999"}, {18, "000001"}, {24, "000008"}}),
         "está incompleto: o trailer de arquivo da linha 6 conta 8 registros no arquivo, e foram lidos 6"},
    };
    for (const auto& c : casos)
        esperaRetornoRecusado(c.nome, c.bytes,
                              QStringLiteral("O arquivo de retorno %1 ").arg(caminho(c.nome)) + QString::fromUtf8(c.mensagem));
    // The same files whole are read.
    const QByteArray inteiro240 = header240 + par240("0000000001", "00001", "00002") + par240("0000000002", "00003", "00004")
        + registro240({{1, "10400015"}, {18, "000006"}}) + registro240({{1, "10499999"}, {18, "000001"}, {24, "000008"}});
    const QByteArray inteiro400 = header341 + detalhe341("00000001", "000002") + detalhe341("00000002", "000003")
        + registro400({{1, "9"}, {395, "000004"}});
    for (const QByteArray& bytes : {inteiro240, inteiro400}) {
        QFile f(caminho("inteiro.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const Saida s = rodar({"retorno", caminho("inteiro.ret")});
        EXPECT_EQ(s.status, 0) << s.erro.toStdString();
        EXPECT_EQ(s.texto.count(QLatin1Char('\n')), 2) << s.texto.toStdString();
    }
}

// A remittance the bank could not register as meant is refused, naming the slip and the key,
// before anything is written; an older OUT stays as it was.
TEST_F(CmdCnab, RemittanceRefusesWhatTheBankCannotRegister)
{
    const auto titulo = [](const char* nosso, const char* data, const char* digito) {
        return QStringLiteral(R"({"NossoNumero": "%1", "Carteira": "14", "ValorDocumento": "10", "DataVencimento": "2026-03-20",
          %2 "Cedente": {"ContaBancaria": {"CodigoAgencia": "1234", "NumeroConta": "56789"%3}}})")
            .arg(QLatin1String(nosso),
                 data ? QStringLiteral(R"("DataDocumento": "%1",)").arg(QLatin1String(data)) : QString(),
                 digito ? QStringLiteral(R"(, "DigitoConta": "%1")").arg(QLatin1String(digito)) : QString());
    };
    const QString bom = titulo("12345678", "2026-02-18", "7");
    const struct {
        const char* banco;
        const char* layout;
        QString json;
        const char* mensagem; // after "tarok-host cnab: "
    } casos[] = {
        {"341", "400", QStringLiteral("[%1, %2, %3]").arg(bom, titulo("12345679", "2026-02-18", "7"), titulo("012345678", "2026-02-19", "7")),
         "O título 3 da remessa, de nosso número \"012345678\", repete o nosso número do título 1, \"12345678\", no mesmo "
         "banco (341) e beneficiário (agência 1234, conta 56789): o banco registraria um só deles, ou nenhum"},
        {"104", "240", QStringLiteral("[%1, %2]").arg(bom, bom),
         "O título 2 da remessa, de nosso número \"12345678\", repete o nosso número do título 1, \"12345678\", no mesmo "
         "banco (104) e beneficiário (agência 1234, conta 56789): o banco registraria um só deles, ou nenhum"},
        {"653", "400", QStringLiteral("[%1, %2]").arg(bom, titulo("12345679", nullptr, "7")),
         "O campo DataDocumento do título de nosso número \"12345679\" está vazio: a remessa leva a data de emissão do "
         "título, que iria como zeros"},
        {"104", "400", QStringLiteral("[%1]").arg(titulo("12345678", nullptr, "7")),
         "O campo DataDocumento do título de nosso número \"12345678\" está vazio: a remessa leva a data de emissão do "
         "título, que iria como zeros"},
        {"341", "400", QStringLiteral("[%1, %2]").arg(bom, titulo("12345679", "2026-02-18", nullptr)),
         "O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"12345679\" está vazio: o banco 341 confere "
         "o dígito da conta, que iria em branco na posição 38 do header e 29 do registro de detalhe"},
        // Its bar code carries 7 for agency 1234 and account 56789; a remittance carrying 0 would
        // tell the bank of an account it does not have.
        {"341", "400", QStringLiteral("[%1, %2]").arg(bom, titulo("12345679", "2026-02-18", "0")),
         "O campo Cedente.ContaBancaria.DigitoConta do título de nosso número \"12345679\" traz o dígito 0, e o banco 341 "
         "dá o dígito 7 à agência 1234 e conta 56789 (módulo 10): o banco não acharia a conta"},
    };
    const QString saida = caminho("r.rem");
    for (const auto& c : casos) {
        {
            QFile f(caminho("recusa.json"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.json.toUtf8());
            QFile antiga(saida);
            ASSERT_TRUE(antiga.open(QIODevice::WriteOnly | QIODevice::Truncate));
            antiga.write("a remessa de ontem");
        }
        const Saida s = rodar({"remessa", "--bank", c.banco, "--layout", c.layout, caminho("recusa.json"), saida});
        EXPECT_EQ(s.status, 1) << c.mensagem;
        EXPECT_EQ(s.ultimoErro(), "tarok-host cnab: " + std::string(c.mensagem));
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("a remessa de ontem")) << c.mensagem;
    }
    // Bank 653 and bank 104 take a slip without the account digit.
    QFile f(caminho("sem-digito.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[%1]").arg(titulo("12345678", "2026-02-18", nullptr)).toUtf8());
    f.close();
    for (const char* banco : {"653", "104"})
        EXPECT_EQ(rodar({"remessa", "--bank", banco, caminho("sem-digito.json"), caminho("s.rem")}).status, 0) << banco;
}

TEST_F(CmdCnab, ReturnReportPrintsThePayersDocumentOfItsKind)
{
    const auto registro240 = [](std::initializer_list<std::pair<int, const char*>> campos) {
        QByteArray s(240, ' ');
        for (const auto& [p, t] : campos)
            s.replace(p - 1, qstrlen(t), t);
        return s + "\r\n";
    };
    const struct {
        const char* tipoCedente;
        const char* cedente;
        const char* tipoSacado;
        const char* sacado;
        const char* linhaCedente;
        const char* linhaSacado;
    } casos[] = {
        {"2", "12345678000195", "2", "011222333000181", " Nome / CNPJ     : FRIGORIFICO / 12.345.678/0001-95",
         " Nome / CNPJ     : JOSE / 11.222.333/0001-81"},
        {"1", "00012345678909", "1", "000012345678909", " Nome / CPF      : FRIGORIFICO / 000.123.456.789-09",
         " Nome / CPF      : JOSE / 000.123.456.789-09"},
        // Left-aligned, as alphanumeric fields often are: the number without its blanks, in its
        // mask from the right.
        {"2", "12345678000195", "2", "12ABC34501DE35 ", " Nome / CNPJ     : FRIGORIFICO / 12.345.678/0001-95",
         " Nome / CNPJ     : JOSE / 12.ABC.345/01DE-35"},
        {"2", "12345678000195", "2", "11222333000181 ", " Nome / CNPJ     : FRIGORIFICO / 12.345.678/0001-95",
         " Nome / CNPJ     : JOSE / 11.222.333/0001-81"},
        {"2", "12345678000195", "1", "52998224725    ", " Nome / CNPJ     : FRIGORIFICO / 12.345.678/0001-95",
         " Nome / CPF      : JOSE /    .529.982.247-25"},
        // No CNPJ (a wrong check digit): as the file holds it.
        {"2", "12345678000195", "2", "11222333000180 ", " Nome / CNPJ     : FRIGORIFICO / 12.345.678/0001-95",
         " Nome / CNPJ     : JOSE / 11222333000180 "},
    };
    for (const auto& c : casos) {
        QFile f(caminho("104.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(registro240({{1, "10400000"}, {18, c.tipoCedente}, {19, c.cedente}, {73, "FRIGORIFICO"}, {143, "2"}}));
        f.write(registro240({{1, "10400011"}, {9, "T01"}, {184, "00000042"}, {192, "15032026"}}));
        f.write(registro240({{1, "1040001300001T "}, {16, "06"}, {47, "0000001234"}, {133, c.tipoSacado},
                             {134, c.sacado}, {149, "JOSE"}}));
        f.write(registro240({{1, "1040001300002U "}}));
        f.write(registro240({{1, "10400015"}, {18, "000004"}}));
        f.write(registro240({{1, "10499999"}, {18, "000001"}, {24, "000006"}}));
        f.close();
        const Saida s = rodar({"retorno", caminho("104.ret"), "--relatorio"});
        EXPECT_EQ(s.status, 0);
        const QStringList linhas = s.texto.split(QLatin1Char('\n'));
        EXPECT_TRUE(linhas.contains(QLatin1String(c.linhaSacado))) << s.texto.toStdString();
        EXPECT_TRUE(linhas.contains(QLatin1String(c.linhaCedente))) << s.texto.toStdString();
    }
}

// A Caixa CNAB 240 return laid out field by field as the bank's public layout gives it (file
// header, lot header, segments T and U of two slips, lot and file trailers).
QList<QByteArray> retornoCaixa()
{
    const auto segmentoT = [&](const char* numero, const char* nosso, const char* documento, const char* valor,
                               const char* sacado, const char* tarifa) {
        return registro240({{1, "10400013"}, {9, numero}, {14, "T"}, {16, "06"}, {18, "01234"}, {23, "5"},
                            {24, "123456"}, {30, "0000000000"}, {40, "14"}, {42, nosso}, {58, "1"}, {59, documento},
                            {74, "20032026"}, {82, valor}, {97, "104"}, {100, "01234"}, {105, "5"}, {106, documento},
                            {131, "09"}, {133, "1"}, {134, sacado}, {149, "JOSE DA SILVA"}, {199, tarifa},
                            {214, "020101"}});
    };
    const auto segmentoU = [&](const char* numero, const char* pago, const char* liquido) {
        return registro240({{1, "10400013"}, {9, numero}, {14, "U"}, {16, "06"}, {18, "000000000000000"},
                            {33, "000000000000000"}, {48, "000000000000000"}, {63, "000000000000000"}, {78, pago},
                            {93, liquido}, {108, "000000000000000"}, {123, "000000000000000"}, {138, "17032026"},
                            {146, "18032026"}, {154, "18032026"}});
    };
    return {
        registro240({{1, "10400000"}, {18, "2"}, {19, "11222333000181"}, {33, "00000000000000000000"}, {53, "01234"},
                     {58, "5"}, {59, "123456"}, {65, "0000000"}, {72, "0"}, {73, "FRIGORIFICO SAO JOAO LTDA"},
                     {103, "CAIXA ECONOMICA FEDERAL"}, {143, "2"}, {144, "17032026"}, {152, "083015"},
                     {158, "000042"}, {164, "050"}, {167, "00000"}, {192, "RETORNO-PRODUCAO"}}),
        registro240({{1, "10400011"}, {9, "T"}, {10, "01"}, {12, "00"}, {14, "060"}, {18, "2"}, {19, "011222333000181"},
                     {34, "123456"}, {40, "00000000000000"}, {54, "01234"}, {59, "5"}, {60, "123456"}, {66, "0000000"},
                     {73, "0"}, {74, "FRIGORIFICO SAO JOAO LTDA"}, {184, "00000042"}, {192, "17032026"},
                     {200, "18032026"}}),
        segmentoT("00001", "000000000001234", "NF1001", "000000000008000", "000052998224725", "000000000000125"),
        segmentoU("00002", "000000000008000", "000000000007875"),
        segmentoT("00003", "000000000001235", "NF1002", "000000000012000", "000012345678909", "000000000000125"),
        segmentoU("00004", "000000000012000", "000000000011875"),
        registro240({{1, "10400015"}, {18, "000006"}, {24, "000002"}, {30, "00000000000020000"}}),
        registro240({{1, "10499999"}, {18, "000001"}, {24, "000008"}}),
    };
}

QByteArray arquivoDe(const QList<QByteArray>& linhas) { return linhas.join("\r\n") + "\r\n"; }

// A record that lost characters, or holds a control character in place of one, is refused,
// naming the line and the position, where it was read shifted with exit status 0: a tab in
// place of segment T's blanks at 121-124 (as an editor leaves it) read the bank's fee of 1,25
// as 1.250,20. The record read whole, or after blank lines, gives the file's amounts.
TEST_F(CmdCnab, ADamagedRecordIsRefusedNeverReadShifted)
{
    const QList<QByteArray> caixa = retornoCaixa();
    const auto relatorio = [&](const char* nome, const QByteArray& bytes) {
        QFile f(caminho(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        return rodar({"retorno", caminho(nome), "--relatorio"});
    };
    const Saida inteiro = relatorio("caixa.ret", arquivoDe(caixa));
    ASSERT_EQ(inteiro.status, 0) << inteiro.erro.toStdString();
    const QStringList linhas = inteiro.texto.split(QLatin1Char('\n'));
    for (const char* esperada : {"Despesa cobrança : 1,25", "Valor do crédito : 78,75", "Valor documento  : 80,00",
                                 "Motivo rejeição  : 020101    ", " Nome / CPF      : JOSE DA SILVA / 000.529.982.247-25"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(esperada))) << esperada << "\n" << inteiro.texto.toStdString();
    // Blank lines before the file header change nothing.
    EXPECT_EQ(relatorio("caixa.ret", "\r\n" + QByteArray(240, ' ') + "\r\n" + arquivoDe(caixa)).texto.toStdString(),
              inteiro.texto.toStdString());

    const auto controle = [](int linha, const char* codigo, int posicao) {
        return QStringLiteral("Linha %1: o caractere de controle \\u%2 na posição %3 não é de um registro CNAB, que não "
                              "tem nenhum: os campos depois dele seriam lidos deslocados")
            .arg(linha).arg(QLatin1String(codigo)).arg(posicao);
    };
    QList<QByteArray> tab = caixa;
    tab[2] = tab[2].left(120) + '\t' + tab[2].mid(124);
    esperaRetornoRecusado("tab.ret", arquivoDe(tab), controle(3, "0009", 121));
    QList<QByteArray> portal = tab;
    for (QByteArray& l : portal)
        while (l.endsWith(' '))
            l.chop(1);
    esperaRetornoRecusado("tab-portal.ret", arquivoDe(portal), controle(3, "0009", 121));
    QList<QByteArray> byte = caixa;
    byte[3][99] = '\x01';
    esperaRetornoRecusado("byte.ret", arquivoDe(byte), controle(4, "0001", 100));
    QList<QByteArray> perdidos = caixa;
    perdidos[2] = perdidos[2].left(120) + perdidos[2].mid(124);
    esperaRetornoRecusado("perdidos.ret", arquivoDe(perdidos),
                          QStringLiteral("Linha 3: o registro tem 236 caracteres e não 240, e termina em branco: não "
                                         "perdeu só os brancos do fim, e os campos seriam lidos deslocados"));
    // CNAB 400: a tab in place of a detail's blanks, and a control byte in place of a character.
    const QByteArray header341 = registro400({{1, "02RETORNO01COBRANCA"}, {77, "341"}, {95, "150326"}, {395, "000001"}});
    const QByteArray detalhe = registro400({{1, "1"}, {38, "PED-1"}, {63, "12345678"}, {109, "06"},
                                            {153, "0000000008000"}, {395, "000002"}});
    const QByteArray trailer = registro400({{1, "9"}, {395, "000003"}});
    esperaRetornoRecusado("tab400.ret", header341 + detalhe.left(299) + '\t' + detalhe.mid(307) + trailer,
                          controle(2, "0009", 300));
    QByteArray byte400 = detalhe;
    byte400[159] = '\x02';
    esperaRetornoRecusado("byte400.ret", header341 + byte400 + trailer, controle(2, "0002", 160));
    const Saida lido400 = relatorio("brancas400.ret", "\r\n" + header341 + detalhe + trailer);
    EXPECT_EQ(lido400.status, 0) << lido400.erro.toStdString();
    EXPECT_TRUE(lido400.texto.split(QLatin1Char('\n')).contains(QStringLiteral("Valor documento  : 80,00")))
        << lido400.texto.toStdString();
}

// A Ctrl-Z and a line end after a return's trailer, as some transfers leave it, read as the
// file's end mark: the report is the whole file's. A record after the Ctrl-Z is refused naming
// the Ctrl-Z and its line, which looks blank in an editor.
TEST_F(CmdCnab, ACtrlZAfterTheTrailerIsTheFileEnd)
{
    const QByteArray inteiro = arquivoDe(retornoCaixa());
    const auto ler = [&](const QByteArray& bytes) {
        QFile f(caminho("ctrlz.ret"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        return rodar({"retorno", caminho("ctrlz.ret")});
    };
    const Saida esperado = ler(inteiro);
    ASSERT_EQ(esperado.status, 0) << esperado.erro.toStdString();
    for (const char* depois : {"\x1a\r\n", "\x1a\n", "\x1a  \r\n\r\n"}) {
        const Saida s = ler(inteiro + depois);
        EXPECT_EQ(s.status, 0) << s.erro.toStdString();
        EXPECT_EQ(s.texto.toStdString(), esperado.texto.toStdString());
    }
    esperaRetornoRecusado("ctrlz-registro.ret", inteiro + "\x1a\r\n" + retornoCaixa()[2] + "\r\n",
                          QStringLiteral("Linha 9: o Ctrl-Z (0x1A) na posição 1 marca o fim do arquivo, e depois dele "
                                         "só pode haver linhas em branco"));
    esperaRetornoRecusado("ctrlz-antes.ret", "\x1a\r\n" + inteiro,
                          QStringLiteral("Linha 1: o Ctrl-Z (0x1A) na posição 1 marca o fim do arquivo, e depois dele "
                                         "só pode haver linhas em branco"));
}

TEST_F(CmdCnab, ReturnReport)
{
    const Saida s = rodar({"retorno", TAROK_SOURCE_DIR "/host/demo.d/retorno341.ret", "--relatorio"});
    EXPECT_EQ(s.status, 0);
    const QStringList linhas = s.texto.split(QLatin1Char('\n'));
    ASSERT_GT(linhas.size(), 12);
    EXPECT_EQ(linhas[0], QString(80, QLatin1Char('=')));
    EXPECT_EQ(linhas[3], QStringLiteral("Número do arquivo: 42"));
    EXPECT_EQ(linhas[5], QStringLiteral("Layout do arquivo: CNAB400"));
    EXPECT_EQ(linhas[10], QStringLiteral("Tipo ocorrência  : O título foi liquidado"));
}

// A CNAB 240 return as a portal leaves it (lines without their trailing blanks, CR CR LF, a
// Ctrl-Z in place of the last line end) prints the slips the whole file does; an 11-digit
// nosso número behind 47-56 is refused rather than printed cut.
TEST_F(CmdCnab, AReturnAsTransfersLeaveItPrintsTheSameSlips)
{
    const QList<QByteArray> inteiro{
        registro240({{1, "10400000"}, {18, "2"}, {19, "11222333000181"}, {73, "FRIGORIFICO"}, {143, "2"}}),
        registro240({{1, "10400011"}, {9, "T01"}, {184, "00000042"}, {192, "15032026"}}),
        registro240({{1, "10400013"}, {9, "00001"}, {14, "T"}, {16, "06"}, {47, "0000000001"}, {59, "PED-1"},
                     {82, "000000000001000"}}),
        registro240({{1, "10400013"}, {9, "00002"}, {14, "U"}, {146, "17032026"}}),
        registro240({{1, "10400015"}, {18, "000004"}}),
        registro240({{1, "10499999"}, {18, "000001"}, {24, "000006"}}),
    };
    QByteArray bytes = inteiro.join("\r\n") + "\r\n", cortado;
    for (QByteArray l : inteiro) {
        while (l.endsWith(' '))
            l.chop(1);
        cortado += l + "\r\r\n";
    }
    cortado = cortado.chopped(3) + "\x1a";
    QString esperado;
    for (const QByteArray& b : {bytes, cortado}) {
        QFile f(caminho("portal.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        const Saida s = rodar({"retorno", caminho("portal.ret")});
        EXPECT_EQ(s.status, 0) << s.erro.toStdString();
        if (esperado.isNull())
            esperado = s.texto;
        EXPECT_EQ(s.texto, esperado);
    }
    EXPECT_EQ(esperado, QStringLiteral("toRetornoLiquidado\t0000000001\tPED-1\t10.00\t-\t2026-03-17\t-\n"));
    QByteArray largo = bytes;
    largo.replace(2 * 242 + 41, 15, "000098765432101");
    esperaRetornoRecusado("largo.ret", largo,
                          QStringLiteral("Linha 3: o nosso número 98765432101 do segmento T (posições 42 a 56) tem mais de "
                                         "10 dígitos, e o retorno lê só as posições 47 a 56: seria lido cortado, como "
                                         "8765432101"));
}

} // namespace
