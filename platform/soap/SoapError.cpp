#include "platform/soap/SoapError.h"

namespace soap {

SoapError::SoapError(const QString& message) : std::runtime_error(message.toStdString()) {}

SoapHttpError::SoapHttpError(long status, QString contentType, QString bodyExcerpt)
    : SoapError(QStringLiteral("HTTP %1 (%2): %3").arg(status).arg(contentType, bodyExcerpt)),
      m_status(status), m_contentType(std::move(contentType)), m_body(std::move(bodyExcerpt))
{
}

SoapFault::SoapFault(QString code, QString string, QString actor, QString detail)
    : SoapError(QStringLiteral("SOAP fault %1: %2").arg(code, string)), m_code(std::move(code)),
      m_string(std::move(string)), m_actor(std::move(actor)), m_detail(std::move(detail))
{
}

} // namespace soap
