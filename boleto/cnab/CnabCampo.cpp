#include "boleto/cnab/CnabCampo.h"
#include "boleto/Digitos.h"
#include <QString>
#include <cmath>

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

// Sign and digits; at most 17 digits, so that cents times 100 stay inside 64 bits.
std::optional<std::int64_t> inteiro(QStringView v)
{
    v = aparado(v);
    if (v.isEmpty())
        return std::int64_t(0);
    bool negativo = false;
    if (v[0] == u'-' || v[0] == u'+') {
        negativo = v[0] == u'-';
        v = v.sliced(1);
    }
    if (v.isEmpty() || v.size() > 17)
        return std::nullopt;
    std::int64_t n = 0;
    for (QChar c : v) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        n = n * 10 + (u - u'0');
    }
    return negativo ? -n : n;
}

std::optional<TDateTime> data(QStringView v, int larguraAno)
{
    bool zeros = true;
    for (QChar c : v) {
        if (c != u' ' && c != u'0')
            zeros = false;
    }
    if (zeros)
        return TDateTime(0);
    int partes[3] = {0, 0, 0};
    const int larguras[3] = {2, 2, larguraAno};
    qsizetype p = 0;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < larguras[i]; ++k, ++p) {
            const char16_t u = v[p].unicode();
            if (u < u'0' || u > u'9')
                return std::nullopt;
            partes[i] = partes[i] * 10 + (u - u'0');
        }
    }
    int ano = partes[2];
    if (larguraAno == 2)
        ano += ano > 69 ? 1900 : 2000;
    const QDate d(ano, partes[1], partes[0]);
    if (!d.isValid())
        return std::nullopt;
    return DataDe(d);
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

std::optional<Currency> LerValor(QStringView campo)
{
    const auto centavos = inteiro(campo);
    if (!centavos)
        return std::nullopt;
    return Currency::fromCentavos(*centavos);
}

std::optional<std::int64_t> LerInteiro(QStringView campo)
{
    const auto n = inteiro(campo);
    if (!n || *n > INT32_MAX || *n < INT32_MIN)
        return std::nullopt;
    return n;
}

std::optional<TDateTime> LerData6(QStringView campo)
{
    if (campo.size() != 6)
        return std::nullopt;
    return data(campo, 2);
}

std::optional<TDateTime> LerData8(QStringView campo)
{
    if (campo.size() != 8)
        return std::nullopt;
    return data(campo, 4);
}

} // namespace tarok::boleto::cnab
