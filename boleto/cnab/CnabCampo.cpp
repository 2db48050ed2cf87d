#include "boleto/cnab/CnabCampo.h"
#include "boleto/Digitos.h"
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tarok::boleto::cnab {

namespace {

// Printable ASCII as the normalisation of FormatarTexto leaves it (upper case, "?" blanked);
// 0 for any other character, which takes the shared routine itself.
constexpr std::array<char16_t, 128> kNormalizado = [] {
    std::array<char16_t, 128> t{};
    for (char16_t u = 32; u <= 126; ++u)
        t[u] = u >= u'a' && u <= u'z' ? char16_t(u - 32) : u == u'?' ? u' ' : u;
    return t;
}();

inline char16_t normalizado(char16_t u)
{
    return u < 128 ? kNormalizado[u] : char16_t(0);
}

#ifdef __SSE2__
// Eight characters normalised at once into d; false, and d untouched, when one of them is
// not printable ASCII.
inline bool normalizar8(const char16_t* s, char16_t* d)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // Signed: characters from U+8000 compare below the blank.
    const __m128i fora = _mm_or_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(32)), _mm_cmpgt_epi16(v, _mm_set1_epi16(126)));
    if (_mm_movemask_epi8(fora))
        return false;
    const __m128i minuscula = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(u'a' - 1)),
                                            _mm_cmplt_epi16(v, _mm_set1_epi16(u'z' + 1)));
    const __m128i interrogacao = _mm_cmpeq_epi16(v, _mm_set1_epi16(u'?'));
    __m128i r = _mm_sub_epi16(v, _mm_and_si128(minuscula, _mm_set1_epi16(u'a' - u'A')));
    r = _mm_sub_epi16(r, _mm_and_si128(interrogacao, _mm_set1_epi16(u'?' - u' ')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), r);
    return true;
}
#endif

// The k characters from s normalised into d; false when one is not printable ASCII.
inline bool normalizar(const char16_t* s, qsizetype k, char16_t* d)
{
    qsizetype i = 0;
#ifdef __SSE2__
    if (k >= 8) {
        for (; i + 8 <= k; i += 8)
            if (!normalizar8(s + i, d + i))
                return false;
        // The last, partial block overlaps the one before: the same characters again.
        return i == k || normalizar8(s + k - 8, d + k - 8);
    }
#endif
    for (; i < k; ++i) {
        const char16_t u = normalizado(s[i]);
        if (!u)
            return false;
        d[i] = u;
    }
    return true;
}

// Accents and other signs: the shared routine itself, at the field's width and, to see what
// the width cuts, at one wide enough for the whole text (upper case may lengthen it: ß gives SS).
Encaixe escreverFormatado(QChar* destino, int largura, QStringView valor, bool alinharEsquerda,
                          QChar preenchimento, bool estrito)
{
    const QString texto = valor.toString();
    if (estrito) {
        const int inteira = int(valor.size()) * 2 + largura;
        const QString t = FormatarTexto(texto, inteira, alinharEsquerda, preenchimento);
        const qsizetype resto = std::max<qsizetype>(0, t.size() - largura);
        const QStringView cortado = alinharEsquerda ? QStringView(t).last(resto) : QStringView(t).first(resto);
        for (QChar c : cortado)
            if (c != preenchimento)
                return Encaixe::Longo;
    }
    const QString t = FormatarTexto(texto, largura, alinharEsquerda, preenchimento);
    const qsizetype k = std::min<qsizetype>(t.size(), largura);
    std::copy_n(t.constData(), k, destino);
    Preencher(destino + k, int(largura - k), preenchimento); // the record keeps its length
    return Encaixe::Cabe;
}

constexpr std::uint64_t kPotencias[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull,
};

bool cabe(std::uint64_t v, int largura)
{
    return largura >= int(std::size(kPotencias)) || v < kPotencias[largura];
}

