#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CodePage.h"
#include "platform/io/ReadFile.h"
#include "platform/io/SaveFile.h"
#include "platform/memory/LargeBuffer.h"
#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarok::boleto::cnab {

namespace {

[[noreturn]] void linhaLonga(qsizetype numero, qsizetype maiorLinha)
{
    throw ErroCobranca(QStringLiteral("Linha %1 com mais de %2 caracteres: não é um registro CNAB")
                           .arg(numero)
                           .arg(maiorLinha));
}

// The old end-of-file mark (Ctrl-Z) that DOS programs and some transfers still leave at a
// file's end, alone or followed by a line end.
constexpr char16_t kFimDeArquivo = 0x1A;

// The characters a blank line may hold (QChar::isSpace, as a return reader sees a line blank),
// line ends included: in a single-byte file, 0x09-0x0D, the blank and the code page's
// no-break space.
bool ehBranco(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\xA0'; }
bool ehBranco(QChar c) { return c.isSpace(); }

// Where the text ends: at the first Ctrl-Z that stands where a line begins (only blanks
// before it on its line) or ends (a line end or the text's end right after it) and that only
// blanks and line ends follow, which a return reads as without it. One first on its line with
// more after it is left in its line, for the reader to refuse as the file's end with more
// after it; one inside a record is a character of its line, which the reader refuses as a
// control character.
template <typename Char, typename Procurar>
qsizetype fimDoTexto(const Char* texto, qsizetype n, Procurar procurar)
{
    const auto fimDeLinha = [](Char c) { return c == '\r' || c == '\n'; };
    for (qsizetype de = 0; de < n;) {
        const qsizetype achado = procurar(texto + de, char(kFimDeArquivo), n - de);
        if (achado < 0)
            return n;
        const qsizetype z = de + achado;
        de = z + 1;
        qsizetype antes = z;
        while (antes > 0 && !fimDeLinha(texto[antes - 1]) && ehBranco(texto[antes - 1]))
            --antes;
        const bool primeiroDaLinha = antes == 0 || fimDeLinha(texto[antes - 1]);
        if (!primeiroDaLinha && z + 1 < n && !fimDeLinha(texto[z + 1]))
            continue;
        if (std::all_of(texto + z + 1, texto + n, [](Char c) { return ehBranco(c); }))
            return z;
        if (primeiroDaLinha)
            return n;
    }
    return n;
}

// The length of the line end at fim[0] (a CR or an LF), of `resta` characters left.
template <typename Char>
qsizetype tamanhoFimDeLinha(const Char* fim, qsizetype resta)
{
    if (fim[0] != '\r')
        return 1;
    if (resta > 1 && fim[1] == '\n')
        return 2;
    return resta > 2 && fim[1] == '\r' && fim[2] == '\n' ? 3 : 1;
}

// Calls linha(inicio, tamanho) for each line of texto[0, n): lines end at CR LF, LF, CR or
// CR CR LF (a CR LF file whose line ends a transfer converted once more), and a final line
// end adds no line. A Ctrl-Z followed only by blanks and line ends ends the file there,
// after its last line end or in its place (fimDoTexto); anywhere else it is a character of
// its line. Each end is found
// once: where the next CR and the next LF lie is kept until the lines pass them, so a file
// with only one kind of end is searched once, not once a line. With maiorLinha >= 0 a longer
// line is refused once that many characters are seen without an end.
template <typename Char, typename Procurar, typename Linha>
void paraCadaLinha(const Char* texto, qsizetype n, qsizetype maiorLinha, Procurar procurar, Linha linha)
{
    n = fimDoTexto(texto, n, procurar);
    // Where the next such character is, or how far it is known to be missing.
    struct Proximo {
        qsizetype posicao = 0;
        bool achado = false;
    };
    const auto proximo = [&](Proximo& p, char c, qsizetype de, qsizetype ate) {
        if (p.achado && p.posicao >= de)
            return p.posicao;
        const qsizetype inicio = p.achado ? de : std::max(de, p.posicao);
        if (inicio >= ate)
            return ate;
        const qsizetype achado = procurar(texto + inicio, c, ate - inicio);
        p = achado >= 0 ? Proximo{inicio + achado, true} : Proximo{ate, false};
        return p.achado ? p.posicao : ate;
    };
    Proximo cr, lf;
    qsizetype numero = 0;
    for (qsizetype de = 0; de < n;) {
        const qsizetype ate = maiorLinha >= 0 ? std::min(n, de + maiorLinha + 1) : n;
        const qsizetype fimCr = std::min(proximo(cr, '\r', de, ate), ate);
        const qsizetype fim = std::min(proximo(lf, '\n', de, fimCr), fimCr);
        ++numero;
        if (maiorLinha >= 0 && fim - de > maiorLinha)
            linhaLonga(numero, maiorLinha);
        linha(de, fim - de);
        if (fim >= n)
            break;
        de = fim + tamanhoFimDeLinha(texto + fim, n - fim);
    }
}

qsizetype procurarByte(const char* p, char c, qsizetype n)
{
    const void* achado = std::memchr(p, c, size_t(n));
    return achado ? static_cast<const char*>(achado) - p : -1;
}

qsizetype procurarQChar(const QChar* p, char c, qsizetype n)
{
    return QStringView(p, n).indexOf(QLatin1Char(c));
}

// The text of a file with a byte-order mark, decoded whole.
QString decodificado(QByteArrayView conteudo)
{
    QStringDecoder decodificador(*QStringConverter::encodingForData(conteudo));
    return decodificador(conteudo);
}

} // namespace

QStringList DividirLinhas(QByteArrayView conteudo)
{
    QStringList linhas;
    if (QStringConverter::encodingForData(conteudo)) {
        const QString texto = decodificado(conteudo);
        paraCadaLinha(texto.constData(), texto.size(), -1, procurarQChar,
                      [&](qsizetype de, qsizetype n) { linhas.append(texto.mid(de, n)); });
        return linhas;
    }
    // Line by line, so that the file's text is never held twice.
    const char* const bytes = conteudo.data();
    paraCadaLinha(bytes, conteudo.size(), -1, procurarByte, [&](qsizetype de, qsizetype n) {
        linhas.append(DecodificarCodePage(QByteArrayView(bytes + de, n)));
    });
    return linhas;
}

LinhasArquivo LinhasArquivo::DoConteudo(QByteArray conteudo, qsizetype maiorLinha)
{
    LinhasArquivo l;
    if (QStringConverter::encodingForData(conteudo)) {
        const QString texto = decodificado(conteudo);
        paraCadaLinha(texto.constData(), texto.size(), maiorLinha, procurarQChar,
                      [&](qsizetype de, qsizetype n) { l.m_textos.append(texto.mid(de, n)); });
        return l;
    }
    const char* const bytes = conteudo.constData();
    // A blank line is only counted: a file of line ends costs no index.
    l.m_linhas.reserve(size_t(conteudo.size() / 241 + 1));
    paraCadaLinha(bytes, conteudo.size(), maiorLinha, procurarByte, [&](qsizetype de, qsizetype n) {
        if (n > 0)
            l.m_linhas.push_back({de, l.m_total, n});
        ++l.m_total;
    });
    l.m_bytes = conteudo.isNull() ? QByteArray("", 0) : std::move(conteudo);
    return l;
}

QStringView LinhasArquivo::linha(qsizetype i, QString& buffer) const
{
    bool controle;
    return linha(i, buffer, controle);
}

QStringView LinhasArquivo::linha(qsizetype i, QString& buffer, bool& controle) const
{
    controle = true;
    if (m_bytes.isNull())
        return m_textos.at(i);
    if (i < 0 || i >= m_total)
        throw std::out_of_range("LinhasArquivo::linha: no such line");
    // Without blank lines the i-th line is the i-th entry; with them, the entry numbered i.
    const auto numero = [](const Trecho& t, qsizetype n) { return t.numero < n; };
    auto t = m_linhas.begin() + std::min(i, qsizetype(m_linhas.size()));
    if (t == m_linhas.end() || t->numero != i)
        t = std::lower_bound(m_linhas.begin(), m_linhas.end(), i, numero);
    if (t == m_linhas.end() || t->numero != i) {
        buffer.clear();
        controle = false;
        return buffer;
    }
    controle = DecodificarCodePage(QByteArrayView(m_bytes.constData() + t->inicio, t->tamanho), buffer);
    return buffer;
}

QString LinhasArquivo::texto(qsizetype i) const
{
    QString buffer;
    return linha(i, buffer).toString();
}

QStringList LinhasArquivo::Lista() const
{
    if (m_bytes.isNull())
        return m_textos;
    QStringList linhas;
    linhas.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        linhas.append(texto(i));
    return linhas;
}

void ConferirArquivoComum(const QString& nomeArquivo, io::FileKind tipo)
{
    using io::FileKind;
    if (tipo == FileKind::Regular)
        return;
    const char* qual = tipo == FileKind::Folder ? "uma pasta"
        : tipo == FileKind::Fifo                ? "um FIFO"
        : tipo == FileKind::Device              ? "um dispositivo"
        : tipo == FileKind::Socket              ? "um soquete"
                                                : "de outro tipo";
    throw ErroCobranca(QStringLiteral("O arquivo %1 não foi lido: não é um arquivo comum, é %2")
                           .arg(nomeArquivo, QString::fromUtf8(qual)));
}

LinhasArquivo LerLinhas(const QString& nomeArquivo, const std::function<void(const LinhasArquivo&)>& inicio)
{
    // A FIFO put in the file's place answers at once, and what is read is what was looked at.
    io::FileForReading aberto(nomeArquivo);
    if (!aberto.isOpen())
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nomeArquivo, aberto.errorString()));
    ConferirArquivoComum(nomeArquivo, aberto.kind());
    QFile& arquivo = aberto.file();
    const auto linhas = [&](QByteArray bytes) {
        try {
            return LinhasArquivo::DoConteudo(std::move(bytes), kMaiorRegistro);
        } catch (const ErroCobranca& e) {
            throw ErroCobranca(QStringLiteral("O arquivo %1 não é um arquivo CNAB: %2").arg(nomeArquivo, e.mensagem()));
        }
    };
    // The first lines are looked at before the whole file is read: a file of one endless
    // line, or one whose start holds only line ends, is refused at once, not once it is in
    // memory.
    constexpr qsizetype tamanhoInicio = 64 * 1024;
    const QByteArray primeiros = arquivo.peek(tamanhoInicio);
    const LinhasArquivo linhasIniciais = linhas(primeiros);
    if (primeiros.size() == tamanhoInicio
        && std::all_of(primeiros.begin(), primeiros.end(), [](char c) { return c == '\r' || c == '\n'; }))
        throw ErroCobranca(QStringLiteral("O arquivo %1 não é um arquivo CNAB: nenhum registro em seus primeiros %2 bytes")
                               .arg(nomeArquivo)
                               .arg(tamanhoInicio));
    if (inicio)
        inicio(linhasIniciais);
    if (primeiros.size() == arquivo.size())
        return linhasIniciais; // the whole file, already split
    const QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(nomeArquivo, arquivo.errorString()));
    return linhas(conteudo);
}

