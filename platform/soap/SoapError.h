#pragma once
#include <QString>
#include <stdexcept>

namespace soap {

// Root of every failure the SOAP run time raises. Texts never carry the request.
class SoapError : public std::runtime_error {
public:
    explicit SoapError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A decimal or date-time text that cannot be converted.
class SoapConversionError : public SoapError {
public:
    using SoapError::SoapError;
};

// A response that cannot be read: malformed, truncated, oversized, too deep,
// carrying a DTD, or holding a value its element's type does not allow.
class SoapReadError : public SoapError {
public:
    using SoapError::SoapError;
};

// The request could not be sent or the connection failed (refused, time-out,
// TLS verification, size cap, a refused address).
class SoapTransportError : public SoapError {
public:
    using SoapError::SoapError;
};

// The server answered with an HTTP error status and no SOAP fault.
class SoapHttpError : public SoapError {
public:
    SoapHttpError(long status, QString contentType, QString bodyExcerpt);
    // The same with a message of its own.
    SoapHttpError(const QString& message, long status, QString contentType, QString bodyExcerpt);
    long status() const { return m_status; }
    const QString& contentType() const { return m_contentType; }
    const QString& bodyExcerpt() const { return m_body; }

private:
    long m_status;
    QString m_contentType;
    QString m_body;
};

// The server answered with a redirect, which is never followed.
class SoapRedirectError : public SoapHttpError {
public:
    SoapRedirectError(long status, QString location);
    const QString& location() const { return m_location; }

private:
    QString m_location;
};

// The server answered with a SOAP fault: what it said, as it said it.
class SoapFault : public SoapError {
public:
    SoapFault(QString code, QString string, QString actor, QString detail);
    const QString& faultCode() const { return m_code; }
    const QString& faultString() const { return m_string; }
    const QString& faultActor() const { return m_actor; }
    const QString& detail() const { return m_detail; }

private:
    QString m_code;
    QString m_string;
    QString m_actor;
    QString m_detail;
};

} // namespace soap