// The right-most `largura` digits of v, two at a time, "0" on the left.
void escreverDigitos(QChar* destino, int largura, std::uint64_t v)
{
    static constexpr char kPares[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char16_t* d = reinterpret_cast<char16_t*>(destino);
    int i = largura;
    while (v >= 10 && i >= 2) {
        const char* par = kPares + 2 * (v % 100);
        v /= 100;
        d[--i] = char16_t(par[1]);
        d[--i] = char16_t(par[0]);
    }
    if (i > 0 && v > 0) {
        d[--i] = char16_t(u'0' + v % 10);
    }
    Preencher(destino, i, QLatin1Char('0'));
}

QStringView aparado(QStringView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && v[b] == u' ') ++b;
    while (e > b && v[e - 1] == u' ') --e;
    return v.sliced(b, e - b);
}

// The n (at most 17) characters as a number when every one is a digit, four at a time,
// else -1: most fields of a return are runs of digits with nothing to trim and no sign.
Q_ALWAYS_INLINE std::int64_t soDigitos(const char16_t* p, qsizetype n)
{
    std::uint64_t v = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight at a time, for the amounts: a lane is a digit when its distance from "0" is at
    // most 9, unsigned; then pairs and fours of digits are summed with their weights.
    const __m128i zero = _mm_set1_epi16(u'0'), nove = _mm_set1_epi16(9);
    const __m128i dezenas = _mm_set_epi16(1, 10, 1, 10, 1, 10, 1, 10);
    const __m128i centenas = _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100);
    for (; i + 8 <= n; i += 8) {
        const __m128i d = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), zero);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(d, nove), _mm_setzero_si128())) != 0xFFFF)
            return -1;
        const __m128i pares = _mm_madd_epi16(d, dezenas);
        const __m128i quatros = _mm_madd_epi16(_mm_packs_epi32(pares, pares), centenas);
        const auto alto = std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(quatros)));
        const auto baixo = std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(quatros, 4))));
        v = v * 100000000 + alto * 10000 + baixo;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 4 <= n; i += 4) {
            std::uint64_t x;
            std::memcpy(&x, p + i, sizeof x);
            // Each 16-bit lane a digit 0-9: a lane below "0" borrows and one above "9" gets
            // past 15 with the 6 added, and either leaves bits above the low four.
            const std::uint64_t d = x - 0x0030003000300030ull;
            if ((d | (d + 0x0006000600060006ull)) & 0xFFF0FFF0FFF0FFF0ull)
                return -1;
            const std::uint64_t pares = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFull; // first char in the low lane
            v = v * 10000 + ((pares * 100 + (pares >> 32)) & 0xFFFFFFFFull);
        }
    }
    for (; i < n; ++i) {
        const unsigned d = unsigned(p[i]) - u'0';
        if (d > 9)
            return -1;
        v = v * 10 + d;
    }
    return std::int64_t(v);
}

// Whether the n characters are all blanks, four at a time: what a return leaves of the
// amounts it does not carry.
Q_ALWAYS_INLINE bool soBrancos(const char16_t* p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t x;
        std::memcpy(&x, p + i, sizeof x);
        if (x != 0x0020002000200020ull)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] != u' ')
            return false;
    return true;
}

// Blanks around, then digits: a sign, a blank between digits or any other character makes
// no number of a field.
Q_NEVER_INLINE bool inteiroGeral(QStringView v, std::int64_t& valor)
{
    v = aparado(v);
    if (v.size() > 17)
        return false;
    const std::int64_t n = soDigitos(v.utf16(), v.size());
    if (n < 0)
        return false;
    valor = n; // blanks only: 0
    return true;
}

// Digits, at most 17 of them (LerValor bounds money further).
Q_ALWAYS_INLINE bool inteiro(QStringView v, std::int64_t& valor)
{
    if (v.size() <= 17) {
        if (const std::int64_t n = soDigitos(v.utf16(), v.size()); n >= 0 && !v.isEmpty()) {
            valor = n;
            return true;
        }
        if (soBrancos(v.utf16(), v.size())) {
            valor = 0;
            return true;
        }
    }
    return inteiroGeral(v, valor);
}

