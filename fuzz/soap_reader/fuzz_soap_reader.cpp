// Arbitrary bytes as the response to a few cargo operations: the reader must
// answer with a value or a SOAP error, never crash, hang or leak.
#include "platform/soap/MessageReader.h"
#include "platform/soap/SoapError.h"
#include "services/cargo/WSCargas.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (registerWSCargas(), true);
    (void)ready;
    // Operations whose results cover every envelope family of the client.
    static const char16_t* const operations[] = {
        u"ConfirmarFrete",                 u"BuscarDiarioBordo",
        u"GerarCarregamento",              u"SolicitarCancelamentoDaCarga",
        u"BuscarListaReciboValePedagio",   u"BuscarCargasComCanhotosDigitalizados",
        u"BuscarResumoCargaPorCodigosIntegracao", u"BuscarCargasPendentesIntegracao"};
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const long live = soap::DataContext::liveObjects();
    for (const char16_t* op : operations) {
        try {
            auto v = soap::MessageReader().response(body, u"ICargas", op);
        } catch (const soap::SoapError&) {
        }
        if (soap::DataContext::liveObjects() != live)
            std::abort(); // a value survived its reading
    }
    return 0;
}
