#pragma once
#include "platform/soap/HttpTransport.h"
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"

namespace soap {

// The checks every call path makes, whatever its style or binding, so that
// one bad answer meets the same error on each.

// Before sending: SoapError for a request over the client's limit.
void checkRequest(const QByteArray& body, const WriteLimits& limits);

// After the exchange, in this order: a redirect is SoapRedirectError with
// where it pointed; a SOAP fault is SoapFault; any other status outside 2xx
// is SoapHttpError; a 2xx answer that is not XML is SoapHttpError naming its
// content type; an empty one is SoapReadError unless `mayBeEmpty` (a call
// without a result over an HTTP binding).
void checkAnswer(const HttpResponse& response, const MessageReader& reader, bool mayBeEmpty = false);

} // namespace soap
