#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/Cnab400Banco341.h"
#include "boleto/cnab/CnabLayout.h"

namespace tarok::boleto::cnab {

namespace {

// The registry's form of a reader, for whoever calls the bank operation with a list.
template <LerLinhasFn Ler>
bool daLista(TCobranca& cobranca, const QStringList& retorno)
{
    return Ler(cobranca, LinhasArquivo(retorno));
}

// A bank whose files the layouts write and read.
struct ArquivosDoBanco {
    const char* codigo;
    ClasseBanco::GerarRemessaFn gerar;
    ClasseBanco::LerRetornoFn registrado;
    LerLinhasFn linhas;
    // The records its remittance of a layout is built of; null where it writes none.
    const LayoutRemessa* (*remessa)(TLayoutArquivo);
};

// Banks 341 and 653 write CNAB 400 whatever the collection asks.
const ArquivosDoBanco kBancos[] = {
    {"341", &GerarRemessa341, &daLista<&LerRetorno341>, &LerRetorno341,
     [](TLayoutArquivo) { return &LayoutRemessa341(); }},
    {"653", &GerarRemessa653, &daLista<&LerRetorno653>, &LerRetorno653,
     [](TLayoutArquivo) { return &LayoutRemessa653(); }},
    {"104", &GerarRemessa104, &daLista<&LerRetorno104>, &LerRetorno104, &LayoutRemessa104},
};

} // namespace

void InstalarArquivosCnab()
{
    static const bool instalado = [] {
        for (const ArquivosDoBanco& b : kBancos)
            DefinirOperacoesArquivo(QLatin1String(b.codigo), b.gerar, b.registrado);
        return true;
    }();
    (void)instalado;
}

LerLinhasFn LeitorDeLinhas(ClasseBanco::LerRetornoFn registrado)
{
    for (const ArquivosDoBanco& b : kBancos)
        if (b.registrado == registrado)
            return b.linhas;
    return nullptr;
}

int DigitosNumeroArquivo(const QString& codigo, TLayoutArquivo layout)
{
    const ClasseBanco* classe = EncontrarClasseBanco(codigo);
    if (!classe)
        return 0;
    for (const ArquivosDoBanco& b : kBancos)
        if (classe->codigo() == QLatin1String(b.codigo)) {
            const LayoutRemessa* remessa = b.remessa(layout);
            return remessa ? DigitosNumeroArquivo(*remessa) : 0;
        }
    return 0;
}

} // namespace tarok::boleto::cnab
