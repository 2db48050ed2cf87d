#include "boleto/CobrancaErro.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "platform/io/SaveFile.h"
#include "tests/support/FifoWait.h"
#include <QDir>
#include <cerrno>
#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;

namespace {

TEST(ArquivoTexto, JoinsEveryLineWithCrLfInTheCodePage)
{
    EXPECT_EQ(JuntarLinhas({QStringLiteral("AB"), QStringLiteral("C")}), QByteArray("AB\r\nC\r\n"));
    EXPECT_EQ(JuntarLinhas({}), QByteArray());
    // Windows-1252: the euro sign is 0x80, é 0xE9; what the page lacks becomes "?"
    EXPECT_EQ(JuntarLinhas({QStringLiteral("€é\u0101")}), QByteArray("\x80\xE9?\r\n"));
}

// The encoder takes ASCII in blocks: a sign of the page, or one it lacks, is encoded
// wherever it stands, in a block, right after one, or in the tail of a line.
TEST(ArquivoTexto, EncodesEverySignWhereverItStandsInTheLine)
{
    const struct {
        char16_t sinal;
        char byte;
    } sinais[] = {{u'é', '\xE9'}, {u'€', '\x80'}, {u'\u0081', '\x81'}, {u'\u0101', '?'}, {u'\u00FF', '\xFF'}};
    for (int tamanho = 0; tamanho <= 40; ++tamanho) {
        QString texto;
        QByteArray esperado;
        for (int i = 0; i < tamanho; ++i) {
            const char c = char('a' + i % 26 - (i % 3 == 0 ? 32 : 0)); // mixed case, kept as it is
            texto += QLatin1Char(c);
            esperado += c;
        }
        EXPECT_EQ(JuntarLinhas({texto}), esperado + "\r\n") << tamanho;
        for (int p = 0; p < tamanho; ++p)
            for (const auto& s : sinais) {
                QString t = texto;
                t[p] = QChar(s.sinal);
                QByteArray e = esperado;
                e[p] = s.byte;
                EXPECT_EQ(JuntarLinhas({t}), e + "\r\n") << tamanho << " at " << p;
            }
    }
}

// A return line is decoded sixteen bytes at a time: a sign of the page and a control
// character are seen wherever they stand, in a block or in the tail of a line, and only a
// character below the blank, DEL or a byte the code page leaves undefined says the line may
// hold one.
TEST(ArquivoTexto, DecodesEverySignAndSeesEveryControlCharacterWhereverItStands)
{
    const struct {
        char byte;
        char16_t sinal;
        bool controle;
    } sinais[] = {{'\xE9', u'é', false}, {'\x80', u'€', false}, {'\x9F', u'\u0178', false}, {'\x81', u'\u0081', true},
                  {'\x8D', u'\u008D', true}, {'\x8E', u'\u017D', false}, {'\x8F', u'\u008F', true},
                  {'\x90', u'\u0090', true}, {'\x9D', u'\u009D', true}, {'\x9C', u'\u0153', false},
                  {'\xA0', u'\u00A0', false}, {'\x7F', u'\u007F', true}, {'~', u'~', false}, {' ', u' ', false},
                  {'\x1F', u'\u001F', true}, {'\t', u'\t', true}, {'\0', u'\0', true}};
    for (int tamanho : {1, 15, 16, 17, 31, 32, 33, 400}) {
        QByteArray bytes;
        QString esperado;
        for (int i = 0; i < tamanho; ++i) {
            bytes += char('A' + i % 26);
            esperado += QLatin1Char(char('A' + i % 26));
        }
        const LinhasArquivo inteira = LinhasArquivo::DoConteudo(bytes);
        QString buffer;
        bool controle = true;
        EXPECT_EQ(inteira.linha(0, buffer, controle), esperado) << tamanho;
        EXPECT_FALSE(controle) << tamanho;
        for (int p = 0; p < tamanho; ++p)
            for (const auto& s : sinais) {
                QByteArray b = bytes;
                b[p] = s.byte;
                QString e = esperado;
                e[p] = QChar(s.sinal);
                const LinhasArquivo linhas = LinhasArquivo::DoConteudo(b);
                EXPECT_EQ(linhas.linha(0, buffer, controle), e) << tamanho << " at " << p;
                EXPECT_EQ(controle, s.controle) << tamanho << " at " << p << " byte " << int(uchar(s.byte));
            }
    }
}

TEST(ArquivoTexto, SplitsAtEveryLineEnd)
{
    const struct {
        QByteArray bytes;
        QStringList linhas;
    } casos[] = {
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB", {"A", "B"}},
        // CR CR LF is one line end: a CR LF file whose ends a transfer converted again.
        {"A\rB\r\r\nC", {"A", "B", "C"}},
        {"A\r\r\nB\r\r\n", {"A", "B"}},
        {"A\r\r\n\r\r\nB", {"A", "", "B"}},
        {"A\r\rB", {"A", "", "B"}},
        {"A\r\r", {"A", ""}},
        {"A\r\r\r\nB", {"A", "", "B"}},
        // A Ctrl-Z followed only by line ends and blanks ends the file, after the last line
        // end or in its place; one first on its line with more after it stays in its line,
        // for the reader to refuse; elsewhere it is a character of its line.
        {"A\r\nB\r\n\x1a", {"A", "B"}},
        {"A\r\nB\x1a", {"A", "B"}},
        {"\x1a", {}},
        {"A\r\n\x1a\r\n", {"A"}},
        {"A\r\n\x1a\n", {"A"}},
        {"A\r\n\x1a   \n", {"A"}},
        {"A\r\n\x1a\r\n\r\n  \r\n", {"A"}},
        {"A\r\n\x1a\t\x0b\x0c\r", {"A"}},
        {"A\r\n\x1a\xA0\r\n", {"A"}},   // the code page's no-break space, a blank
        {"A\x1a\r\n", {"A"}},
        {"A\x1a  \r\n", {"A\x1a  "}},   // blanks after it in its line: inside the record
        {"A\x1a  ", {"A\x1a  "}},
        {"A\r\n  \x1a\r\n", {"A", "  "}},
        {"A\r\n\x1a\x1a", {"A", "\x1a\x1a"}},
        {"A\r\n\x1a\r\n\x1a\r\n", {"A", "\x1a", "\x1a"}},
        {"A\r\n\x1a\r\nB", {"A", "\x1a", "B"}},
        {"A\r\n \x1a\r\nB\r\n", {"A", " \x1a", "B"}},
        {"A\r\n\x1a\x85", {"A", QStringLiteral("\x1a…")}}, // 0x85 is an ellipsis, no blank
        {"A\r\n\x1a\x1b", {"A", "\x1a\x1b"}},
        {"A\x1a\r\nB", {"A\x1a", "B"}},
        {"A\x1a" "B\r\nC\x1a\r\n", {"A\x1a" "B", "C"}},
        {QByteArray("\xFF\xFE" "A\0\r\0\r\0\n\0B\0\x1a\0", 14), {"A", "B"}},
        {QByteArray("\xFF\xFE" "A\0\r\0\n\0\x1a\0\r\0\n\0", 14), {"A"}},
        {QByteArray("\xFF\xFE" "A\0\r\0\n\0\x1a\0B\0", 12), {"A", "\x1a" "B"}},
        {"A\r\n\r\n", {"A", ""}},
        {"", {}},
        {"\x80\xE9\x81", {QStringLiteral("€é\u0081")}},
        // the sign past the first eight bytes, then only in the last byte of a longer line
        {"ABCDEFGH\x80IJ\r\nABCDEFGHIJKLMNOP\x9F\r\nAB", {QStringLiteral("ABCDEFGH€IJ"), QStringLiteral("ABCDEFGHIJKLMNOPŸ"), "AB"}},
        {"\xEF\xBB\xBF" "Ação\r\nx", {QStringLiteral("Ação"), "x"}},
        {QByteArray("\xFF\xFE" "A\0\r\0\n\0B\0", 10), {"A", "B"}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DividirLinhas(c.bytes), c.linhas) << c.bytes.toHex().constData();
        // The lines a return reader takes, decoded one at a time, end at the same places.
        const LinhasArquivo linhas = LinhasArquivo::DoConteudo(c.bytes);
        EXPECT_EQ(linhas.Lista(), c.linhas) << c.bytes.toHex().constData();
        QString buffer;
        for (qsizetype i = 0; i < linhas.size() && i < c.linhas.size(); ++i)
            EXPECT_EQ(linhas.linha(i, buffer), c.linhas[i]) << c.bytes.toHex().constData();
    }
}

TEST(ArquivoTexto, WritesAndReadsAFile)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("a.txt"));
    GravarLinhas(nome, {QStringLiteral("01"), QStringLiteral("02")});
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("01\r\n02\r\n"));
    EXPECT_EQ(LerLinhas(nome).Lista(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    EXPECT_THROW(GravarLinhas(dir.filePath(QStringLiteral("nao/existe/b.txt")), {}), ErroCobranca);
    EXPECT_THROW(LerLinhas(dir.filePath(QStringLiteral("c.txt"))), ErroCobranca);
}

TEST(ArquivoTexto, RefusesToReplaceADeviceOrAPipe)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fila"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& alvo : {QStringLiteral("/dev/null"), fifo}) {
        try {
            GravarLinhas(alvo, {QStringLiteral("01")});
            ADD_FAILURE() << "written onto " << alvo.toStdString();
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Não foi possível criar o arquivo %1: não é um arquivo comum").arg(alvo));
        }
    }
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
    EXPECT_FALSE(QFileInfo(fifo).isFile()) << "the pipe was replaced by a file";
}

