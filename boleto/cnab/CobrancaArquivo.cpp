// The collection's remittance and return files: file handling, layout detection and the
// call into the bank class found by the bank code.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/cnab/ArquivosBanco.h"
#include <QFileInfo>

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
    cnab::InstalarArquivosCnab();
    Titulos().Clear();
    if (!QFileInfo(NomeArquivo).isFile())
        throw ErroCobranca(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    // The header line decides the layout and the bank; it is looked at in the file's first
    // lines already, so that a file that is no return is refused before it is read whole.
    QString codigo;
    const auto cabecalho = [&](const QString& primeira) {
        if (primeira.size() == 240) {
            LayoutArquivo = laCNAB240;
            if (primeira[142] != u'2')
                throw ErroCobranca(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
            codigo = primeira.left(3);
        } else if (primeira.size() == 400) {
            LayoutArquivo = laCNAB400;
            if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
                throw ErroCobranca(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
            codigo = primeira.mid(76, 3);
        } else {
            LayoutArquivo = laOutro;
            throw ErroCobranca(NomeArquivo
                               + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
        }
    };
    const cnab::LinhasArquivo retorno = cnab::LerLinhas(NomeArquivo, [&](const cnab::LinhasArquivo& inicio) {
        // A file of fewer than three lines is no return either way, and reads as none.
        if (inicio.size() >= 3)
            cabecalho(inicio.texto(0));
    });
    if (retorno.size() < 3)
        return false;
    cabecalho(retorno.texto(0));
    TipoMovimento = tmRetorno;
    const ClasseBanco* classe = classeExata(codigo);
    if (!classe)
        semBanco(codigo);
    if (!classe->LerRetorno)
        throw ErroCobranca(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    // What the bank's reader says: a bank that reads no returns answers false, not success.
    if (const cnab::LerLinhasFn ler = cnab::LeitorDeLinhas(classe->LerRetorno))
        return ler(*this, retorno);
    return classe->LerRetorno(*this, retorno.Lista());
}

} // namespace tarok::boleto
