#include "boleto/cnab/LayoutRetorno.h"
#include <algorithm>

namespace tarok::boleto::cnab {

namespace {

bool ehHeader240Cortado(QStringView linha)
{
    if (linha.size() < 8 || linha.size() > kRegistro240)
        return false;
    const QStringView banco = linha.first(3);
    return std::all_of(banco.begin(), banco.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
        && linha.sliced(3, 4) == u"0000" && linha[7] == u'0';
}

} // namespace

TLayoutArquivo LayoutDoHeader(QStringView primeira)
{
    if (primeira.size() == kRegistro400)
        return laCNAB400;
    if (primeira.size() == kRegistro240 || ehHeader240Cortado(primeira))
        return laCNAB240;
    return laOutro;
}

QStringView Completa240(QStringView linha, QString& buffer)
{
    if (linha.size() >= kRegistro240)
        return linha;
    // A line LinhasArquivo decoded into the buffer is padded where it lies; one held as a text
    // of its own is copied into the buffer's room, which lines of a file keep reusing.
    if (linha.constData() == buffer.constData()) {
        buffer.truncate(linha.size());
    } else {
        buffer.resize(0);
        buffer.append(linha);
    }
    buffer.resize(kRegistro240, QLatin1Char(' '));
    return buffer;
}

} // namespace tarok::boleto::cnab
