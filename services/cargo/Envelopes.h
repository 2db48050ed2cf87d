#pragma once
#include "platform/soap/TypeTable.h"

// The two families of the transport-management service's responses, which
// every port of the service instantiates.
namespace cargas {

// An envelope: the service's outcome around the operation's payload in
// Objeto, whose flags are o n, or o alone for a boolean, int or enumeration.
soap::ClassDef envelopeType(const QString& name, const QString& payload, unsigned objetoFlags, const QString& item = {});
// A paging record: one page of items and the size of the whole list.
soap::ClassDef pagingType(const QString& name, const QString& array, const QString& item);

} // namespace cargas
