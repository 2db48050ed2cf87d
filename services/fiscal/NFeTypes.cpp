/*
 * Fills a type table with the descriptors the NF-e port needs on top of the shared ones:
 * enumerations, arrays, value classes, response envelopes and page records. A search response is
 * resolved by name in steps, from envelope to page record to array to item class, so the four
 * paged envelopes and the four page records form pairs. The operation list of the same port uses
 * the envelope names as its results and several of the arrays and classes as parameters.
 */
#include "services/cargo/Envelopes.h"
#include "services/cargo/Namespaces.h"
#include "services/fiscal/Fiscal_p.h"

namespace fiscal {

// The value types, enumerations and arrays that only the NF-e port carries,
// with its own response envelopes and page records.
void addNFeTypes(soap::TypeTable& t)
{
    // embarcadorNFe and webServiceNFe are separate namespaces: the canhoto, key and token types
    // belong to the first, DadosNotaFiscal and its array to the second.
    const QString embarcadorNFe = dc("Dominio.ObjetosDeValor.Embarcador.NFe");
    const QString webServiceNFe = dc("Dominio.ObjetosDeValor.WebService.NFe");
    const QString objetosDeValorMDFe = dc("Dominio.ObjetosDeValor.MDFe");
    const QString embarcadorEnumeradores = dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    const QString dominioEnumeradores = dc("Dominio.Enumeradores");
    t.add(EnumDef{embarcadorEnumeradores, u"StatusNfe"_s, {u"Autorizado"_s, u"Cancelado"_s}});
    t.add(EnumDef{embarcadorEnumeradores, u"TipoNotaFiscalIntegrada"_s, {u"Faturamento"_s, u"RemessaPallet"_s}});
    // This enumeration sits in Dominio.Enumeradores, while the two above sit in the Embarcador
    // namespace. Its one user here is the TipoCompra field of ValePedagio.
    t.add(EnumDef{dominioEnumeradores, u"TipoCompraValePedagio"_s, {u"Nenhum"_s, u"Cartao"_s, u"Tag"_s, u"Cupom"_s}});
    // Only the array is added here; the item class Canhoto is referred to by name, whereas
    // CanhotoAvulso gets its own class below.
    t.add(ArrayDef{embarcadorNFe, u"ArrayOfCanhoto"_s, u"Canhoto"_s});
    t.add(ArrayDef{embarcadorNFe, u"ArrayOfCanhotoAvulso"_s, u"CanhotoAvulso"_s});
    t.add(ArrayDef{embarcadorNFe, u"ArrayOfNotaFiscalChave"_s, u"NotaFiscalChave"_s});
    t.add(ArrayDef{embarcadorNFe, u"ArrayOfTokenNF"_s, u"TokenNF"_s});
    t.add(ArrayDef{webServiceNFe, u"ArrayOfDadosNotaFiscal"_s, u"DadosNotaFiscal"_s});
    // The upload body is described as an array of unsignedByte in the message namespace.
    // Operations of all three ports name this type, for example EnviarArquivoXMLCTe,
    // EnviarArquivoXMLMDFe and EnviarArquivoXMLNFe, so changing it reaches beyond the NF-e port.
    t.add(ArrayDef{messageNs(), u"StreamBody"_s, u"unsignedByte"_s});
    t.add(ClassDef{embarcadorNFe, u"CanhotoAvulso"_s,
                   {{u"DataEmissao"_s, u"string"_s, F::on},
                    {u"Destinatario"_s, u"Pessoa"_s, F::on},
                    {u"Numero"_s, u"int"_s, F::o},
                    {u"PDF"_s, u"string"_s, F::on},
                    {u"SituacaoCanhoto"_s, u"SituacaoCanhoto"_s, F::o}}});
    // Payload of both BuscarCanhoto and BuscarCanhotoPorChaveNFe. Both fields are nillable
    // strings, so a reader has to allow for an answer without file content or extension.
    t.add(ClassDef{embarcadorNFe, u"CanhotoNotaFiscal"_s,
                   {{u"Arquivo"_s, u"string"_s, F::on},
                    {u"Extensao"_s, u"string"_s, F::on}}});
    // Item of the list that VincularNotaFiscal sends. The invoice key and number may be null, but
    // the two enumeration fields are not nillable.
    t.add(ClassDef{embarcadorNFe, u"NotaFiscalChave"_s,
                   {{u"ChaveNFe"_s, u"string"_s, F::on},
                    {u"NumeroFatura"_s, u"string"_s, F::on},
                    {u"Status"_s, u"StatusNfe"_s, F::o},
                    {u"TipoNotaFiscalIntegrada"_s, u"TipoNotaFiscalIntegrada"_s, F::o}}});
    // Sent alone by IntegrarNotaFiscal and as a list by IntegrarNotasFiscais, so a field changed
    // here alters both requests. AverbacaoNF has the type Averbacao; field name and type name
    // differ.
    t.add(ClassDef{embarcadorNFe, u"TokenNF"_s,
                   {{u"AverbacaoNF"_s, u"Averbacao"_s, F::on},
                    {u"TipoNotaFiscalIntegrada"_s, u"TipoNotaFiscalIntegrada"_s, F::o},
                    {u"Token"_s, u"string"_s, F::on}}});
    // Serie is a string here, while serieNota in EnviarImagemCanhoto and Serie in MDFe are ints,
    // so a value passed between them needs converting.
    t.add(ClassDef{webServiceNFe, u"DadosNotaFiscal"_s,
                   {{u"Chave"_s, u"string"_s, F::on},
                    {u"CodigoIntegracaoDestinatario"_s, u"string"_s, F::on},
                    {u"CodigoIntegracaoEmitente"_s, u"string"_s, F::on},
                    {u"Numero"_s, u"int"_s, F::o},
                    {u"NumeroCarga"_s, u"string"_s, F::on},
                    {u"Serie"_s, u"string"_s, F::on}}});
    // TipoCompra is nillable although it is an enumeration, unlike the other enumeration fields in
    // this function, so null is a distinct case from the value Nenhum. The MDF-e port's
    // ArrayOfValePedagio refers to this class by name.
    t.add(ClassDef{objetosDeValorMDFe, u"ValePedagio"_s,
                   {{u"CNPJFornecedor"_s, u"string"_s, F::on},
                    {u"CNPJResponsavel"_s, u"string"_s, F::on},
                    {u"CodigoAgendamentoPorto"_s, u"string"_s, F::on},
                    {u"NumeroComprovante"_s, u"string"_s, F::on},
                    {u"QuantidadeEixos"_s, u"int"_s, F::o},
                    {u"TipoCompra"_s, u"TipoCompraValePedagio"_s, F::on},
                    {u"ValorValePedagio"_s, u"decimal"_s, F::o}}});
    // Objeto is nillable except for a boolean, int or enumeration payload.
    t.add(cargas::envelopeType(u"RetornoOfCanhotoNotaFiscal6G1AQy_Sx"_s, u"CanhotoNotaFiscal"_s, F::on));
    // The payload name keeps the ending 6G1AQy_Sx but drops 51p1vPsU, which appears only on the
    // paged envelope. The payload has to equal the page record's name added below.
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"_s, u"PaginacaoOfCanhoto6G1AQy_Sx"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"_s, u"PaginacaoOfCanhotoAvulso6G1AQy_Sx"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"_s, u"PaginacaoOfDadosNotaFiscalgj5B5PAD"_s, F::on));
    // Shared by BuscarNotasFiscaisVinculadas and
    // BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario, so a change affects both searches.
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"_s, u"PaginacaoOfNotaFiscal6G1AQy_Sx"_s, F::on));
    // Page records wrap the array types, and the item name has to be the one its ArrayDef uses,
    // here Canhoto for ArrayOfCanhoto.
    t.add(cargas::pagingType(u"PaginacaoOfCanhoto6G1AQy_Sx"_s, u"ArrayOfCanhoto"_s, u"Canhoto"_s));
    t.add(cargas::pagingType(u"PaginacaoOfCanhotoAvulso6G1AQy_Sx"_s, u"ArrayOfCanhotoAvulso"_s, u"CanhotoAvulso"_s));
    t.add(cargas::pagingType(u"PaginacaoOfDadosNotaFiscalgj5B5PAD"_s, u"ArrayOfDadosNotaFiscal"_s, u"DadosNotaFiscal"_s));
    // The item name cannot be derived from the array name: ArrayOfNotaFiscalNFe holds NotaFiscal
    // elements. Requests such as IntegrarDadosNotasFiscais send the same array with the same item
    // name.
    t.add(cargas::pagingType(u"PaginacaoOfNotaFiscal6G1AQy_Sx"_s, u"ArrayOfNotaFiscalNFe"_s, u"NotaFiscal"_s));
}

} // namespace fiscal
