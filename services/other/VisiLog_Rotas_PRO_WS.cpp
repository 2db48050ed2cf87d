#include "services/cargo/Namespaces.h"
#include "services/other/OtherServices_p.h"

namespace other {

// The route-planning port: texts in and out.
Registration registerVisiLogRotas(soap::TypeRegistry&, soap::PortRegistry& ports)
{
    const QString ns = cargas::serviceNs();
    Registration r;
    r.ports.push_back(soap::registerInterface(
        {u"VisiLog_Rotas_PRO_WSSoap"_s, u"{9077118E-58D1-808B-0617-66BCB229FBDB}"_s, u"VisiLog_Rotas_PRO_WS"_s, ns,
         u"utf-8"_s, ns + u"%operationName%"_s, true},
        {{u"getRotas"_s, {{u"SeacAut"_s, u"string"_s}, {u"Lote"_s, u"string"_s}, {u"status"_s, u"string"_s}, {u"codRota"_s, u"string"_s}, {u"date"_s, u"string"_s}}, u"string"_s},
         {u"deletePedidosLote"_s, {{u"SeacAut"_s, u"string"_s}, {u"Lote"_s, u"string"_s}, {u"Justificativa"_s, u"string"_s}}, u"string"_s},
         {u"getRotasPer"_s, {{u"SeacAut"_s, u"string"_s}, {u"Lote"_s, u"string"_s}, {u"status"_s, u"string"_s}, {u"codRota"_s, u"string"_s}, {u"dateI"_s, u"string"_s}, {u"dateF"_s, u"string"_s}}, u"string"_s}},
        ports));
    return r;
}

} // namespace other
