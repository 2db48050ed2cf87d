#pragma once
// Check-digit routines and the text helpers every field of a slip or file passes through.
#include "boleto/DataHora.h"
#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarok::boleto {

class TTitulo;

// Mod 10, weights 2 and 1 from the right, digits of the products summed.
QString Modulo10(const QString& texto);
// Mod 11, weights 2 to base from the right; with resto the remainder itself (0 to 10).
QString Modulo11(const QString& texto, int base = 9, bool resto = false);
QString Modulo11Padrao(const QString& texto);
// Sum of the digits weighted by "019731973197319731973", mod 10 (not complemented).
QString Modulo10Pesos(const QString& texto);
// As Modulo11, except that a remainder of 0 gives 1.
QString Modulo11Base(const QString& texto, int base = 9, bool resto = false);

// The same routines over single-byte digits, the result as a number (Modulo11 with resto
// and Modulo11Base with resto may give 10). They raise as the text forms do.
int ValorModulo10(std::string_view digitos);
int ValorModulo10(QStringView digitos);
int ValorModulo11(std::string_view digitos, int base = 9, bool resto = false);
int ValorModulo11(QStringView digitos, int base = 9, bool resto = false);
int ValorModulo10Pesos(std::string_view digitos);
int ValorModulo11Base(std::string_view digitos, int base = 9, bool resto = false);

// Days from 1997-10-07 to the date, negative before it.
int FatorVencimento(TDateTime data);

// Upper case, trimmed, accents folded, other characters outside printable ASCII (and "?")
// blanked, then fitted to the width: right-aligned keeps the right-most characters.
QString FormatarTexto(const QString& texto, int largura, bool alinharEsquerda = false,
                      QChar preenchimento = QLatin1Char('0'));
// FormatarTexto written into `largura` bytes at destino (its result is printable ASCII).
void FormatarTextoEm(char* destino, QStringView texto, int largura, bool alinharEsquerda = false,
                     QChar preenchimento = QLatin1Char('0'));
// Edit-mask formatting, masks such as "#####\-##;0; ".
QString FormatarMascara(const QString& mascara, const QString& valor);
// The text from its first "-" or digit 1 to 9 on; empty when it has none.
QString RemoverZerosEsquerda(const QString& texto);
QStringView RemoverZerosEsquerda(QStringView texto);

// Without the blanks and control characters around it, as FormatarTexto trims.
QStringView Aparado(QStringView texto);

// A digit a slip types, as its one position takes it: without the blanks around it and the
// leading zeros beyond that position, as every field loses them ("07" and " 7 " are 7, "00"
// is 0).
inline QStringView DigitoDigitado(QStringView texto)
{
    texto = Aparado(texto);
    while (texto.size() > 1 && texto.front() == u'0')
        texto = texto.sliced(1);
    return texto;
}

// Numeric value of one decimal digit; raises ErroConversao otherwise.
int ValorDigito(QChar c);

// One field of FormatarTexto, to be written into a fixed text. A field of a slip carries its
// name and slip: fitted right-aligned, it refuses to lose a character other than "0" or a blank.
struct Formatado {
    QStringView texto;
    int largura;
    bool alinharEsquerda;
    QChar preenchimento;
    const char* campo = nullptr;
    const TTitulo* titulo = nullptr;
};

// Raises when fitting the named field right-aligned into its width would cut a character
// other than "0" or a blank; the message names the slip, the field, the value and the width.
void ExigirCabe(const char* campo, const TTitulo& titulo, QStringView texto, int largura);
// The cheap test first: only a text longer than the width can lose a character.
inline void ExigirCabe(const Formatado& f)
{
    if (f.campo && !f.alinharEsquerda && f.texto.size() > f.largura) [[unlikely]]
        ExigirCabe(f.campo, *f.titulo, f.texto, f.largura);
}
// "campo X do título de nosso número "N"": a field of a slip as the refusals name it.
QString CampoDoTitulo(const QString& campo, const TTitulo& titulo);
// Raises the refusal of ExigirCabe: the field of the slip does not hold the value in its width.
[[noreturn]] void RecusarLargura(const QString& campo, const TTitulo& titulo, QStringView texto, int largura);
// The first n characters of a field, trimmed, where a bank takes them instead of the
// right-most: a longer text first loses its leading zeros, down to n characters, and is refused
// as ExigirCabe refuses when another character would still go.
QStringView Primeiros(const char* campo, const TTitulo& titulo, QStringView texto, int n);
// The field trimmed, without its last k characters; refused when, without its leading
// zeros, it has k characters or fewer: nothing of the number would be left.
QStringView SemUltimos(const char* campo, const TTitulo& titulo, QStringView texto, int k);
// Raises the integer-conversion error for a field whose digits a check digit or a bar code
// needs, naming its right-most character that is no digit, the field, the slip and the value.
[[noreturn]] void RecusarNaoDigito(const char* campo, const TTitulo& titulo, QStringView texto);

