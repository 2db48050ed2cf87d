#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/Cnab400Banco341.h"

namespace tarok::boleto::cnab {

namespace {

// The registry's form of a reader, for whoever calls the bank operation with a list.
template <LerLinhasFn Ler>
bool daLista(TCobranca& cobranca, const QStringList& retorno)
{
    return Ler(cobranca, LinhasArquivo(retorno));
}

struct Leitor {
    ClasseBanco::LerRetornoFn registrado;
    LerLinhasFn linhas;
};

const Leitor kLeitores[] = {
    {&daLista<&LerRetorno341>, &LerRetorno341},
    {&daLista<&LerRetorno653>, &LerRetorno653},
    {&daLista<&LerRetorno104>, &LerRetorno104},
};

} // namespace

void InstalarArquivosCnab()
{
    static const bool instalado = [] {
        DefinirOperacoesArquivo(QStringLiteral("341"), &GerarRemessa341, kLeitores[0].registrado);
        DefinirOperacoesArquivo(QStringLiteral("653"), &GerarRemessa653, kLeitores[1].registrado);
        DefinirOperacoesArquivo(QStringLiteral("104"), &GerarRemessa104, kLeitores[2].registrado);
        return true;
    }();
    (void)instalado;
}

LerLinhasFn LeitorDeLinhas(ClasseBanco::LerRetornoFn registrado)
{
    for (const Leitor& l : kLeitores)
        if (l.registrado == registrado)
            return l.linhas;
    return nullptr;
}

} // namespace tarok::boleto::cnab
