// Arbitrary JSON slips through the reader, the bank rules, the bar code and the slip texts:
// each must give a result, an ErroCobranca or the reading's own error, never crash or hang.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/TituloJson.h"
#include <cstddef>
#include <cstdint>

using namespace tarok::boleto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const JsonDocument titulos = LerArrayJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (const JsonValue v : titulos.root()) {
            TTitulo t;
            try {
                LerTituloJson(v, t);
                TextosBoleto x;
                FormatarBoletoPorBanco(t, x);
                const TCobCodBar cb = t.CodigoBarra();
                if (cb.Codigo.size() != 44)
                    __builtin_trap();
                (void)cb.LinhaDigitavel();
                (void)cb.CodificarBarras();
            } catch (const ErroCobranca&) {
            }
        }
        // Every value reads as Qt's JSON too, or names the number beyond a double.
        (void)titulos.root().toQJsonValue();
    } catch (const ErroCobranca&) {
    } catch (const tarok::json::JsonError&) {
    }
    return 0;
}
