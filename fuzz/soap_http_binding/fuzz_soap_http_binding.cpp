// Arbitrary bytes as the answer of the telemetry service's HTTP POST
// binding: a document whose root must be the result's element. The reader
// must answer with a result or a SOAP error, never crash, hang or leak.
#include "platform/soap/MessageReader.h"
#include "platform/soap/SoapError.h"
#include "services/other/OtherServices.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (registerOtherServicesFirst(), registerOtherServicesLast(), true);
    (void)ready;
    // Records, a record holding a data set, and arrays of records.
    static const char16_t* const results[] = {u"StatusVeiculo", u"Retorno", u"sgrRetornaReservasClienteResult",
                                              u"ArrayOfAnomalia", u"ArrayOfRetornoDevolucao"};
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const long live = soap::DataContext::liveObjects();
    soap::TypeRegistry& types = soap::soapTypeRegistry();
    const soap::MessageReader reader;
    for (const char16_t* name : results) {
        const soap::TypeInfo* type = types.findByName(QStringView(name));
        if (!type)
            std::abort();
        const soap::TypeRegistry::QualifiedName root = types.xmlName(*type);
        try {
            if (type->kind() == soap::TypeKind::Array)
                (void)reader.array(body, *type, root);
            else
                (void)reader.value(body, *type, root);
        } catch (const soap::SoapError&) {
        }
        if (soap::DataContext::liveObjects() != live)
            std::abort();
    }
    return 0;
}
