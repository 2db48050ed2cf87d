// The collection's remittance and return files: file handling, layout detection and the
// call into the bank class found by the bank code.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/cnab/CobrancaArquivo.h"
#include "boleto/cnab/LayoutRetorno.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tarok::boleto {

namespace {

// The class registered under exactly "TBanco" + codigo (the code as read from a file).
const ClasseBanco* classeExata(const QString& codigo)
{
    for (const ClasseBanco* c : ClassesBanco())
        if (codigo == QLatin1String(c->nome + 6))
            return c;
    return nullptr;
}

[[noreturn]] void semBanco(const QString& codigo)
{
    throw ErroCobranca(QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível")
                           .arg(codigo));
}

// A bank builder that returns lines of another length would write a file no bank reads.
void conferirTamanhos(const QStringList& linhas)
{
    if (linhas.isEmpty())
        return;
    const qsizetype tamanho = linhas.first().size();
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if ((tamanho != 240 && tamanho != 400) || linhas[i].size() != tamanho)
            throw ErroCobranca(QStringLiteral("Registro %1 da remessa com %2 caracteres: os registros têm 240 ou 400")
                                   .arg(i + 1).arg(linhas[i].size()));
}

} // namespace

bool TCobranca::GerarRemessa()
{
    cnab::InstalarArquivosCnab();
    if (Titulos().Count() == 0)
        throw ErroCobranca(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    QStringList remessa;
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const QString codigo = CodigoBancoTitulo(*Titulos().GetItem(0));
    const ClasseBanco* classe = EncontrarClasseBanco(codigo);
    if (!classe)
        semBanco(codigo);
    if (!classe->GerarRemessa)
        throw ErroCobranca(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    if (!classe->GerarRemessa(*this, remessa))
        return false;
    conferirTamanhos(remessa);
    cnab::GravarLinhas(NomeArquivo, remessa);
    return true;
}

bool TCobranca::LerRetorno()
{
    QString motivo;
    return cnab::LerRetorno(*this, motivo);
}

namespace cnab {

bool LerRetorno(TCobranca& cobranca, QString& motivo)
{
    InstalarArquivosCnab();
    motivo.clear();
    cobranca.Titulos().Clear();
    const QString& nome = cobranca.NomeArquivo;
    // Its type is looked at before it is opened: a folder, a device or a FIFO is there, but
    // holds no return, and opening a FIFO would wait for a writer.
    struct stat st;
    if (::stat(QFile::encodeName(nome).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw ErroCobranca(QStringLiteral("O arquivo %1 não foi localizado").arg(nome));
        throw ErroCobranca(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                               .arg(nome, QString::fromLocal8Bit(std::strerror(errno))));
    }
    ConferirArquivoComum(nome, io::fileKindOf(st.st_mode));
    // The header line decides the layout and the bank; it is looked at in the file's first
    // lines already, so that a file that is no return is refused before it is read whole.
    QString codigo;
    // A CNAB 240 header that lost its trailing blanks is known by its fixed fields.
    const auto cabecalho = [&](const LinhasArquivo& linhas) {
        // Blank lines before it are passed over, as between records.
        const qsizetype h = IndiceDoHeader(linhas);
        const QString primeira = linhas.texto(h);
        ConferirFimDeArquivo(primeira, h + 1);
        cobranca.LayoutArquivo = LayoutDoHeader(primeira);
        if (cobranca.LayoutArquivo != laOutro)
            ConferirCaracteres(primeira, h + 1);
        switch (cobranca.LayoutArquivo) {
        case laCNAB240:
            if (primeira.size() < 143 || primeira[142] != u'2')
                throw ErroCobranca(nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240: ")
                                   + MotivoNaoRetorno240(primeira, h + 1));
            codigo = primeira.left(3);
            break;
        case laCNAB400:
            if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
                throw ErroCobranca(nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400: ")
                                   + MotivoNaoRetorno400(h + 1));
            codigo = primeira.mid(76, 3);
            break;
        default:
            throw ErroCobranca(nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou "
                                                     "CNAB400: ")
                               + MotivoSemLayout(primeira, h + 1));
        }
    };
    const LinhasArquivo retorno = LerLinhas(nome, [&](const LinhasArquivo& inicio) {
        // A file of fewer than three lines is no return either way, and reads as none.
        if (inicio.size() >= 3)
            cabecalho(inicio);
    });
    if (retorno.size() < 3) {
        motivo = retorno.isEmpty() ? QStringLiteral("o arquivo está vazio")
                                   : QStringLiteral("o arquivo tem %1 %2, e um retorno tem ao menos três: cabeçalho, "
                                                    "títulos e trailer")
                                         .arg(retorno.size())
                                         .arg(retorno.size() == 1 ? QStringLiteral("linha") : QStringLiteral("linhas"));
        return false;
    }
    cabecalho(retorno);
    cobranca.TipoMovimento = tmRetorno;
    const ClasseBanco* classe = classeExata(codigo);
    if (!classe)
        semBanco(codigo);
    if (!classe->LerRetorno)
        throw ErroCobranca(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    // What the bank's reader says: a bank that reads no returns answers false, not success.
    const LerLinhasFn ler = LeitorDeLinhas(classe->LerRetorno);
    const bool lido = ler ? ler(cobranca, retorno) : classe->LerRetorno(cobranca, retorno.Lista());
    if (!lido)
        motivo = QStringLiteral("o banco %1 não lê arquivos retorno").arg(codigo);
    return lido;
}

} // namespace cnab

} // namespace tarok::boleto
