/*
 * Builds the registrations of three fiscal SOAP ports, INFe, ICTe and IMDFe. Each public function
 * passes its names, operation list and type filler to make, which registers the port first and
 * then fills a type table. The caller owns the returned Registration.
 */
#include "services/cargo/Namespaces.h"
#include "services/fiscal/Fiscal_p.h"

namespace fiscal {

soap::PortDef portDef(const QString& port, const QString& guid, const QString& unit)
{
    // For INFe the action template becomes the service namespace followed by INFe/%operationName%.
    return {port, guid, unit, cargas::serviceNs(), u"utf-8"_s, cargas::serviceNs() + port + u"/%operationName%"_s,
            dc("ZUR.WebService"), F::on};
}

namespace {

Registration make(const QString& port, const QString& guid, const QString& unit,
                  const std::vector<soap::OperationDef>& operations, void (*addTypes)(soap::TypeTable&),
                  soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    Registration r;
    r.port = soap::registerPort(portDef(port, guid, unit), operations, ports);
    // The table must exist before addTypes fills it; the unique_ptr keeps its address fixed when r
    // is moved out.
    r.types = std::make_unique<soap::TypeTable>(unit, types);
    addTypes(*r.types);
    return r;
}

} // namespace

Registration registerNFe(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    return make(u"INFe"_s, u"{962A44B6-80C1-3A54-84D7-09A893F36BCC}"_s, u"WSNFe"_s, operationsNFe(), addNFeTypes, types,
                ports);
}

Registration registerCTe(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    return make(u"ICTe"_s, u"{34419398-8DEB-8BCA-3692-08ABF2F5E622}"_s, u"WSCTe"_s, operationsCTe(), addCTeTypes, types,
                ports);
}

Registration registerMDFe(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    return make(u"IMDFe"_s, u"{5C66A51F-2581-396D-29FE-2EF0CA825275}"_s, u"WSMDFe"_s, operationsMDFe(), addMDFeTypes,
                types, ports);
}

} // namespace fiscal
