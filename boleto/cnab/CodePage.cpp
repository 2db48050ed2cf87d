#include "boleto/cnab/CodePage.h"
#include <array>

namespace tarok::boleto::cnab {

namespace {

// Bytes 0x80 to 0x9F; the five bytes the code page leaves undefined keep their own value,
// as Windows maps them.
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString DecodificarCodePage(QByteArrayView bytes)
{
    QString texto = QString::fromLatin1(bytes);
    unsigned char alto = 0;
    for (char b : bytes)
        alto |= static_cast<unsigned char>(b);
    if (alto < 0x80)
        return texto; // plain ASCII, as bank files are
    for (QChar& c : texto) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u < 0xA0)
            c = QChar(kAlto[u - 0x80]);
    }
    return texto;
}

void DecodificarCodePage(QByteArrayView bytes, QString& texto)
{
    texto.resize(bytes.size());
    QChar* d = texto.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *d++ = QChar(u >= 0x80 && u < 0xA0 ? kAlto[u - 0x80] : char16_t(u));
    }
}

QByteArray CodificarCodePage(QStringView texto)
{
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    CodificarCodePage(texto, bytes.data());
    return bytes;
}

void CodificarCodePage(QStringView texto, char* saida)
{
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            for (std::size_t i = 0; i < kAlto.size(); ++i)
                if (kAlto[i] == u) {
                    b = char(0x80 + i);
                    break;
                }
        }
        *saida++ = b;
    }
}

} // namespace tarok::boleto::cnab