// Days of the proleptic Gregorian calendar, as QDate counts them, from 1899-12-30.
TDateTime diasDe(int ano, int mes, int dia)
{
    const int a = ano - (mes <= 2);
    const int era = a / 400; // a >= 0: years from 1 on
    const int anoDaEra = a - era * 400;
    const int diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    return TDateTime(std::int64_t(era) * 146097 + diaDaEra - 693899);
}

bool bissexto(int ano)
{
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

// A date of digits only, without QDate: the dates of a return repeat on every record.
bool dataDeDigitos(std::int64_t n, int larguraAno, TDateTime& valor)
{
    if (n == 0) {
        valor = 0;
        return true;
    }
    int ano = 0;
    if (larguraAno == 2) {
        ano = int(n % 100);
        ano += ano > 69 ? 1900 : 2000;
        n /= 100;
    } else {
        ano = int(n % 10000);
        n /= 10000;
    }
    const int mes = int(n % 100);
    const int dia = int(n / 100);
    static constexpr int kDiasDoMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > kDiasDoMes[mes - 1] + (mes == 2 && bissexto(ano)))
        return false; // QDate has no year 0
    valor = diasDe(ano, mes, dia);
    return true;
}

bool data(QStringView v, int larguraAno, TDateTime& valor)
{
    if (const std::int64_t n = soDigitos(v.utf16(), v.size()); n >= 0)
        return dataDeDigitos(n, larguraAno, valor);
    // Anything but digits is a date only as blanks and zeros: an unset one.
    valor = 0;
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c == u' ' || c == u'0'; });
}

} // namespace

void Preencher(QChar* destino, int largura, QChar c)
{
    char16_t* d = reinterpret_cast<char16_t*>(destino);
    const char16_t u = c.unicode();
    int i = 0;
#ifdef __SSE2__
    const __m128i oito = _mm_set1_epi16(short(u));
    for (; i + 8 <= largura; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), oito);
#endif
    for (; i < largura; ++i)
        d[i] = u;
}

Encaixe EscreverTexto(QChar* destino, int largura, QStringView valor, bool alinharEsquerda,
                      QChar preenchimento, bool estrito)
{
    // Printable ASCII, most fields of a file, in one pass straight into the record: trimmed
    // of blanks, then normalised character by character.
    const char16_t* s = valor.utf16();
    qsizetype b = 0, e = valor.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    const qsizetype k = std::min<qsizetype>(e - b, largura);
    // Kept: the first k (left-aligned) or the last k; cut: the rest.
    const qsizetype de = alinharEsquerda ? b : e - k;
    const qsizetype corteDe = alinharEsquerda ? b + k : b;
    const qsizetype corteAte = alinharEsquerda ? e : e - k;
    const char16_t fill = preenchimento.unicode();
    bool longo = false;
    for (qsizetype i = corteDe; i < corteAte; ++i) {
        const char16_t u = normalizado(s[i]);
        if (!u)
            return escreverFormatado(destino, largura, valor, alinharEsquerda, preenchimento, estrito);
        longo = longo || u != fill;
    }
    if (estrito && longo) {
        for (qsizetype i = de; i < de + k; ++i)
            if (!normalizado(s[i]))
                return escreverFormatado(destino, largura, valor, alinharEsquerda, preenchimento, estrito);
        return Encaixe::Longo;
    }
    char16_t* d = reinterpret_cast<char16_t*>(destino) + (alinharEsquerda ? 0 : largura - k);
    if (!normalizar(s + de, k, d))
        return escreverFormatado(destino, largura, valor, alinharEsquerda, preenchimento, estrito);
    if (alinharEsquerda)
        Preencher(destino + k, int(largura - k), preenchimento);
    else
        Preencher(destino, int(largura - k), preenchimento);
    return Encaixe::Cabe;
}

Encaixe EscreverInteiro(QChar* destino, int largura, std::int64_t valor)
{
    if (valor < 0)
        return Encaixe::Negativo;
    if (!cabe(std::uint64_t(valor), largura))
        return Encaixe::Grande;
    escreverDigitos(destino, largura, std::uint64_t(valor));
    return Encaixe::Cabe;
}

