#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tarok::boleto::cnab {

// The lines of a file's contents: a byte-order mark selects its encoding, otherwise the
// single-byte code page; lines end at CR LF, LF or CR, and a final line end adds no line.
QStringList DividirLinhas(QByteArrayView conteudo);
// Reads a whole file into lines; raises ErroCobranca when it cannot be read.
QStringList LerLinhas(const QString& nomeArquivo);

// Every line, the last included, followed by CR LF, in the code page, without a mark.
QByteArray JuntarLinhas(const QStringList& linhas);
// Creates or replaces the file as a whole: a failed write leaves no partial file.
void GravarLinhas(const QString& nomeArquivo, const QStringList& linhas);

} // namespace tarok::boleto::cnab
