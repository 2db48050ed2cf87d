#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tarok::boleto::cnab {

// The single-byte code page of the files: Windows-1252, the ANSI code page of the
// Brazilian Windows installations that the banks' files come from and go to.
QString DecodificarCodePage(QByteArrayView bytes);
// The same into a text the caller keeps, which then grows only to the longest line. True when
// the bytes hold a control character: one below 0x20 or DEL (0x7F), which the code page keeps
// as it is, or one of the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), which
// keep their own value as the control characters U+0081 and so on.
bool DecodificarCodePage(QByteArrayView bytes, QString& texto);
// Characters the code page lacks become "?"; the writers only produce printable ASCII.
QByteArray CodificarCodePage(QStringView texto);
// The same into texto.size() bytes at destino.
void CodificarCodePage(QStringView texto, char* destino);

} // namespace tarok::boleto::cnab
