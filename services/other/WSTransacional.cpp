#include "platform/soap/AttributeText.h"
#include "platform/soap/HostNamespace.h"
#include "services/other/OtherServices_p.h"

namespace other {

QString pagamentoNs() { return soap::hostNamespace(u"WSTRANSACIONAL"); }

// The freight-payment port: one generic operation over key and value fields,
// unqualified elements, an empty SOAP action and no encoding of its own.
Registration registerWSTransacional(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    const QString ns = pagamentoNs();
    Registration r;
    r.ports.push_back(soap::registerInterface(
        {u"WSTransacional"_s, u"{A6A849BF-5D18-B19D-674A-39B261FB9539}"_s, u"WSTransacional"_s, ns, {}, {}, true},
        {{u"execute"_s, {{u"arg0"_s, u"requestTO"_s, {}, F::q}}, u"responseTO"_s}}, ports));
    const soap::PortInfo& port = *r.ports.back();
    ports.registerOperation(port, u"execute"_s, {}, soap::AttributeText::format({{u"ReturnName"_s, u"return"_s}}), F::oq);
    ports.registerParameter(port, u"execute"_s, u"arg0"_s, {}, {}, F::q);
    ports.registerParameter(port, u"execute"_s, u"return"_s, {},
                            soap::AttributeText::format({{u"ArrayItemName"_s, u"fields"_s}}), F::q);
    r.types = std::make_unique<soap::TypeTable>(u"WSTransacional"_s, types);
    r.types->add(ArrayDef{ns, u"responseTO"_s, u"fieldTO"_s});
    r.types->add(ClassDef{ns, u"requestTO"_s, {{u"context"_s, u"string"_s, F::oq}, {u"fields"_s, u"responseTO"_s, F::ounq, u"fields"_s}}},
                 false);
    r.types->add(ClassDef{ns, u"fieldTO"_s, {{u"key"_s, u"string"_s, F::oq}, {u"value"_s, u"string"_s, F::oq}}}, false);
    return r;
}

} // namespace other
