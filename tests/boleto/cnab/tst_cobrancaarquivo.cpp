/*
 * Checks remittance and return files on disk, down to their bytes and the exact messages of their
 * refusals. Return files are put together line by line with texts at given positions, written with
 * CR LF and read back through LerRetorno. A file that cannot be used ends either in an error with
 * a message or in the plain answer false, and the tests keep the two apart. The round trips join
 * both directions: the bank's answer is cut out of the remittance just written, so a field
 * misplaced on either side shows up as a wrong slip.
 */
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CobrancaArquivo.h"
#include "tests/boleto/cnab/CnabTeste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace tarok::boleto;
using namespace tarok::boleto::teste;

namespace {

// Google Test makes a new object for each test, so the folder starts empty and file names may
// repeat between tests.
class CobrancaArquivo : public ::testing::Test {
protected:
    QString caminho(const char* nome) const { return m_dir.filePath(QString::fromLatin1(nome)); }
    // Ends the last line with CR LF too, so n lines give n line ends. Latin-1 keeps one byte per
    // character, which the fixed positions rely on. A failed ASSERT_TRUE leaves only this
    // function; the calling test goes on.
    void gravar(const QString& nome, const QStringList& linhas) const
    {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // A file that cannot be opened reads as empty, so a remittance that was not written fails the
    // caller's comparison and not here.
    static QByteArray conteudo(const QString& nome)
    {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(CobrancaArquivo, RemittanceWrittenWithCrLfAfterEveryRecord)
{
    auto t = tituloCompleto(QStringLiteral("341"));
    auto c = cobrancaCom(*t, 2);
    c->NomeArquivo = caminho("rem.txt");
    ASSERT_TRUE(c->GerarRemessa());
    const QByteArray bytes = conteudo(c->NomeArquivo);
    // Header, two slips and trailer make 4 records of 400 characters plus CR LF, 1608 bytes;
    // record i starts at i * 402 and its line end at 400 bytes from there.
    ASSERT_EQ(bytes.size(), 4 * 402);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytes.mid(i * 402 + 400, 2), QByteArray("\r\n")) << i;
    EXPECT_TRUE(bytes.startsWith("01REMESSA01COBRANCA"));
    EXPECT_EQ(bytes.mid(3 * 402, 1), QByteArray("9"));
}

TEST_F(CobrancaArquivo, MovementTypeOfARemittance)
{
    // A type that is not of a remittance becomes tmRemessa, even the test type of a return, while
    // tmRemessaTeste is kept.
    const struct {
        TTipoMovimento antes;
        TTipoMovimento depois;
    } casos[] = {{tmRetorno, tmRemessa}, {tmOutro, tmRemessa}, {tmRetornoTeste, tmRemessa},
                 {tmRemessa, tmRemessa}, {tmRemessaTeste, tmRemessaTeste}};
    for (const auto& caso : casos) {
        auto t = tituloCompleto(QStringLiteral("104"));
        auto c = cobrancaCom(*t);
        c->LayoutArquivo = laCNAB240;
        c->TipoMovimento = caso.antes;
        c->NomeArquivo = caminho("mov.txt");
        ASSERT_TRUE(c->GerarRemessa());
        EXPECT_EQ(c->TipoMovimento, caso.depois);
        // Bytes 191 to 203 are positions 192 to 204 of the file header, the first record; the text
        // is there only for a test remittance.
        const bool teste = conteudo(c->NomeArquivo).mid(191, 13) == "REMESSA-TESTE";
        EXPECT_EQ(teste, caso.depois == tmRemessaTeste);
    }
}

TEST_F(CobrancaArquivo, RemittanceRefusalsWriteNoFile)
{
    // A refusal is either an error with its message or the answer false. Bank 237 and the layout
    // laOutro for bank 104 give false; the pair 341 and 653 fails because the second slip is of
    // another bank than the first.
    const struct {
        const char* banco;      // of the first slip
        const char* segundo;    // bank of a second slip, or nullptr
        TLayoutArquivo layout;
        const char* mensagem;   // nullptr: the bank answers false
    } casos[] = {
        {"999", nullptr, laCNAB400, "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
        {"1", nullptr, laCNAB400, "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
        {"237", nullptr, laCNAB400, nullptr},
        {"104", nullptr, laOutro, nullptr},
        {"341", "653", laCNAB400, "Titulo não pertence ao banco 341 - Banco Itaú S.A. (Nosso Número: 12345678)"},
    };
    for (const auto& caso : casos) {
        auto t = tituloCompleto(QString::fromLatin1(caso.banco));
        auto c = cobrancaCom(*t);
        if (caso.segundo)
            c->Titulos().Add(*tituloCompleto(QString::fromLatin1(caso.segundo)));
        c->LayoutArquivo = caso.layout;
        c->NomeArquivo = caminho("recusada.txt");
        if (caso.mensagem)
            EXPECT_EQ(mensagemDe([&] { c->GerarRemessa(); }), QString::fromUtf8(caso.mensagem));
        else
            EXPECT_FALSE(c->GerarRemessa()) << caso.banco;
        // The path is the same in all the cases of the table, so a file left by one would also
        // fail those after it.
        EXPECT_FALSE(QFile::exists(c->NomeArquivo)) << caso.banco;
    }

    TCobranca vazia;
    vazia.NomeArquivo = caminho("vazia.txt");
    vazia.TipoMovimento = tmRetorno;
    EXPECT_EQ(mensagemDe([&] { vazia.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    EXPECT_EQ(vazia.TipoMovimento, tmRetorno); // refused before anything
    EXPECT_FALSE(QFile::exists(vazia.NomeArquivo));
}

TEST_F(CobrancaArquivo, ReturnRefusals)
{
    // Header of a file for bank 104 with 1 at position 143, the mark of a remittance, where a
    // return has 2.
    const QString h240 = Linha(240).em(1, "1040000").em(8, "0").em(143, "1");
    const QString h400 = Linha(400).em(1, "02RETORNO01COBRANCA");
    const struct {
        const char* nome;
        QStringList linhas;
        const char* mensagem; // after the file's name where it begins with a blank
        TLayoutArquivo layout;
    } casos[] = {
        {"rem240.ret", {h240, h240, h240},
         " não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha 1 traz \"1\" na "
         "posição 143, e um retorno traz 2",
         laCNAB240},
        {"rem240-branca.ret", {QString(), h240, h240, h240},
         " não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha 2 traz \"1\" na "
         "posição 143, e um retorno traz 2",
         laCNAB240},
        {"rem400.ret", {Linha(400).em(1, "01REMESSA01COBRANCA"), h400, h400},
         " não é um arquivo de retorno de cobrança com layout CNAB400: o header de arquivo na linha 1 não começa com "
         "02RETORNO01COBRANCA",
         laCNAB400},
        {"outro.ret", {Linha(399).em(1, "02RETORNO01COBRANCA"), h400, h400},
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: o header de arquivo na linha 1 tem 399 "
         "caracteres, e um registro tem 240 ou 400",
         laOutro},
        {"longo.ret", {QString(), Linha(241).em(1, h240), h240, h240},
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: o header de arquivo na linha 2 tem 241 "
         "caracteres, e um registro tem 240 ou 400",
         laOutro},
        {"b999.ret", {Linha(400).em(1, h400).em(77, "999"), h400, h400},
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível", laCNAB400},
        {"b341.ret", {Linha(240).em(1, "3410000").em(8, "0").em(143, "2"), h240, h240},
         " não é um arquivo de retorno de cobrança: o banco 341 lê arquivos retorno CNAB400, e este tem layout CNAB240: "
         "o header de arquivo na linha 1 tem 240 caracteres",
         laCNAB240},
        {"b341-cortado.ret", {Linha(143).em(1, "3410000").em(8, "0").em(143, "2"), h240, h240},
         " não é um arquivo de retorno de cobrança: o banco 341 lê arquivos retorno CNAB400, e este tem layout CNAB240: "
         "o header de arquivo na linha 1 tem 143 caracteres",
         laCNAB240},
        {"lote-cortado.ret", {Linha(143).em(1, "1040001").em(8, "0").em(143, "2"), h240, h240},
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: o header de arquivo na linha 1 tem 143 "
         "caracteres, e um registro tem 240 ou 400",
         laOutro},
        {"remessa-cortada.ret", {Linha(143).em(1, "1040000").em(8, "0").em(143, "1"), h240, h240},
         " não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha 1 traz \"1\" na "
         "posição 143, e um retorno traz 2",
         laCNAB240},
        {"header-curto.ret", {Linha(142).em(1, "1040000").em(8, "0").em(142, "X"), h240, h240},
         " não é um arquivo de retorno de cobrança com layout CNAB240: o header de arquivo na linha 1 tem 142 caracteres, "
         "e não chega à posição 143, que traz 2 num retorno",
         laCNAB240},
        {"b001.ret", {Linha(400).em(1, h400).em(77, "001"), h400, h400},
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA", laCNAB400},
    };
    // A file whose first lines are no header is refused from them: the line past 64 KiB
    // that is longer than any record is never reached.
    QStringList curtas(20000, QStringLiteral("curta"));
    // The 20000 lines before this one take 7 bytes each with their line ends, 140000 in all, which
    // puts it well past the first 65536.
    curtas << QString(500, u'x');
    {
        TCobranca c;
        c.NomeArquivo = caminho("curtas.ret");
        gravar(c.NomeArquivo, curtas);
        EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }),
                  c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400: o "
                                                 "header de arquivo na linha 1 tem 5 caracteres, e um registro tem 240 ou 400"));
    }
    for (const auto& caso : casos) {
        TCobranca c;
        // Starts from a layout other than the expected one, so the check at the end of the loop
        // passes only if the reading set it.
        c.LayoutArquivo = laCNAB240 == caso.layout ? laCNAB400 : laCNAB240;
        c.TipoMovimento = tmRemessa;
        c.NomeArquivo = caminho(caso.nome);
        gravar(c.NomeArquivo, caso.linhas);
        const QString msg = QString::fromUtf8(caso.mensagem);
        EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), msg.startsWith(u' ') ? c.NomeArquivo + msg : msg);
        EXPECT_EQ(c.LayoutArquivo, caso.layout) << caso.nome;
    }

    TCobranca c;
    c.NomeArquivo = caminho("nao-existe.ret");
    // A slip already in the collection has to be gone after the call, even though the file does
    // not exist.
    c.Titulos().Add(TTitulo());
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), QStringLiteral("O arquivo %1 não foi localizado").arg(c.NomeArquivo));
    EXPECT_EQ(c.Titulos().Count(), 0);

    // What is there but is no regular file is refused as what it is, and a FIFO without a
    // writer does not hold the reading up.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("pasta.ret")));
    // An ordinary opening of a FIFO for reading waits until a writer appears, so this case would
    // hang if the reader opened it that way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho("fifo.ret")).constData(), 0600), 0);
    const struct {
        QString nome;
        const char* tipo;
    } especiais[] = {{caminho("pasta.ret"), "uma pasta"}, {caminho("fifo.ret"), "um FIFO"},
                     {QStringLiteral("/dev/zero"), "um dispositivo"}};
    for (const auto& e : especiais) {
        c.NomeArquivo = e.nome;
        EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }),
                  QStringLiteral("O arquivo %1 não foi lido: não é um arquivo comum, é %2").arg(e.nome, QString::fromUtf8(e.tipo)));
    }
}

