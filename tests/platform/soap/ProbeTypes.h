#pragma once
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeInfo.h"

// A few types and a document-style port of a made-up service, registered
// once in the run time's registries, for tests of the run time alone.
namespace probe {

inline const QString ns = QStringLiteral("urn:probe:types");
inline const QString portNs = QStringLiteral("urn:probe:service/");

// Cor (enumeration: Azul, Poupança, Verde); Inner { Codigo int (o), Nome string (o n) };
// ArrayOfInner, ArrayOfCor, ArrayOfTexto (items "string");
// Outer, in wire order: A Inner (o n), Dec decimal (o n), Itens ArrayOfInner (o n, item "Inner"),
// Quando dateTime (o n), Texto string (-), Numero double (o), Flag boolean (o), Cor Cor (o),
// Mais ArrayOfInner (o u n q), Qualquer anyType (o), Grande long (o), Byte unsignedByte (o),
// Curto short (o), Cores ArrayOfCor (o n, item "Cor"), Livre string (o q), Textos ArrayOfTexto (o n, item "string").
// Holder { Inner Inner (o), Quando dateTime (o) }: objects that may not be nil.
// Port "IProbe": Ping(texto string (n), numero int (-), outer Outer (ns, n), lista ArrayOfTexto (ns, n, item "string"))
// returning RetornoProbe { Objeto string (o n), Status boolean (o) } as "PingResult".
void registerProbe();
const soap::TypeInfo& type(const char* name);

} // namespace probe
