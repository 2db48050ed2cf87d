#pragma once
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"

namespace soap {

inline constexpr char16_t SoapEncodingNamespace[] = u"http://schemas.xmlsoap.org/soap/encoding/";

// RPC/encoded messages (SOAP 1.1 sections 5 and 7), for ports registered
// without the document option. Requests: the operation element in the port's
// namespace, one unqualified accessor per in and in-out parameter in call
// order, every value typed with xsi:type, arrays as SOAP-ENC:Array with their
// arrayType, values written inline. Responses: the first accessor of the
// response element is the result, the others the in-out and out parameters
// by name; multi-reference values (href/id) are resolved, a value read a
// second time through a reference counting against the copy limit.
namespace rpc {

SoapRequest request(TypeRegistry& types, const PortRegistry& ports, const PortEntry& port, const OperationInfo& op,
                    std::span<const Argument> args);

// `wrapperName` is the response element the answer must carry.
Reply read(TypeRegistry& types, const ReadLimits& limits, const QByteArray& body, const OperationInfo& op,
           QStringView wrapperName);

} // namespace rpc
} // namespace soap