TEST_F(CobrancaArquivo, ShortFilesAndBanksWithoutAReaderAnswerFalse)
{
    const QString h400 = Linha(400).em(1, "02RETORNO01COBRANCA").em(77, "341");
    const QString d400 = Linha(400).em(1, "1").em(109, "06");
    // None of these is an error: the method answers false, and the reason comes out only through
    // the free function cnab::LerRetorno. Two lines are too few even with a header and a slip, and
    // bank 237 fails with all three lines present.
    const struct {
        const char* caso;
        QStringList linhas;
        const char* motivo; // why it was not read
    } casos[] = {
        {"one line", {h400}, "o arquivo tem 1 linha, e um retorno tem ao menos três: cabeçalho, títulos e trailer"},
        {"two lines", {h400, d400}, "o arquivo tem 2 linhas, e um retorno tem ao menos três: cabeçalho, títulos e trailer"},
        {"bank 237 reads no returns", {Linha(400).em(1, h400).em(77, "237"), d400, d400},
         "o banco 237 não lê arquivos retorno"},
    };
    for (const auto& caso : casos) {
        TCobranca c;
        // Values that differ from those of a CNAB 400 return, so that the short files can be seen
        // to leave them alone.
        c.LayoutArquivo = laCNAB240;
        c.TipoMovimento = tmRemessaTeste;
        c.NomeArquivo = caminho("curto.ret");
        c.Titulos().Add(TTitulo());
        gravar(c.NomeArquivo, caso.linhas);
        EXPECT_FALSE(c.LerRetorno()) << caso.caso;
        EXPECT_EQ(c.Titulos().Count(), 0) << caso.caso;
        QString motivo;
        EXPECT_FALSE(cnab::LerRetorno(c, motivo)) << caso.caso;
        EXPECT_EQ(motivo, QString::fromUtf8(caso.motivo));
        // For bank 237 the test leaves the layout and the movement type unchecked, as its reason
        // already depends on the bank given in the header.
        if (caso.linhas.size() < 3) {
            EXPECT_EQ(c.LayoutArquivo, laCNAB240) << caso.caso;
            EXPECT_EQ(c.TipoMovimento, tmRemessaTeste) << caso.caso;
        }
    }
}

