#pragma once
#include "platform/dotmatrix/ReportCall.h"
#include <QByteArray>
#include <vector>

namespace tarok::dotmatrix {

// The report's calls as JSON lines, one object a call:
// {"kind":"text","page":1,"line":11,"col":10,"text":"...","font":64,"accepted":true}
// {"kind":"newpage","page":2,"accepted":true}
// {"kind":"property","page":1,"name":"TamanhoQteLinhas","value":44}
// {"kind":"error","page":1,"text":"Erro #09 - ..."}
// Imp calls carry "font":null (the default font set).
QByteArray callLogJsonLines(const std::vector<ReportCall>& calls);

} // namespace tarok::dotmatrix