QByteArray JuntarLinhas(const QStringList& linhas)
{
    qsizetype total = 0;
    for (const QString& l : linhas)
        total += l.size() + 2;
    QByteArray bytes(total, Qt::Uninitialized);
    char* saida = bytes.data();
    memory::AdviseLargeSequentialWrite(saida, total);
    for (const QString& l : linhas) {
        CodificarCodePage(l, saida);
        saida += l.size();
        *saida++ = '\r';
        *saida++ = '\n';
    }
    return bytes;
}

namespace {

// A name that reaches no regular file: the save-and-rename would put a regular file in place
// of a device or a pipe.
class DestinoNaoComum : public io::SaveError {
public:
    DestinoNaoComum(const QString& nomeArquivo, io::FileKind tipo)
        : io::SaveError(nomeArquivo, io::notARegularFile(tipo))
    {
    }
};

bool naoComum(const io::ReachedFile& alvo)
{
    return alvo.exists && alvo.kind() != io::FileKind::Regular;
}

} // namespace

io::OutputFile DecidirDestino(const QString& nomeArquivo)
{
    // Looked at first, so that a FIFO is refused before it is opened.
    if (const io::ReachedFile alvo = io::reachedFile(nomeArquivo); naoComum(alvo))
        throw DestinoNaoComum(nomeArquivo, alvo.kind());
    io::OutputFile destino(nomeArquivo);
    if (naoComum(destino.reached()))
        throw DestinoNaoComum(nomeArquivo, destino.reached().kind());
    destino.checkWritable();
    return destino;
}

io::StagedFile PrepararLinhas(io::OutputFile destino, const QStringList& linhas)
{
    // A remittance holds the payers' CPF/CNPJ and addresses: it is its owner's only, as a
    // slip's files are, and one it replaces becomes so too.
    io::SaveOptions opcoes;
    opcoes.permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    return io::StagedFile(std::move(destino), JuntarLinhas(linhas), opcoes);
}

void GravarLinhas(io::OutputFile destino, const QStringList& linhas)
{
    PrepararLinhas(std::move(destino), linhas).publish();
}

void GravarLinhas(const QString& nomeArquivo, const QStringList& linhas)
{
    try {
        GravarLinhas(DecidirDestino(nomeArquivo), linhas);
    } catch (const DestinoNaoComum&) {
        throw ErroCobranca(QStringLiteral("Não foi possível criar o arquivo %1: não é um arquivo comum").arg(nomeArquivo));
    } catch (const io::SaveError& e) {
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nomeArquivo, e.reason()));
    }
}

} // namespace tarok::boleto::cnab
