#pragma once
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeTable.h"
#include <vector>

// The parts of the cargo client, registered by registerWSCargas in this order.
namespace cargas {

using namespace Qt::Literals::StringLiterals;
using soap::ArrayDef;
using soap::ClassDef;
using soap::EnumDef;
namespace F = soap::F;

std::vector<soap::OperationDef> cargasOperations();
void addEnumerations(soap::TypeTable& t);
void addArrays(soap::TypeTable& t);
void addEnvelopeTypes(soap::TypeTable& t);

} // namespace cargas
