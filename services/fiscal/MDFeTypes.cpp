/*
 * Fills a type table with the descriptors the MDF-e port needs on top of the shared ones: one
 * enumeration, some arrays, the value classes, then the response envelopes and their page record.
 * Descriptors refer to one another by name, so a paged response is followed as
 * RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, PaginacaoOfMDFeUBGeyIFJ, ArrayOfMDFe and finally MDFe.
 * The operation list of the same port uses these envelope names as its results.
 */
#include "services/cargo/Envelopes.h"
#include "services/cargo/Namespaces.h"
#include "services/fiscal/Fiscal_p.h"

namespace fiscal {

// The value types, enumerations and arrays that only the MDF-e port carries,
// with its own response envelopes and page records.
void addMDFeTypes(soap::TypeTable& t)
{
    // The namespace is part of a type's identity, and these strings differ only in their last
    // segments, so picking the wrong constant still compiles but describes another type.
    const QString webServiceMDFe = dc("Dominio.ObjetosDeValor.WebService.MDFe");
    const QString objetosDeValorMDFe = dc("Dominio.ObjetosDeValor.MDFe");
    const QString embarcadorEnumeradores = dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    // The values are given as names without numbers, so their spelling is what identifies them.
    t.add(EnumDef{embarcadorEnumeradores, u"TipoModalMDFe"_s, {u"Todos"_s, u"Rodoviario"_s, u"Aquaviario"_s}});
    t.add(ArrayDef{objetosDeValorMDFe, u"ArrayOfCIOT"_s, u"CIOT"_s});
    // The item class ValePedagio is described in addNFeTypes under this same namespace; only the
    // array is added here.
    t.add(ArrayDef{objetosDeValorMDFe, u"ArrayOfValePedagio"_s, u"ValePedagio"_s});
    t.add(ArrayDef{webServiceMDFe, u"ArrayOfMDFe"_s, u"MDFe"_s});
    // Used by both terminal lists of MDFeAquaviario, and placed in the Carga namespace rather than
    // in one of the MDFe namespaces above.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfTerminalPorto"_s, u"TerminalPorto"_s});
    // Fields are listed alphabetically, and a new one should keep that order. F::on adds the
    // nillable flag to F::o: strings, arrays and classes have it, numbers, the dateTime and the
    // enumeration do not. DataEmissao is a string although DataAutorizacao is a dateTime.
    t.add(ClassDef{webServiceMDFe, u"MDFe"_s,
                   {{u"Chave"_s, u"string"_s, F::on},
                    {u"ChavesDeCTe"_s, u"ArrayOfstring"_s, F::on, u"string"_s},
                    {u"DataAutorizacao"_s, u"dateTime"_s, F::o},
                    {u"DataEmissao"_s, u"string"_s, F::on},
                    {u"Numero"_s, u"int"_s, F::o},
                    {u"PDF"_s, u"string"_s, F::on},
                    {u"Protocolo"_s, u"int"_s, F::o},
                    {u"ProtocoloAutorizacao"_s, u"string"_s, F::on},
                    {u"ProtocolosDeCTe"_s, u"ArrayOfint"_s, F::on, u"int"_s},
                    {u"Serie"_s, u"int"_s, F::o},
                    {u"StatusMDFe"_s, u"StatusMDFe"_s, F::o},
                    {u"TransportadoraEmitente"_s, u"Empresa"_s, F::on},
                    {u"UFDestino"_s, u"string"_s, F::on},
                    {u"UFOrigem"_s, u"string"_s, F::on},
                    {u"XML"_s, u"string"_s, F::on},
                    {u"XMLAutorizacao"_s, u"string"_s, F::on}}});
    // TransportadoraEmitente has the type EmpresaObjetosDeValor here but Empresa in MDFe, so the
    // two fields are not interchangeable despite the shared name. The MDFe field nests the whole
    // class described above.
    t.add(ClassDef{webServiceMDFe, u"MDFeAquaviario"_s,
                   {{u"Destino"_s, u"Localidade"_s, F::on},
                    {u"MDFe"_s, u"MDFe"_s, F::on},
                    {u"Origem"_s, u"Localidade"_s, F::on},
                    {u"PortoDesembarque"_s, u"Porto"_s, F::on},
                    {u"PortoEmbarque"_s, u"Porto"_s, F::on},
                    {u"TerminaisDestino"_s, u"ArrayOfTerminalPorto"_s, F::on, u"TerminalPorto"_s},
                    {u"TerminaisOrigem"_s, u"ArrayOfTerminalPorto"_s, F::on, u"TerminalPorto"_s},
                    {u"TipoModalMDFe"_s, u"TipoModalMDFe"_s, F::o},
                    {u"TransportadoraEmitente"_s, u"EmpresaObjetosDeValor"_s, F::on},
                    {u"UsarDadosCTe"_s, u"boolean"_s, F::o},
                    {u"UsarSeguroCTe"_s, u"boolean"_s, F::o},
                    {u"Viagem"_s, u"Viagem"_s, F::on}}});
    t.add(ClassDef{webServiceMDFe, u"MDFeManual"_s,
                   {{u"ListaCIOT"_s, u"ArrayOfCIOT"_s, F::on, u"CIOT"_s},
                    {u"ListaValePedagio"_s, u"ArrayOfValePedagio"_s, F::on, u"ValePedagio"_s},
                    {u"Motoristas"_s, u"ArrayOfMotorista"_s, F::on, u"Motorista"_s},
                    {u"ProtocolosDasCargas"_s, u"ArrayOfint"_s, F::on, u"int"_s},
                    {u"Veiculo"_s, u"Veiculo"_s, F::on}}});
    // The field name starts with a small letter, unlike the fields of the other classes here, and
    // differs from the class name only in that letter.
    t.add(ClassDef{webServiceMDFe, u"ProtocoloMDFeManual"_s,
                   {{u"protocoloMDFeManual"_s, u"int"_s, F::o}}});
    t.add(ClassDef{objetosDeValorMDFe, u"CIOT"_s,
                   {{u"CNPJCPFResponsavel"_s, u"string"_s, F::on},
                    {u"Numero"_s, u"string"_s, F::on}}});
    // Objeto is nillable except for a boolean, int or enumeration payload.
    t.add(cargas::envelopeType(u"RetornoOfMDFeUBGeyIFJ"_s, u"MDFe"_s, F::on));
    // The payload is named before its page record is added further down; the envelope holds just
    // the name.
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"_s, u"PaginacaoOfMDFeUBGeyIFJ"_s, F::on));
    // The payload is a class wrapping an int, not a bare int, which is why it is nillable.
    t.add(cargas::envelopeType(u"RetornoOfProtocoloMDFeManualUBGeyIFJ"_s, u"ProtocoloMDFeManual"_s, F::on));
    // StatusMDFe is an enumeration, so this is the one envelope here with F::o instead of F::on.
    t.add(cargas::envelopeType(u"RetornoOfStatusMDFeCgwIm_SdB"_s, u"StatusMDFe"_s, F::o));
    // Takes the page's own name, the array type and the item element name; the last two must agree
    // with the ArrayOfMDFe definition above.
    t.add(cargas::pagingType(u"PaginacaoOfMDFeUBGeyIFJ"_s, u"ArrayOfMDFe"_s, u"MDFe"_s));
}

} // namespace fiscal
