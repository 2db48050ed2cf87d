#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CodePage.h"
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

QStringList LerLinhas(const QString& nomeArquivo)
{
    QFile arquivo(nomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(nomeArquivo, arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(nomeArquivo, arquivo.errorString()));
    return DividirLinhas(conteudo);
}

QByteArray JuntarLinhas(const QStringList& linhas)
{
    qsizetype total = 0;
    for (const QString& l : linhas)
        total += l.size() + 2;
    QByteArray bytes(total, Qt::Uninitialized);
    char* saida = bytes.data();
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
