/*
 * Describes one SOAP port whose parameters and results are all plain strings. The operation helper
 * puts three credentials in front of the fields it is given, and registerATMWebSvr hands the
 * finished list to registerInterface. The type registry goes unused, since there are no records or
 * arrays to describe.
 */
#include "services/other/OtherServices_p.h"

namespace other {

namespace {

// Every operation takes the user name, password and insurer's client code first.
soap::OperationDef operation(const QString& name, std::initializer_list<QString> fields)
{
    // These three stay in front because the loop below only appends: averbaCTe ends up with
    // usuario, senha, codatm and xmlCTe, in that order.
    soap::OperationDef op{name, {{u"usuario"_s, u"string"_s}, {u"senha"_s, u"string"_s}, {u"codatm"_s, u"string"_s}}, u"string"_s};
    // An empty list is valid: listaErros passes one and keeps just the three credentials.
    for (const QString& f : fields)
        op.params.push_back({f, u"string"_s});
    return op;
}

} // namespace

// The cargo-insurance endorsement port: RPC style in ISO-8859-1, texts only.
Registration registerATMWebSvr(soap::TypeRegistry&, soap::PortRegistry& ports)
{
    // Only ports is filled here. The types pointer stays null, so code that reads this
    // Registration must not expect a type table.
    Registration r;
    // Operation and field names are wire names, so odd spellings such as ValorContainner must stay
    // as they are.
    r.ports.push_back(soap::registerInterface(
        {u"ATMWebSvrPortType"_s, u"{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}"_s, u"ATMWebSvr"_s, u"urn:ATMWebSvr"_s,
         u"ISO-8859-1"_s, u"urn:ATMWebSvr#%operationName%"_s, false},
        {operation(u"averbaCTe"_s, {u"xmlCTe"_s}),
         operation(u"averbaCTe20"_s, {u"xmlCTe"_s}),
         operation(u"averbaNFe"_s, {u"xmlNFe"_s}),
         operation(u"averbaNFe20"_s, {u"xmlNFe"_s}),
         // The transport's data field by field, in the service's order and spelling.
         operation(u"averbaATM"_s,
                   {
              u"Serie"_s, u"Numero"_s, u"UFOrigem"_s, u"UFDestino"_s, u"Urbano"_s, u"TipoMercadoria"_s,
              u"ValorMercadoria"_s, u"Placa"_s, u"CodigoLiberacao"_s, u"CPFMotorista"_s, u"CNPJEmissor"_s, u"OCD"_s,
              u"IC"_s, u"RI"_s, u"TranspProprio"_s, u"DataEmissao"_s, u"TipoDocto"_s, u"TipoTransporte"_s,
              u"TipoMovimento"_s, u"TaxaRCFDC"_s, u"PercursoComplementar"_s, u"PercursoComplementarTransporte"_s,
              u"PercursoComplementarUFOrigem"_s, u"PercursoComplementarUFDestino"_s, u"RGMotorista"_s, u"Ramo"_s,
              u"Filial"_s, u"Rastreado"_s, u"Escolta"_s, u"Observacoes"_s, u"ValorContainner"_s, u"ValorAcessorios"_s,
              u"MeiosProprios"_s, u"DataEmbarque"_s, u"ValorFrete"_s, u"ValorDespesas"_s, u"ValorImpostos"_s,
              u"ValorLucrosEsperados"_s, u"ValorAvarias"_s, u"CodigoDaMercadoria"_s, u"HoraEmbarque"_s, u"CEPOrigem"_s,
              u"CEPDestino"_s, u"CNPJDDR"_s, u"MercadoriaNova"_s, u"TipoDeViagem"_s,
                   }),
         operation(u"listaErros"_s, {}),
         operation(u"AddBackMail"_s, {u"aplicacao"_s, u"assunto"_s, u"remetentes"_s, u"destinatarios"_s, u"corpo"_s,
                                      u"chave"_s, u"chaveresp"_s})},
        ports));
    return r;
}

} // namespace other