// What banks, portals and transfers leave of a return file: each variant reads the slips the
// whole file gives, as the collection report shows them.
QByteArray comFinal(const QByteArray& b, const char* fim) { return b + fim; }
// Each line of a file whose lines all end in CR LF, changed.
QByteArray linhasDe(const QByteArray& b, QByteArray (*mudar)(QByteArray linha, int i))
{
    QByteArray saida;
    int i = 0;
    // i is the line's index from 0, which lets a variant change the header alone. The search
    // relies on the last line ending in CR LF as well, so a variant without that end has to drop
    // it after the call.
    for (qsizetype de = 0; de < b.size(); ++i) {
        const qsizetype fim = b.indexOf("\r\n", de);
        saida += mudar(b.mid(de, fim - de), i) + "\r\n";
        de = fim + 2;
    }
    return saida;
}
QByteArray semBrancosNoFim(QByteArray linha)
{
    while (linha.endsWith(' '))
        linha.chop(1);
    return linha;
}

TEST_F(CobrancaArquivo, ReturnVariantsReadTheSameSlipsAsTheWholeFile)
{
    const auto nn400 = [](int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); };
    const auto numero = [](int n, int digitos) { return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0')); };
    // Where the two CNAB 400 layouts differ: the occurrence and the credit date.
    struct Layout400 {
        const char* banco;
        int ocorrencia;
        const char* codigo;
        int credito;
    };
    // Slip i has number 1000 + i, reference PED-i and amount 10000 + i, so no two are alike. They
    // take sequence numbers 2 to 4, between the header's 1 and the trailer's 5.
    const auto arquivo400 = [&](const Layout400& b) {
        QStringList l{numerado400(Linha(400).em(1, "02RETORNO01COBRANCA").em(47, "FRIGORIFICO SAO JOAO LTDA")
                                      .em(77, QString::fromLatin1(b.banco)).em(95, "150326").em(109, "00007"), 1)};
        for (int i = 1; i <= 3; ++i)
            l << numerado400(Linha(400).em(1, "1").em(2, "02").em(4, "12345678000195").em(18, "1234").em(24, "56789")
                                 .em(29, "0").em(38, QStringLiteral("PED-%1").arg(i)).em(63, nn400(1000 + i))
                                 .em(b.ocorrencia, QString::fromLatin1(b.codigo)).em(153, numero(10000 + i, 13))
                                 .em(b.credito, "200326").em(325, "JOSE ACAO DA SILVA"),
                             i + 1);
        return l << numerado400(QStringLiteral("9"), 5);
    };
    // Ten records: file header, batch header, a pair for each of three slips, batch trailer and
    // file trailer. The trailers agree with that: the file's counts all 10, and the batch's counts
    // 8, without the two records of the file.
    QStringList l240{Linha(240).em(1, "10400000").em(18, "2").em(19, "12345678000195").em(33, "0000000000123456")
                         .em(53, "01234").em(58, "5").em(59, "000000056789").em(71, "0")
                         .em(73, "FRIGORIFICO SAO JOAO LTDA").em(143, "2").em(144, "15032026"),
                     Linha(240).em(1, "10400011").em(9, "T01").em(184, "00000042").em(192, "15032026")};
    // The T and U records of a slip are numbered 2 * i - 1 and 2 * i within the batch, so the
    // second slip has 3 and 4. T carries the slip's number, due date and amount, and U the credit
    // date.
    for (int i = 1; i <= 3; ++i)
        l240 << Linha(240).em(1, "10400013").em(9, numero(2 * i - 1, 5)).em(14, "T ").em(16, "06")
                    .em(47, numero(1000 + i, 10)).em(59, QStringLiteral("PED-%1").arg(i)).em(74, "20032026")
                    .em(82, numero(10000 + i, 15)).em(133, "1").em(134, "000012345678909").em(149, "JOSE ACAO DA SILVA")
             << Linha(240).em(1, "10400013").em(9, numero(2 * i, 5)).em(14, "U ").em(18, numero(i, 15))
                    .em(146, "17032026");
    l240 << Linha(240).em(1, "10400015").em(18, "000008") << Linha(240).em(1, "10499999").em(18, "000001").em(24, "000010");

    const struct {
        const char* nome;
        QStringList linhas;
    } arquivos[] = {
        {"341 CNAB 400", arquivo400({"341", 109, "06", 296})},
        {"104 CNAB 400", arquivo400({"104", 80, "021", 294})},
        {"104 CNAB 240", l240},
    };
    const struct {
        const char* nome;
        bool so240; // CNAB 400 lines end with their sequence number and lose no blanks
        QByteArray (*de)(const QByteArray& inteiro);
    } variantes[] = {
        {"a Ctrl-Z after the last CR LF", false, [](const QByteArray& b) { return comFinal(b, "\x1a"); }},
        {"a Ctrl-Z in place of the last CR LF", false, [](const QByteArray& b) { return comFinal(b.chopped(2), "\x1a"); }},
        {"CR CR LF line ends", false, [](const QByteArray& b) { return QByteArray(b).replace("\r\n", "\r\r\n"); }},
        {"a blank line after the file header", false, [](const QByteArray& b) {
             return QByteArray(b).insert(b.indexOf("\r\n") + 2, "\r\n");
         }},
        {"blank lines after the file header and before the trailer, CR CR LF", false, [](const QByteArray& b) {
             QByteArray v = QByteArray(b).insert(b.indexOf("\r\n") + 2, "   \r\n\r\n");
             // The search begins at size - 3, just before the final CR LF, and so finds the end of
             // the line before the trailer; adding 2 gives the trailer's first byte. The line ends
             // are changed last, so that the inserted blank lines get CR CR LF too.
             return v.insert(v.lastIndexOf("\r\n", v.size() - 3) + 2, "\r\n").replace("\r\n", "\r\r\n");
         }},
        {"the last line without its line end", false, [](const QByteArray& b) { return b.chopped(2); }},
        {"blank lines before the file header", false, [](const QByteArray& b) { return "\r\n   \r\n" + b; }},
        {"a blank line before the file header, CR CR LF", false, [](const QByteArray& b) {
             return QByteArray("\r\n" + b).replace("\r\n", "\r\r\n");
         }},
        {"every line without its trailing blanks", true, [](const QByteArray& b) {
             return linhasDe(b, [](QByteArray l, int) { return semBrancosNoFim(l); });
         }},
        {"the header alone without its trailing blanks", true, [](const QByteArray& b) {
             return linhasDe(b, [](QByteArray l, int i) { return i == 0 ? semBrancosNoFim(l) : l; });
         }},
        {"lines without their trailing blanks, CR CR LF and a Ctrl-Z in place of the last line end", true,
         [](const QByteArray& b) {
             // The line ends are changed last, because linhasDe and chopped(2) both count on plain
             // CR LF.
             return comFinal(linhasDe(b, [](QByteArray l, int) { return semBrancosNoFim(l); }).chopped(2), "\x1a")
                 .replace("\r\n", "\r\r\n");
         }},
    };
    for (const auto& a : arquivos) {
        // The whole file has to give its three slips first; if it gave none, a variant that also
        // gave none would agree with it and prove nothing.
        TCobranca inteiro;
        inteiro.NomeArquivo = caminho("variante.ret");
        gravar(inteiro.NomeArquivo, a.linhas);
        ASSERT_TRUE(inteiro.LerRetorno()) << a.nome;
        ASSERT_EQ(inteiro.Titulos().Count(), 3) << a.nome;
        EXPECT_EQ(inteiro.Titulos().GetItem(2)->NossoNumero.trimmed().toInt(), 1003) << a.nome;
        const QStringList esperado = inteiro.GerarRelatorio();
        const QByteArray bytes = conteudo(inteiro.NomeArquivo);
        for (const auto& v : variantes) {
            if (v.so240 && a.linhas[0].size() != 240)
                continue;
            const QByteArray variante = v.de(bytes);
            // A variant equal to the original would pass without testing anything.
            ASSERT_NE(variante, bytes) << a.nome << ", " << v.nome;
            // Written as bytes and not with gravar, which would put CR LF at the end of each
            // variant.
            QFile f(inteiro.NomeArquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(variante), variante.size());
            f.close();
            TCobranca c;
            c.NomeArquivo = inteiro.NomeArquivo;
            const QString erro = mensagemDe([&] { EXPECT_TRUE(c.LerRetorno()) << a.nome << ", " << v.nome; });
            EXPECT_EQ(erro.toStdString(), "(nenhum erro)") << a.nome << ", " << v.nome;
            EXPECT_EQ(c.LayoutArquivo, inteiro.LayoutArquivo) << a.nome << ", " << v.nome;
            EXPECT_EQ(c.GerarRelatorio().join(u'\n').toStdString(), esperado.join(u'\n').toStdString())
                << a.nome << ", " << v.nome;
        }
    }
}

