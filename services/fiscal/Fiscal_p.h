#pragma once
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeTable.h"
#include "services/cargo/Namespaces.h"
#include <memory>
#include <vector>

// The parts of the NF-e, CT-e and MDF-e clients. Each registers its port and
// the types that only it carries; the types the four ports of the service
// share are the cargo client's, registered once.
namespace fiscal {

using namespace Qt::Literals::StringLiterals;
using soap::ArrayDef;
using soap::ClassDef;
using soap::EnumDef;
using cargas::arraysNs;
using cargas::dc;
using cargas::messageNs;
namespace F = soap::F;

// The port and the type descriptors of one client's registration.
struct Registration {
    std::unique_ptr<soap::PortInfo> port;
    std::unique_ptr<soap::TypeTable> types;
};

// The port of the service with its default SOAP action and result naming.
soap::PortDef portDef(const QString& port, const QString& guid, const QString& unit);

std::vector<soap::OperationDef> operationsNFe();
std::vector<soap::OperationDef> operationsCTe();
std::vector<soap::OperationDef> operationsMDFe();
void addNFeTypes(soap::TypeTable& t);
void addCTeTypes(soap::TypeTable& t);
void addMDFeTypes(soap::TypeTable& t);

// Each client's registrations, in order, into the given registries.
Registration registerNFe(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerCTe(soap::TypeRegistry& types, soap::PortRegistry& ports);
Registration registerMDFe(soap::TypeRegistry& types, soap::PortRegistry& ports);

} // namespace fiscal
