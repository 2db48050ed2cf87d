#pragma once
// SOAP envelopes as the data server answers them, and the postal-code answers built from
// them, for the tests and the benchmark that read such answers.
#include <QByteArray>

namespace tarok::testing {

inline const QByteArray envelopeOpen = R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">)";

inline QByteArray rpcEnvelope(const QByteArray& body)
{
    return envelopeOpen + R"(<SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)" + body
        + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

inline QByteArray docEnvelope(const QByteArray& body)
{
    return envelopeOpen + "<SOAP-ENV:Body>" + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

inline const QByteArray cepStruct = R"(<NS2:CepStruct id="1" xsi:type="NS2:CepStruct" xmlns:NS2="urn:ActionWebService"><cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">01001000</cep><endereco xsi:type="xsd:string">Praça da Sé</endereco><uf xsi:type="xsd:string">SP</uf><nome_munic xsi:type="xsd:string">São Paulo</nome_munic><bairro xsi:type="xsd:string">Sé</bairro></NS2:CepStruct>)";

// ConsultaCep's answer: `items` inside the result array, `extra` after it in the wrapper, `after` after the wrapper.
inline QByteArray consultaCep(const QByteArray& items, const QByteArray& extra = {}, const QByteArray& after = {})
{
    return rpcEnvelope(R"(<NS1:ConsultaCepResponse xmlns:NS1="urn:U_SDM-ISDMCep"><return xsi:type="SOAP-ENC:Array">)" + items
                       + "</return>" + extra + "</NS1:ConsultaCepResponse>" + after);
}

inline QByteArray repeated(const QByteArray& piece, qsizetype times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace tarok::testing
