#include "platform/soap/HostNamespace.h"
#include "services/other/OtherServices_p.h"

namespace other {

QString rastreabilidadeNs() { return soap::hostNamespace(u"LEITORCARNES", u"/"); }

// The meat-traceability port: one operation, texts only.
Registration registerLeitorCarnes(soap::TypeRegistry&, soap::PortRegistry& ports)
{
    Registration r;
    r.ports.push_back(soap::registerInterface(
        {u"LeitorCarnesWS"_s, u"{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}"_s, u"LeitorCarnesWS"_s, rastreabilidadeNs(),
         u"UTF-8"_s, {}, true},
        {{u"xml"_s, {{u"xml"_s, u"string"_s}, {u"codigoEmpresa"_s, u"string"_s}, {u"senha"_s, u"string"_s}}, u"string"_s}},
        ports));
    return r;
}

} // namespace other
