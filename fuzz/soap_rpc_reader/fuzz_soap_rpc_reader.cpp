// Arbitrary bytes as the RPC/encoded answer to a few operations of the data
// server and the insurance port: the reader must answer with a result or a
// SOAP error, never crash, hang, leak or copy references without bound.
#include "platform/soap/MessageReader.h"
#include "platform/soap/SoapError.h"
#include "services/other/OtherServices.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (registerOtherServicesFirst(), registerOtherServicesLast(), true);
    (void)ready;
    // Array results of records, out parameters of variants, a byte and a text.
    static const struct {
        const char16_t* port;
        const char16_t* operation;
    } calls[] = {{u"ISDMCep", u"ConsultaCep"},
                 {u"ISDM", u"ConsultaNotasDestinadas"},
                 {u"ISDM", u"AS_ApplyUpdates"},
                 {u"ISDM", u"XmlArmazenado"},
                 {u"ATMWebSvrPortType", u"averbaATM"}};
    soap::ReadLimits limits;
    limits.maxReferenceCopies = 4096;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const long live = soap::DataContext::liveObjects();
    for (const auto& c : calls) {
        try {
            soap::Reply r = soap::MessageReader(soap::soapTypeRegistry(), soap::soapPortRegistry(), limits)
                                .reply(body, c.port, c.operation);
        } catch (const soap::SoapError&) {
        }
        if (soap::DataContext::liveObjects() != live)
            std::abort(); // a value survived its reading
    }
    return 0;
}