// Writes a remittance, answers it as the bank would (one return detail per remittance detail,
// the slip settled), and reads the answer back.
TEST_F(CobrancaArquivo, RoundTripCnab400)
{
    // One model is changed between additions, so three different slips come back only if each was
    // stored with the values of its moment.
    auto modelo = tituloCompleto(QStringLiteral("341"));
    TCobranca remessa;
    remessa.NomeArquivo = caminho("rt.rem");
    remessa.DataArquivo = DataDe(2026, 3, 15);
    for (int i = 0; i < 3; ++i) {
        modelo->NossoNumero = QString::number(1000 + i);
        modelo->SeuNumero = QStringLiteral("S%1").arg(i);
        modelo->ValorDocumento = Currency::fromCentavos(10000 + i);
        remessa.Titulos().Add(*modelo);
    }
    ASSERT_TRUE(remessa.GerarRemessa());
    // The file ends in CR LF, which leaves an empty last part for SkipEmptyParts to drop; header,
    // three slips and trailer remain.
    const QStringList enviadas = QString::fromLatin1(conteudo(remessa.NomeArquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(enviadas.size(), 5);

    QStringList resposta{Linha(400).em(1, "02RETORNO01COBRANCA").em(47, enviadas[0].mid(46, 30)).em(77, "341")
                             .em(95, "160326").em(109, "00007").em(395, "000001")};
    // mid counts from 0 and em from 1, so mid(62, 8) and em(63) are the same place. Most fields
    // return to their own position, but the amount moves from 127 to 153, the payer's name from
    // 235 to 325 and the three digits of the Carteira from 84 to 83.
    for (int i = 1; i <= 3; ++i) {
        const QString& d = enviadas[i];
        resposta << Linha(400).em(1, "1").em(2, d.mid(1, 2)).em(4, d.mid(3, 14)).em(18, d.mid(17, 4))
                        .em(24, d.mid(23, 5)).em(29, d.mid(28, 1)).em(38, d.mid(37, 25)).em(63, d.mid(62, 8))
                        .em(83, d.mid(83, 3)).em(109, "06").em(153, d.mid(126, 13)).em(296, "200326")
                        .em(325, d.mid(234, 30)).em(395, d.mid(394, 6));
    }
    resposta << Linha(400).em(1, "9").em(395, "000005");
    TCobranca retorno;
    retorno.NomeArquivo = caminho("rt.ret");
    gravar(retorno.NomeArquivo, resposta);
    ASSERT_TRUE(retorno.LerRetorno());
    EXPECT_EQ(retorno.LayoutArquivo, laCNAB400);
    EXPECT_EQ(retorno.TipoMovimento, tmRetorno);
    EXPECT_EQ(retorno.NumeroArquivo, 7);
    ASSERT_EQ(retorno.Titulos().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TTitulo& t = *retorno.Titulos().GetItem(i);
        // The field has eight positions and its leading zeros are kept, so 1000 comes back as
        // 00001000.
        EXPECT_EQ(t.NossoNumero, QStringLiteral("0000%1").arg(1000 + i));
        EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("S%1").arg(i));
        EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(10000 + i));
        EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(t.Carteira, QStringLiteral("109"));
        EXPECT_EQ(t.Cedente->NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(t.Cedente->Nome, QStringLiteral("FRIGORIFICO SAO JOAO LTDA"));
        EXPECT_EQ(t.Sacado->Nome.trimmed(), QStringLiteral("JOSE ACAO DA SILVA"));
    }
}

TEST_F(CobrancaArquivo, RoundTripCnab240)
{
    auto modelo = tituloCompleto(QStringLiteral("104"));
    TCobranca remessa;
    remessa.LayoutArquivo = laCNAB240;
    remessa.NomeArquivo = caminho("rt240.rem");
    for (int i = 0; i < 2; ++i) {
        modelo->NossoNumero = QString::number(77 + i);
        modelo->ValorDocumento = Currency::fromCentavos(5000 * (i + 1));
        remessa.Titulos().Add(*modelo);
    }
    ASSERT_TRUE(remessa.GerarRemessa());
    const QStringList l = QString::fromLatin1(conteudo(remessa.NomeArquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two headers, two trailers and two details for each of the two slips make 8.
    ASSERT_EQ(l.size(), 8);
    // The batch's count leaves out the file header and the file trailer, 8 - 2 = 6, while the
    // file's count takes in all 8.
    EXPECT_EQ(l[6].mid(17, 6), QStringLiteral("000006"));
    EXPECT_EQ(l[7].mid(23, 6), QStringLiteral("000008"));

    // The file header goes back as it was sent up to position 142; the 2 at position 143 then
    // makes it a return.
    QStringList resposta{Linha(240).em(1, l[0].left(142)).em(143, "2"), Linha(240).em(1, "10400011").em(9, "T01")
                                                                             .em(184, "00000001").em(192, "16032026")};
    for (int i = 0; i < 2; ++i) {
        // After the two headers, slip i has records 2 + 2 * i and 3 + 2 * i; only the sequence
        // number is taken from the second. A return holds the fields elsewhere: the slip's number
        // moves from 48 to 47, the due date from 78 to 74 and the amount from 86 to 82.
        const QString& p = l[2 + 2 * i];
        resposta << Linha(240).em(1, "10400013").em(9, p.mid(8, 5)).em(14, "T ").em(16, "06").em(47, p.mid(47, 10))
                        .em(59, p.mid(62, 11)).em(74, p.mid(77, 8)).em(82, p.mid(85, 15))
                 << Linha(240).em(1, "10400013").em(9, l[3 + 2 * i].mid(8, 5)).em(14, "U ").em(146, "17032026");
    }
    resposta << Linha(240).em(1, "10400015").em(18, l[6].mid(17, 6))
             << Linha(240).em(1, "10499999").em(18, "000001").em(24, l[7].mid(23, 6));
    TCobranca retorno;
    retorno.NomeArquivo = caminho("rt240.ret");
    gravar(retorno.NomeArquivo, resposta);
    ASSERT_TRUE(retorno.LerRetorno());
    EXPECT_EQ(retorno.LayoutArquivo, laCNAB240);
    ASSERT_EQ(retorno.Titulos().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TTitulo& t = *retorno.Titulos().GetItem(i);
        EXPECT_EQ(t.NossoNumero.toInt(), 77 + i);
        EXPECT_EQ(t.ValorDocumento, Currency::fromCentavos(5000 * (i + 1)));
        // Not set in this test: it is the due date of the model slip, carried through the
        // remittance and back. The credit date comes from the answer alone, from 17032026 in the
        // second record of each pair.
        EXPECT_EQ(t.DataVencimento, DataDe(2026, 3, 20));
        EXPECT_EQ(t.DataCredito, DataDe(2026, 3, 17));
        EXPECT_EQ(t.Cedente->ContaBancaria->Banco.Codigo(), QStringLiteral("104"));
    }
}

} // namespace
