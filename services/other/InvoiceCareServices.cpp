#include "services/cargo/Namespaces.h"
#include "services/other/OtherServices_p.h"

namespace other {

// The NF-e data port: texts in, two text types of their own name out.
Registration registerInvoiceCare(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    const QString ns = cargas::serviceNs();
    Registration r;
    r.ports.push_back(soap::registerInterface(
        {u"InvoiceCareServicesSoap"_s, u"{FD8528D2-28B5-6B58-DB7B-2B480F856475}"_s, u"InvoiceCareServices"_s, ns,
         u"utf-8"_s, ns + u"%operationName%"_s, true},
        {{u"ObterDadosNFe"_s, {{u"userName"_s, u"string"_s}, {u"Password"_s, u"string"_s}, {u"chaveNFe"_s, u"string"_s}}, u"ObterDadosNFeResult"_s},
         {u"ObterListagemNFe"_s, {{u"userName"_s, u"string"_s}, {u"Password"_s, u"string"_s}, {u"tipoNfe"_s, u"int"_s}, {u"PeriodoMesAno"_s, u"string"_s}}, u"ObterListagemNFeResult"_s}},
        ports));
    r.types = std::make_unique<soap::TypeTable>(u"InvoiceCareServices"_s, types);
    r.types->add(soap::TextTypeDef{ns, u"ObterDadosNFeResult"_s});
    r.types->add(soap::TextTypeDef{ns, u"ObterListagemNFeResult"_s});
    return r;
}

} // namespace other
