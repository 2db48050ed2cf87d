#include "boleto/cnab/CnabCampo.h"
#include "boleto/Digitos.h"
#include <QString>
#include <bit>
#include <cmath>
#include <cstring>

namespace tarok::boleto::cnab {

namespace {

bool asciiImprimivel(QStringView v)
{
    for (QChar c : v) {
        const char16_t u = c.unicode();
        if (u < 32 || u > 126)
            return false;
    }
    return true;
}

// FormatarTexto's normalisation for printable ASCII, without its allocations: most
// fields of a file are plain ASCII, and the file writers run through millions of them.
void normalizarAscii(QStringView v, QString& saida)
{
    qsizetype b = 0, e = v.size();
    while (b < e && v[b] == u' ') ++b;
    while (e > b && v[e - 1] == u' ') --e;
    saida.resize(e - b);
    QChar* d = saida.data();
    for (qsizetype i = b; i < e; ++i) {
        char16_t u = v[i].unicode();
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - 32);
        else if (u == u'?')
            u = u' ';
        *d++ = QChar(u);
    }
}

void escreverDigitos(QChar* destino, int largura, std::uint64_t v)
{
    for (int i = largura - 1; i >= 0; --i) {
        destino[i] = QChar(char16_t(u'0' + v % 10));
        v /= 10;
    }
}

int digitos(std::uint64_t v)
{
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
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

// Blanks around, a sign, then digits.
Q_NEVER_INLINE bool inteiroGeral(QStringView v, std::int64_t& valor)
{
    v = aparado(v);
    if (v.isEmpty()) {
        valor = 0;
        return true;
    }
    bool negativo = false;
    if (v[0] == u'-' || v[0] == u'+') {
        negativo = v[0] == u'-';
        v = v.sliced(1);
    }
    if (v.isEmpty() || v.size() > 17)
        return false;
    std::int64_t n = 0;
    for (QChar c : v) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return false;
        n = n * 10 + (u - u'0');
    }
    valor = negativo ? -n : n;
    return true;
}

// Sign and digits; at most 17 digits, so that cents times 100 stay inside 64 bits.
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
    valor = 0;
    if (soBrancos(v.utf16(), v.size()))
        return true;
    bool zeros = true;
    for (QChar c : v) {
        if (c != u' ' && c != u'0')
            zeros = false;
    }
    if (zeros)
        return true;
    int partes[3] = {0, 0, 0};
    const int larguras[3] = {2, 2, larguraAno};
    qsizetype p = 0;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < larguras[i]; ++k, ++p) {
            const char16_t u = v[p].unicode();
            if (u < u'0' || u > u'9')
                return false;
            partes[i] = partes[i] * 10 + (u - u'0');
        }
    }
    int ano = partes[2];
    if (larguraAno == 2)
        ano += ano > 69 ? 1900 : 2000;
    const QDate d(ano, partes[1], partes[0]);
    if (!d.isValid())
        return false;
    valor = DataDe(d);
    return true;
}

} // namespace

void Preencher(QChar* destino, int largura, QChar c)
{
    for (int i = 0; i < largura; ++i)
        destino[i] = c;
}

Encaixe EscreverTexto(QChar* destino, int largura, QStringView valor, bool alinharEsquerda,
                      QChar preenchimento, bool estrito)
{
    if (!asciiImprimivel(valor)) {
        // Accents and other signs: the shared routine itself, at the field's width and, to
        // see what the width cuts, at one wide enough for the whole text (upper case may
        // lengthen it: ß gives SS).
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
    thread_local QString t;
    normalizarAscii(valor, t);
    const qsizetype n = t.size();
    if (alinharEsquerda) {
        if (estrito)
            for (qsizetype i = largura; i < n; ++i)
                if (t[i] != preenchimento)
                    return Encaixe::Longo;
        const qsizetype k = std::min<qsizetype>(n, largura);
        std::copy_n(t.constData(), k, destino);
        Preencher(destino + k, int(largura - k), preenchimento);
    } else {
        if (estrito)
            for (qsizetype i = 0; i < n - largura; ++i)
                if (t[i] != preenchimento)
                    return Encaixe::Longo;
        if (n >= largura) {
            std::copy_n(t.constData() + (n - largura), largura, destino);
        } else {
            Preencher(destino, int(largura - n), preenchimento);
            std::copy_n(t.constData(), n, destino + (largura - n));
        }
    }
    return Encaixe::Cabe;
}

Encaixe EscreverInteiro(QChar* destino, int largura, std::int64_t valor)
{
    if (valor < 0)
        return Encaixe::Negativo;
    if (digitos(std::uint64_t(valor)) > largura)
        return Encaixe::Grande;
    escreverDigitos(destino, largura, std::uint64_t(valor));
    return Encaixe::Cabe;
}

Encaixe EscreverValor(QChar* destino, int largura, Currency valor)
{
    const std::int64_t centavos = valor.centavos();
    if (centavos < 0)
        return Encaixe::Negativo;
    if (digitos(std::uint64_t(centavos)) > largura)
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
    const QDate d = QDateDe(valor);
    if (d.year() < 1970 || d.year() > 2069)
        return Encaixe::Grande;
    escreverDigitos(destino, 2, d.day());
    escreverDigitos(destino + 2, 2, d.month());
    escreverDigitos(destino + 4, 2, d.year() % 100);
    return Encaixe::Cabe;
}

Encaixe EscreverData8(QChar* destino, TDateTime valor)
{
    if (!DataDefinida(valor)) {
        Preencher(destino, 8, QLatin1Char('0'));
        return Encaixe::Cabe;
    }
    const QDate d = QDateDe(valor);
    if (d.year() < 1 || d.year() > 9999)
        return Encaixe::Grande;
    escreverDigitos(destino, 2, d.day());
    escreverDigitos(destino + 2, 2, d.month());
    escreverDigitos(destino + 4, 4, d.year());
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
    if (!inteiro(campo, centavos))
        return false;
    valor = Currency::fromCentavos(centavos);
    return true;
}

bool LerInteiro(QStringView campo, std::int64_t& valor)
{
    return inteiro(campo, valor) && valor <= INT32_MAX && valor >= INT32_MIN;
}

bool LerData6(QStringView campo, TDateTime& valor)
{
    return campo.size() == 6 && data(campo, 2, valor);
}

bool LerData8(QStringView campo, TDateTime& valor)
{
    return campo.size() == 8 && data(campo, 4, valor);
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