[[noreturn]] void EstouroTextoFixo(int capacidade);

// Whether the n bytes are all digits 0-9, eight at a time: every digit a bank sums passes here.
inline bool SoDigitos(const char* p, int n)
{
    std::uint64_t ruim = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, p + i, sizeof x);
        // A byte below "0" wraps and one above "9" passes 15 with the 6 added: either sets a bit
        // of its high half. What it borrows or carries from its neighbour changes nothing then:
        // the group holds a non-digit anyway.
        const std::uint64_t d = x - 0x3030303030303030ull;
        ruim |= (d | (d + 0x0606060606060606ull)) & 0xF0F0F0F0F0F0F0F0ull;
    }
    for (; i < n; ++i)
        ruim |= unsigned(static_cast<unsigned char>(p[i])) - unsigned('0') > 9;
    return !ruim;
}

// A short single-byte text built in place: check digits, free fields and the 44 digits of a
// bar code are made without allocating. Writing beyond N characters is a programming error
// and raises.
template <int N>
class TextoFixo {
public:
    static constexpr int capacidade = N;

    TextoFixo() = default;
    explicit TextoFixo(std::string_view s) { *this << s; }

    int size() const { return m_n; }
    bool isEmpty() const { return m_n == 0; }
    const char* data() const { return m_c; }
    std::string_view vista() const { return {m_c, size_t(m_n)}; }
    char operator[](int i) const { return m_c[i]; }
    char& operator[](int i) { return m_c[i]; }

    // Room for n more characters, which the caller writes.
    char* acrescentar(int n)
    {
        if (n < 0 || m_n + n > N)
            EstouroTextoFixo(N);
        char* p = m_c + m_n;
        m_n += n;
        return p;
    }
    TextoFixo& operator<<(char c)
    {
        *acrescentar(1) = c;
        return *this;
    }
    TextoFixo& operator<<(std::string_view s)
    {
        std::memcpy(acrescentar(int(s.size())), s.data(), s.size());
        return *this;
    }
    template <int M>
    TextoFixo& operator<<(const TextoFixo<M>& t)
    {
        return *this << t.vista();
    }
    TextoFixo& operator<<(const Formatado& f)
    {
        const int w = f.largura > 0 ? f.largura : 0;
        ExigirCabe(f);
        char* p = acrescentar(w);
        FormatarTextoEm(p, f.texto, w, f.alinharEsquerda, f.preenchimento);
        // A field of the slip is written here for its digits: one that holds another
        // character is named now, where its name is known.
        if (f.campo && !SoDigitos(p, w)) [[unlikely]]
            RecusarNaoDigito(f.campo, *f.titulo, f.texto);
        return *this;
    }
    // A number in decimal, at least `largura` digits, zero-filled (n >= 0).
    TextoFixo& numero(long long n, int largura = 1)
    {
        char d[20];
        int k = 0;
        do {
            d[k++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        const int zeros = largura > k ? largura - k : 0;
        char* p = acrescentar(zeros + k);
        std::memset(p, '0', size_t(zeros));
        p += zeros;
        while (k > 0)
            *p++ = d[--k];
        return *this;
    }

    bool operator==(std::string_view s) const { return vista() == s; }
    QString texto() const { return QString::fromLatin1(m_c, m_n); }
    operator QString() const { return texto(); }

private:
    char m_c[N];
    int m_n = 0;
};

// A check digit as a bank gives it: one or two characters ("P", "10", bank 021's pair).
using Digito = TextoFixo<2>;
inline Digito DigitoDe(int valor)
{
    Digito d;
    d.numero(valor);
    return d;
}
// The digit as a text; a single digit is one of ten texts made once, so that the check digit
// that every record of a remittance carries allocates nothing.
QString TextoDigito(const Digito& d);

} // namespace tarok::boleto
