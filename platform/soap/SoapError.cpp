/*
 * Builds the message text of each error and stores its parts for the accessors. Base classes are
 * initialised before members, so the text is complete before the strings are moved away.
 */
#include "platform/soap/SoapError.h"

namespace soap {

// toStdString encodes as UTF-8, which message() decodes again.
SoapError::SoapError(const QString& message) : std::runtime_error(message.toStdString()) {}

SoapHttpError::SoapHttpError(long status, QString contentType, QString bodyExcerpt)
    : SoapError(QStringLiteral("HTTP %1 (%2): %3").arg(status).arg(contentType, bodyExcerpt)),
      m_status(status), m_contentType(std::move(contentType)), m_body(std::move(bodyExcerpt))
{
}

SoapHttpError::SoapHttpError(const QString& message, long status, QString contentType, QString bodyExcerpt)
    : SoapError(message), m_status(status), m_contentType(std::move(contentType)), m_body(std::move(bodyExcerpt))
{
}

SoapRedirectError::SoapRedirectError(long status, QString location)
    : SoapHttpError(QStringLiteral("HTTP %1: redirect to '%2' refused; redirects are not followed")
                        .arg(status)
                        .arg(location.isEmpty() ? QStringLiteral("(no Location)") : location),
                    status, {}, {}),
      m_location(std::move(location))
{
}

SoapFault::SoapFault(QString code, QString string, QString actor, QString detail)
    : SoapError(QStringLiteral("SOAP fault %1: %2").arg(code, string)), m_code(std::move(code)),
      m_string(std::move(string)), m_actor(std::move(actor)), m_detail(std::move(detail))
{
}

} // namespace soap
