#pragma once
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeTable.h"
#include <memory>
#include <vector>

// The parts of the cargo client, registered by registerWSCargas in this order.
namespace cargas {

using namespace Qt::Literals::StringLiterals;
using soap::ArrayDef;
using soap::ClassDef;
using soap::EnumDef;
namespace F = soap::F;

// The port and the type descriptors of one registration of the client.
struct Registration {
    std::unique_ptr<soap::PortInfo> port;
    std::unique_ptr<soap::TypeTable> types;
};
// Makes every registration of the client, in order, into the given registries.
Registration registerCargas(soap::TypeRegistry& types, soap::PortRegistry& ports);

std::vector<soap::OperationDef> cargasOperations();
void addEnumerations(soap::TypeTable& t);
void addArrays(soap::TypeTable& t);
void addEnvelopeTypes(soap::TypeTable& t);
void addPartyFleetTypes(soap::TypeTable& t);
void addLoadOperationTypes(soap::TypeTable& t);
void addFiscalDocumentTypes(soap::TypeTable& t);
void addShippingTypes(soap::TypeTable& t);
void addCargaIntegracaoTypes(soap::TypeTable& t);
void addProductFreightTypes(soap::TypeTable& t);
void addPersonCompanyTypes(soap::TypeTable& t);
void addServiceCTeTypes(soap::TypeTable& t);
void addOrderProtocolTypes(soap::TypeTable& t);

} // namespace cargas
