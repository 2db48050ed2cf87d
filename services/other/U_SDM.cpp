#include "services/other/OtherServices_p.h"

namespace other {

namespace {

using soap::ParamDirection;
constexpr auto InOut = ParamDirection::InOut;
constexpr auto Out = ParamDirection::Out;

// The data server's remote data-provider operations, first in both ports.
std::vector<soap::OperationDef> providerOperations()
{
    return {
        {u"AS_ApplyUpdates"_s, {{u"ProviderName"_s, u"string"_s}, {u"Delta"_s, u"anyType"_s}, {u"MaxErrors"_s, u"int"_s}, {u"OwnerData"_s, u"anyType"_s, {}, 0, {}, InOut}, {u"ErrorCount"_s, u"int"_s, {}, 0, {}, Out}}, u"anyType"_s},
        {u"AS_GetRecords"_s, {{u"ProviderName"_s, u"string"_s}, {u"Count"_s, u"int"_s}, {u"Options"_s, u"int"_s}, {u"CommandText"_s, u"string"_s}, {u"Params"_s, u"anyType"_s, {}, 0, {}, InOut}, {u"OwnerData"_s, u"anyType"_s, {}, 0, {}, InOut}, {u"RecsOut"_s, u"int"_s, {}, 0, {}, Out}}, u"anyType"_s},
        {u"AS_DataRequest"_s, {{u"ProviderName"_s, u"string"_s}, {u"Data"_s, u"anyType"_s}}, u"anyType"_s},
        {u"AS_GetProviderNames"_s, {}, u"anyType"_s},
        {u"AS_GetParams"_s, {{u"ProviderName"_s, u"string"_s}, {u"OwnerData"_s, u"anyType"_s, {}, 0, {}, InOut}}, u"anyType"_s},
        {u"AS_RowRequest"_s, {{u"ProviderName"_s, u"string"_s}, {u"Row"_s, u"anyType"_s}, {u"RequestType"_s, u"int"_s}, {u"OwnerData"_s, u"anyType"_s, {}, 0, {}, InOut}}, u"anyType"_s},
        {u"AS_Execute"_s, {{u"ProviderName"_s, u"string"_s}, {u"CommandText"_s, u"string"_s}, {u"Params"_s, u"anyType"_s, {}, 0, {}, InOut}, {u"OwnerData"_s, u"anyType"_s, {}, 0, {}, InOut}}, {}},
    };
}

std::vector<soap::OperationDef> withProviderOperations(std::vector<soap::OperationDef> queries)
{
    std::vector<soap::OperationDef> ops = providerOperations();
    for (auto& q : queries)
        ops.push_back(std::move(q));
    return ops;
}

} // namespace

// The postal-code port of the data server: RPC style, its record in a namespace of its own.
Registration registerSDMCep(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    Registration r;
    r.ports.push_back(soap::registerInterface(
        {u"ISDMCep"_s, u"{FBC15975-7967-BAC4-3087-4AD43087F34B}"_s, u"U_SDM"_s, u"urn:U_SDM-ISDMCep"_s, u"utf-8"_s,
         u"urn:U_SDM-ISDMCep#%operationName%"_s, false},
        withProviderOperations({
            {u"ConsultaCep"_s, {{u"pHashAut"_s, u"string"_s}, {u"cep"_s, u"string"_s}, {u"pInfo"_s, u"string"_s}}, u"CepStructArray"_s},
            {u"ConsultaEndereco"_s, {{u"pHashAut"_s, u"string"_s}, {u"endereco"_s, u"string"_s}, {u"bairro"_s, u"string"_s}, {u"nome_munic"_s, u"string"_s}, {u"uf"_s, u"string"_s}, {u"limit"_s, u"int"_s}, {u"pInfo"_s, u"string"_s}}, u"CepStructArray"_s},
        }),
        ports));
    r.types = std::make_unique<soap::TypeTable>(u"U_SDM"_s, types);
    const QString ns = u"urn:ActionWebService"_s;
    r.types->add(ArrayDef{ns, u"CepStructArray"_s, u"CepStruct"_s});
    r.types->add(ClassDef{ns, u"CepStruct"_s,
                          {{u"cod_munic"_s, u"string"_s, 0},
                           {u"cep"_s, u"string"_s, 0},
                           {u"endereco"_s, u"string"_s, 0},
                           {u"uf"_s, u"string"_s, 0},
                           {u"nome_munic"_s, u"string"_s, 0},
                           {u"bairro"_s, u"string"_s, 0}}},
                 false);
    return r;
}

// The stored-invoice port of the data server.
Registration registerSDM(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    Registration r;
    r.ports.push_back(soap::registerInterface(
        {u"ISDM"_s, u"{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}"_s, u"U_SDM"_s, u"urn:U_SDM-ISDM"_s, u"utf-8"_s,
         u"urn:U_SDM-ISDM#%operationName%"_s, false},
        withProviderOperations({
            {u"XmlArmazenado"_s, {{u"grupo"_s, u"string"_s}, {u"chave"_s, u"string"_s}}, u"unsignedByte"_s},
            {u"ConsultaNotasDestinadas"_s, {{u"grupo"_s, u"string"_s}, {u"cnpj"_s, u"string"_s}, {u"datainicial"_s, u"string"_s}, {u"datafinal"_s, u"string"_s}, {u"limit"_s, u"int"_s}, {u"customwhere"_s, u"string"_s}}, u"NFeStructArray"_s},
        }),
        ports));
    r.types = std::make_unique<soap::TypeTable>(u"U_SDM"_s, types);
    const QString ns = u"urn:U_SDM"_s;
    r.types->add(ArrayDef{ns, u"NFeStructArray"_s, u"NFeStruct"_s});
    r.types->add(ClassDef{ns, u"NFeStruct"_s,
                          {{u"chave"_s, u"string"_s, 0},
                           {u"situacao"_s, u"string"_s, 0},
                           {u"serie"_s, u"string"_s, 0},
                           {u"dtautorizacao"_s, u"string"_s, 0},
                           {u"dtemissao"_s, u"string"_s, 0},
                           {u"dtcancelamento"_s, u"string"_s, 0},
                           {u"docdestinatario"_s, u"string"_s, 0},
                           {u"nomedestinatario"_s, u"string"_s, 0},
                           {u"cnpj"_s, u"string"_s, 0},
                           {u"nnf"_s, u"int"_s, 0},
                           {u"codnf"_s, u"int"_s, 0},
                           {u"xmldestinatario"_s, u"string"_s, 0},
                           {u"eventos"_s, u"int"_s, 0},
                           {u"email"_s, u"string"_s, 0}}},
                 false);
    return r;
}

} // namespace other
