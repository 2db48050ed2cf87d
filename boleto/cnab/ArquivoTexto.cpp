#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CodePage.h"
#include "platform/memory/LargeBuffer.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <cstring>

namespace tarok::boleto::cnab {

namespace {

template <typename Texto, typename Linha>
QStringList dividir(Texto texto, Linha linha)
{
    QStringList linhas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = texto[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(linha(texto.sliced(inicio, i - inicio)));
        if (c == '\r' && i + 1 < n && texto[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(linha(texto.sliced(inicio)));
    return linhas;
}

} // namespace

QStringList DividirLinhas(QByteArrayView conteudo)
{
    if (auto codificacao = QStringConverter::encodingForData(conteudo)) {
        QStringDecoder decodificador(*codificacao);
        const QString texto = decodificador(conteudo);
        return dividir(QStringView(texto), [](QStringView l) { return l.toString(); });
    }
    // Line by line, so that the file's text is never held twice; memchr finds the ends.
    QStringList linhas;
    const char* const inicioArquivo = conteudo.data();
    const char* const fim = inicioArquivo + conteudo.size();
    const char* p = inicioArquivo;
    while (p < fim) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(fim - p)));
        const char* ate = lf ? lf : fim;
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(ate - p)));
        if (cr) {
            // CR alone ends a line too; CR LF is one end.
            linhas.append(DecodificarCodePage(QByteArrayView(p, cr - p)));
            p = (cr + 1 == lf) ? lf + 1 : cr + 1;
            continue;
        }
        linhas.append(DecodificarCodePage(QByteArrayView(p, ate - p)));
        p = lf ? lf + 1 : fim;
    }
    return linhas;
}

LinhasArquivo LinhasArquivo::DoConteudo(QByteArray conteudo)
{
    LinhasArquivo l;
    if (QStringConverter::encodingForData(conteudo)) {
        l.m_textos = DividirLinhas(conteudo);
        return l;
    }
    const char* const inicioArquivo = conteudo.constData();
    const char* const fim = inicioArquivo + conteudo.size();
    const char* p = inicioArquivo;
    l.m_linhas.reserve(size_t(conteudo.size() / 241 + 1));
    while (p < fim) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(fim - p)));
        const char* ate = lf ? lf : fim;
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(ate - p)));
        if (cr) {
            l.m_linhas.push_back({p - inicioArquivo, cr - p});
            p = (cr + 1 == lf) ? lf + 1 : cr + 1;
            continue;
        }
        l.m_linhas.push_back({p - inicioArquivo, ate - p});
        p = lf ? lf + 1 : fim;
    }
    l.m_bytes = conteudo.isNull() ? QByteArray("", 0) : std::move(conteudo);
    return l;
}

QStringView LinhasArquivo::linha(qsizetype i, QString& buffer) const
{
    if (m_bytes.isNull())
        return m_textos.at(i);
    const Trecho& t = m_linhas.at(size_t(i));
    DecodificarCodePage(QByteArrayView(m_bytes.constData() + t.inicio, t.tamanho), buffer);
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

LinhasArquivo LerLinhas(const QString& nomeArquivo)
{
    QFile arquivo(nomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(nomeArquivo, arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(nomeArquivo, arquivo.errorString()));
    return LinhasArquivo::DoConteudo(conteudo);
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

void GravarLinhas(const QString& nomeArquivo, const QStringList& linhas)
{
    // The save-and-rename would put a regular file in place of a device or a pipe.
    const QFileInfo destino(nomeArquivo);
    if (destino.exists() && !destino.isFile())
        throw ErroCobranca(QStringLiteral("Não foi possível criar o arquivo %1: não é um arquivo comum")
                               .arg(nomeArquivo));
    QSaveFile arquivo(nomeArquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroCobranca(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                               .arg(nomeArquivo, arquivo.errorString()));
    const QByteArray bytes = JuntarLinhas(linhas);
    if (arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                               .arg(nomeArquivo, arquivo.errorString()));
}

} // namespace tarok::boleto::cnab
