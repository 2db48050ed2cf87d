#pragma once
// The SOAP and XML Schema namespaces as texts, made once: the writers and readers compare
// and write them on every element.
#include "platform/soap/MessageWriter.h"
#include "platform/soap/RpcMessage.h"
#include "platform/soap/TypeRegistry.h"
#include <QString>

namespace soap {

inline const QString& xsiNs()
{
    static const QString ns = QString::fromUtf16(XmlSchemaInstanceNamespace);
    return ns;
}
inline const QString& xsdNs()
{
    static const QString ns = QString::fromUtf16(XmlSchemaNamespace);
    return ns;
}
inline const QString& encNs()
{
    static const QString ns = QString::fromUtf16(SoapEncodingNamespace);
    return ns;
}
inline const QString& envNs()
{
    static const QString ns = QString::fromUtf16(SoapEnvelopeNamespace);
    return ns;
}

} // namespace soap