Encaixe EscreverValor(QChar* destino, int largura, Currency valor)
{
    const std::int64_t centavos = valor.centavos();
    if (centavos < 0)
        return Encaixe::Negativo;
    if (!cabe(std::uint64_t(centavos), largura))
        return Encaixe::Grande;
    escreverDigitos(destino, largura, std::uint64_t(centavos));
    return Encaixe::Cabe;
}

Encaixe EscreverData6(QChar* destino, TDateTime valor)
{
    if (!DataDefinida(valor)) {
        Preencher(destino, 6, QLatin1Char('0'));
        return Encaixe::Cabe;
    }
    int ano, mes, dia; // the calendar parts once: each getter of QDate works them all out
    QDateDe(valor).getDate(&ano, &mes, &dia);
    if (ano < 1970 || ano > 2069)
        return Encaixe::Grande;
    escreverDigitos(destino, 2, std::uint64_t(dia));
    escreverDigitos(destino + 2, 2, std::uint64_t(mes));
    escreverDigitos(destino + 4, 2, std::uint64_t(ano % 100));
    return Encaixe::Cabe;
}

Encaixe EscreverData8(QChar* destino, TDateTime valor)
{
    if (!DataDefinida(valor)) {
        Preencher(destino, 8, QLatin1Char('0'));
        return Encaixe::Cabe;
    }
    int ano, mes, dia;
    QDateDe(valor).getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999)
        return Encaixe::Grande;
    escreverDigitos(destino, 2, std::uint64_t(dia));
    escreverDigitos(destino + 2, 2, std::uint64_t(mes));
    escreverDigitos(destino + 4, 4, std::uint64_t(ano));
    return Encaixe::Cabe;
}

void EscreverHora6(QChar* destino, TDateTime valor)
{
    double fracao = std::fabs(valor - std::trunc(valor));
    // Whole milliseconds first, as a clock shows them: 0.5 day is 12:00:00, not 11:59:59.
    auto ms = static_cast<std::int64_t>(std::llround(fracao * 86400000.0));
    if (ms >= 86400000)
        ms = 86400000 - 1;
    const std::int64_t s = ms / 1000;
    escreverDigitos(destino, 2, std::uint64_t(s / 3600));
    escreverDigitos(destino + 2, 2, std::uint64_t(s / 60 % 60));
    escreverDigitos(destino + 4, 2, std::uint64_t(s % 60));
}

bool LerValor(QStringView campo, Currency& valor)
{
    std::int64_t centavos;
    // Seventeen nines would overflow the ten-thousandths that money is held in.
    constexpr std::int64_t maior = std::numeric_limits<std::int64_t>::max() / 100;
    if (!inteiro(campo, centavos) || centavos > maior)
        return false;
    valor = Currency::fromCentavos(centavos);
    return true;
}

bool LerInteiro(QStringView campo, std::int64_t& valor)
{
    return inteiro(campo, valor) && valor <= INT32_MAX;
}

bool LerData6(QStringView campo, TDateTime& valor)
{
    return campo.size() == 6 && data(campo, 2, valor);
}

bool LerData8(QStringView campo, TDateTime& valor)
{
    return campo.size() == 8 && data(campo, 4, valor);
}

bool SoDigitosEntreBrancos(QStringView campo)
{
    const QStringView numero = aparado(campo);
    return std::all_of(numero.begin(), numero.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<Currency> LerValor(QStringView campo)
{
    if (Currency v; LerValor(campo, v))
        return v;
    return std::nullopt;
}

std::optional<std::int64_t> LerInteiro(QStringView campo)
{
    if (std::int64_t n; LerInteiro(campo, n))
        return n;
    return std::nullopt;
}

std::optional<TDateTime> LerData6(QStringView campo)
{
    if (TDateTime d; LerData6(campo, d))
        return d;
    return std::nullopt;
}

std::optional<TDateTime> LerData8(QStringView campo)
{
    if (TDateTime d; LerData8(campo, d))
        return d;
    return std::nullopt;
}

} // namespace tarok::boleto::cnab
