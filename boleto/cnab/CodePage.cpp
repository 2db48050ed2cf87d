#include "boleto/cnab/CodePage.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Whether any byte lies above ASCII, eight at a time: bank files are plain ASCII, and a
// return is scanned line by line.
bool temAlto(QByteArrayView bytes)
{
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    std::uint64_t alto = 0;
#ifdef __SSE2__
    __m128i altos = _mm_setzero_si128();
    for (; n >= 16; p += 16, n -= 16)
        altos = _mm_or_si128(altos, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    if (_mm_movemask_epi8(altos))
        return true;
#endif
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t oito;
        std::memcpy(&oito, p, 8);
        alto |= oito;
    }
    for (; n > 0; ++p, --n)
        alto |= static_cast<unsigned char>(*p);
    return (alto & 0x8080808080808080ull) != 0;
}

// The byte of one character; "?" for one the code page lacks.
inline char byteDe(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (std::size_t i = 0; i < kAlto.size(); ++i)
        if (kAlto[i] == u)
            return char(0x80 + i);
    return '?';
}

// Latin-1 holds every byte but 0x80 to 0x9F as the code page does. True when one of them is
// a byte the code page leaves undefined, which keeps its value: a control character.
bool corrigirAlto(QString& texto)
{
    bool indefinido = false;
    for (QChar& c : texto) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u < 0xA0) {
            c = QChar(kAlto[u - 0x80]);
            indefinido |= kAlto[u - 0x80] == u;
        }
    }
    return indefinido;
}

} // namespace

QString DecodificarCodePage(QByteArrayView bytes)
{
    QString texto = QString::fromLatin1(bytes);
    if (temAlto(bytes))
        (void)corrigirAlto(texto);
    return texto;
}

bool DecodificarCodePage(QByteArrayView bytes, QString& texto)
{
    // Into the text's own buffer when it is large enough, each byte widened and looked at in
    // the same pass: a return decodes every line of the file. The code page keeps the control
    // characters below 0x20 and DEL as they are.
    const qsizetype n = bytes.size();
    texto.resize(n);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    char16_t* d = reinterpret_cast<char16_t*>(texto.data());
    qsizetype i = 0;
    unsigned alto = 0;
    bool controle = false;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    __m128i altos = zero;
    __m128i menor = _mm_set1_epi8(char(0xFF));
    const __m128i del = _mm_set1_epi8(char(0x7F));
    __m128i dels = zero;
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        altos = _mm_or_si128(altos, b);
        menor = _mm_min_epu8(menor, b);
        dels = _mm_or_si128(dels, _mm_cmpeq_epi8(b, del));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(b, zero));
    }
    alto = unsigned(_mm_movemask_epi8(altos));
    // The smallest byte is below 0x20 when its top three bits are clear.
    controle = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(menor, _mm_set1_epi8(char(0xE0))), zero),
                                              dels)) != 0;
#endif
    for (; i < n; ++i) {
        d[i] = p[i];
        alto |= p[i] & 0x80u;
        controle |= p[i] < 0x20u || p[i] == 0x7Fu;
    }
    // Only bytes 0x80 to 0x9F differ from Latin-1; an accented letter of a name does not.
    if (alto && std::any_of(p, p + n, [](unsigned char b) { return (b & 0xE0u) == 0x80u; }))
        controle |= corrigirAlto(texto);
    return controle;
}

QByteArray CodificarCodePage(QStringView texto)
{
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    CodificarCodePage(texto, bytes.data());
    return bytes;
}

void CodificarCodePage(QStringView texto, char* saida)
{
    const char16_t* p = texto.utf16();
    qsizetype n = texto.size();
#ifdef __SSE2__
    // Sixteen characters at a time, packed as if they were ASCII and checked once for the
    // whole text: the writers' lines are plain ASCII. In a text that is not, each block is
    // checked again, and one with other characters goes through the table.
    const __m128i foraAscii = _mm_set1_epi16(short(0xFF80));
    const qsizetype blocos = n / 16 * 16;
    __m128i todos = _mm_setzero_si128();
    for (qsizetype i = 0; i < blocos; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
        todos = _mm_or_si128(todos, _mm_or_si128(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(saida + i), _mm_packus_epi16(a, b));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(todos, foraAscii), _mm_setzero_si128())) != 0xFFFF) {
        for (qsizetype i = 0; i < blocos; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
            const __m128i alto = _mm_and_si128(_mm_or_si128(a, b), foraAscii);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(alto, _mm_setzero_si128())) != 0xFFFF)
                for (int k = 0; k < 16; ++k)
                    saida[i + k] = byteDe(p[i + k]);
        }
    }
    p += blocos;
    saida += blocos;
    n -= blocos;
#endif
    for (; n > 0; ++p, --n)
        *saida++ = byteDe(*p);
}

} // namespace tarok::boleto::cnab