// Reading looks at what it opened, so that what is read is what was checked: a folder or a
// device is refused as what it is, and a FIFO without a writer at once, not waited on (the
// wait is bounded: that fault fails the test).
TEST(ArquivoTexto, ReadsOnlyARegularFileAndNeverWaitsOnAFifo)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fila"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString alvo;
        const char* tipo;
    } casos[] = {{dir.path(), "uma pasta"}, {QStringLiteral("/dev/zero"), "um dispositivo"}, {fifo, "um FIFO"}};
    for (const auto& c : casos) {
        const bool semEspera = tarok::test::returnsWithoutWaitingOn(fifo, O_WRONLY, [&] {
            try {
                LerLinhas(c.alvo);
                ADD_FAILURE() << "read " << c.alvo.toStdString();
            } catch (const ErroCobranca& e) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo %1 não foi lido: não é um arquivo comum, é %2")
                                            .arg(c.alvo, QString::fromUtf8(c.tipo)));
            }
        });
        EXPECT_TRUE(semEspera) << "the reading waited on " << c.alvo.toStdString();
    }
}

} // namespace

namespace {

// Blank lines are counted and read as empty, wherever they stand and whatever ends them.
TEST(ArquivoTexto, BlankLinesAreCountedWithoutAnIndex)
{
    const struct {
        QByteArray bytes;
        QStringList linhas;
    } casos[] = {
        {"\r\r\rA\rB", {"", "", "", "A", "B"}},
        {"A\n\n\nB\n", {"A", "", "", "B"}},
        {"A\r\n\r\n\r\nB\r\n\r\n", {"A", "", "", "B", ""}},
        {QByteArray(100000, '\r') + "C", QStringList(100000, QString()) << "C"},
    };
    for (const auto& c : casos) {
        const LinhasArquivo linhas = LinhasArquivo::DoConteudo(c.bytes, kMaiorRegistro);
        ASSERT_EQ(linhas.size(), c.linhas.size()) << c.bytes.left(40).toHex().constData();
        QString buffer;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(linhas.linha(i, buffer), c.linhas[i]) << i;
        EXPECT_EQ(DividirLinhas(c.bytes), c.linhas);
    }
}

// A line longer than any record is refused when its 401st character is seen, whatever the
// file holds after it; a return file of such lines is no CNAB file.
TEST(ArquivoTexto, ALineLongerThanAnyRecordIsRefused)
{
    const QByteArray registro(400, 'x');
    EXPECT_EQ(LinhasArquivo::DoConteudo(registro + "\r" + registro, kMaiorRegistro).size(), 2);
    // A Ctrl-Z in place of the last line end, or before it, is no character of the record.
    EXPECT_EQ(LinhasArquivo::DoConteudo(registro + "\r\n" + registro + "\x1a", kMaiorRegistro).texto(1), QString(registro));
    EXPECT_EQ(LinhasArquivo::DoConteudo(registro + "\x1a\r\n", kMaiorRegistro).Lista(), QStringList{QString(registro)});
    const struct {
        QByteArray bytes;
        const char* mensagem;
    } casos[] = {
        {registro + "x", "Linha 1 com mais de 400 caracteres: não é um registro CNAB"},
        {registro + "\r\n" + registro + "y\r\n", "Linha 2 com mais de 400 caracteres: não é um registro CNAB"},
        {"\r\r" + QByteArray(5000000, 'z'), "Linha 3 com mais de 400 caracteres: não é um registro CNAB"},
        {"\xEF\xBB\xBF" + registro + "x", "Linha 1 com mais de 400 caracteres: não é um registro CNAB"},
        {registro + "\x1a\r\nB", "Linha 1 com mais de 400 caracteres: não é um registro CNAB"},
    };
    for (const auto& c : casos) {
        try {
            LinhasArquivo::DoConteudo(c.bytes, kMaiorRegistro);
            ADD_FAILURE() << c.mensagem;
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("longo.ret"));
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(registro + "\r\n" + registro + registro);
    f.close();
    try {
        LerLinhas(nome);
        ADD_FAILURE() << "a line of 800 characters was read";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo %1 não é um arquivo CNAB: Linha 2 com mais de 400 caracteres: "
                                               "não é um registro CNAB").arg(nome));
    }
}

