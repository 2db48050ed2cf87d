// Arbitrary bytes as a return file, fed to every return reader: each must return or raise the
// component's error, never crash, hang or leak.
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/Cnab400Banco341.h"
#include <cstddef>
#include <cstdint>

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const LinhasArquivo linhas = LinhasArquivo::DoConteudo(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    using Leitor = bool (*)(TCobranca&, const LinhasArquivo&);
    for (Leitor ler : {Leitor(&LerRetorno341), Leitor(&LerRetorno653), Leitor(&LerRetorno104),
                       Leitor(&LerRetornoCNAB240), Leitor(&LerRetornoCNAB400)}) {
        TCobranca cobranca;
        cobranca.NomeArquivo = QStringLiteral("fuzz.ret");
        try {
            ler(cobranca, linhas);
            // What was read must be usable: every slip a complete copy.
            for (int i = 0; i < cobranca.Titulos().Count(); ++i)
                (void)cobranca.Titulos().GetItem(i)->NossoNumero.size();
        } catch (const ErroCobranca&) {
        }
    }
    return 0;
}
