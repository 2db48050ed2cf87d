#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/BancoRegistro.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/Cnab400Banco341.h"

namespace tarok::boleto::cnab {

void InstalarArquivosCnab()
{
    static const bool instalado = [] {
        DefinirOperacoesArquivo(QStringLiteral("341"), &GerarRemessa341, &LerRetorno341);
        DefinirOperacoesArquivo(QStringLiteral("653"), &GerarRemessa653, &LerRetorno653);
        DefinirOperacoesArquivo(QStringLiteral("104"), &GerarRemessa104, &LerRetorno104);
        return true;
    }();
    (void)instalado;
}

} // namespace tarok::boleto::cnab