// A file that starts with nothing but line ends holds no records: it is refused before it is
// read whole, while a few blank lines before the records still read.
TEST(ArquivoTexto, AFileOfLineEndsIsRefusedFromItsStart)
{
    QTemporaryDir dir;
    const auto escrito = [&](const char* nome, const QByteArray& bytes) {
        const QString caminho = dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    };
    const QString fins = escrito("fins.ret", QByteArray(3 * 1024 * 1024, '\n'));
    try {
        LerLinhas(fins);
        ADD_FAILURE() << "a file of line ends was read";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O arquivo %1 não é um arquivo CNAB: nenhum registro em seus primeiros 65536 bytes").arg(fins));
    }
    const QByteArray registro(400, 'x');
    EXPECT_EQ(LerLinhas(escrito("brancas.ret", "\r\n\r\n" + registro + "\r\n")).size(), 3);
}

// A full disk while the remittance is written: the old remittance stays, whole.
TEST(ArquivoTexto, AFailedSaveKeepsTheOldRemittance)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("r.rem"));
    GravarLinhas(nome, {QStringLiteral("ANTIGA")});
    for (const auto passo : {tarok::io::SaveStep::Write, tarok::io::SaveStep::Sync, tarok::io::SaveStep::Close}) {
        tarok::io::InjectSaveFault(passo, ENOSPC);
        try {
            GravarLinhas(nome, {QStringLiteral("NOVA"), QStringLiteral("NOVA")});
            ADD_FAILURE() << "a failed save was taken for a written file";
        } catch (const ErroCobranca& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                        .arg(nome, QString::fromLocal8Bit(std::strerror(ENOSPC))));
        }
        tarok::io::InjectSaveFault(std::nullopt);
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("ANTIGA\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.rem")});
    }
}

} // namespace
