#pragma once
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeTable.h"
#include <memory>
#include <vector>

// The clients of the other outside services, one file each.
namespace other {

using namespace Qt::Literals::StringLiterals;
using soap::ArrayDef;
using soap::ClassDef;
namespace F = soap::F;

// The ports and type descriptors of one client's registration.
struct Registration {
    std::vector<std::unique_ptr<soap::PortInfo>> ports;
    std::unique_ptr<soap::TypeTable> types;
};

// Each makes every registration of its client, in order, into the given registries.
Registration registerSiviraFull(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerLeitorCarnes(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerSDMCep(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerInvoiceCare(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerSDM(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerVisiLogRotas(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerISMP(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerWSTransacional(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerATMWebSvr(soap::TypeRegistry& types, soap::PortRegistry& ports);

// The namespaces named after a service's host, from their settings.
QString telemetriaNs();
QString rastreabilidadeNs();
QString pagamentoNs();

} // namespace other
