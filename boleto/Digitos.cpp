#include "boleto/Digitos.h"
#include "boleto/FormatoBoleto.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Cobranca.h"
#include <QVarLengthArray>
#include <array>
#include <cstdlib>

namespace tarok::boleto {

int ValorDigito(QChar c)
{
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9')
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    return u - u'0';
}

namespace {

[[noreturn, gnu::noinline]] void falharDigito(char16_t u)
{
    ValorDigito(QChar(u)); // raises with the character in its message
    std::abort();
}

inline char16_t unidade(char c) { return uchar(c); }
inline char16_t unidade(QChar c) { return c.unicode(); }

template <typename Ch>
inline int valorDigito(Ch c)
{
    const unsigned d = unsigned(unidade(c)) - u'0';
    if (d > 9) [[unlikely]]
        falharDigito(unidade(c));
    return int(d);
}

// The walks sum first and look at the characters after: a text that holds a non-digit
// raises for the right-most one, as a walk from the right that stops at it would.
template <typename Ch>
[[noreturn, gnu::noinline]] void falharNaoDigito(const Ch* texto, qsizetype n)
{
    for (qsizetype i = n - 1; i >= 0; --i)
        valorDigito(texto[i]);
    std::abort();
}

// Weights from the right-most digit, 2 up to the base and again from 2, for the bases the
// banks use; other bases and longer texts take the plain walk.
constexpr int kPesosMax = 64;
constexpr auto kPesos = [] {
    std::array<std::array<unsigned char, kPesosMax>, 11> t{};
    for (int base = 2; base <= 10; ++base) {
        int peso = 2;
        for (int k = 0; k < kPesosMax; ++k) {
            t[size_t(base)][size_t(k)] = (unsigned char)peso;
            peso = peso >= base ? 2 : peso + 1;
        }
    }
    return t;
}();

// The text forms and the single-byte forms share one walk each.
template <typename Ch>
int somaPesos(const Ch* texto, qsizetype n, int base)
{
    unsigned soma = 0;
    unsigned ruim = 0;
    if (base >= 2 && base <= 10 && n <= kPesosMax) {
        const unsigned char* pesos = kPesos[size_t(base)].data();
        const Ch* fim = texto + n - 1;
        unsigned soma2 = 0;
        qsizetype k = 0;
        for (; k + 2 <= n; k += 2) {
            const unsigned a = unsigned(unidade(fim[-k])) - u'0';
            const unsigned b = unsigned(unidade(fim[-k - 1])) - u'0';
            ruim |= (a > 9) | (b > 9);
            soma += a * pesos[k];
            soma2 += b * pesos[k + 1];
        }
        if (k < n) {
            const unsigned a = unsigned(unidade(fim[-k])) - u'0';
            ruim |= a > 9;
            soma += a * pesos[k];
        }
        soma += soma2;
    } else {
        unsigned peso = 2;
        for (qsizetype i = n - 1; i >= 0; --i) {
            const unsigned d = unsigned(unidade(texto[i])) - u'0';
            ruim |= d > 9;
            soma += d * peso;
            peso = int(peso) >= base ? 2 : peso + 1;
        }
    }
    if (ruim)
        falharNaoDigito(texto, n);
    return int(soma);
}

template <typename Ch>
int modulo10(const Ch* texto, qsizetype n)
{
    // Weight 2 from the right-most digit, then 1, 2, ...; the digits of 2d add up to 2d,
    // less 9 from 10 on.
    unsigned soma = 0;
    unsigned ruim = 0;
    qsizetype i = n - 1;
    for (; i >= 1; i -= 2) {
        const unsigned a = unsigned(unidade(texto[i])) - u'0';
        const unsigned b = unsigned(unidade(texto[i - 1])) - u'0';
        ruim |= (a > 9) | (b > 9);
        soma += 2 * a - (a >= 5 ? 9 : 0) + b;
    }
    if (i == 0) {
        const unsigned a = unsigned(unidade(texto[0])) - u'0';
        ruim |= a > 9;
        soma += 2 * a - (a >= 5 ? 9 : 0);
    }
    if (ruim)
        falharNaoDigito(texto, n);
    const int r = int(soma % 10);
    return r == 0 ? 0 : 10 - r;
}

int modulo11(int soma, bool resto)
{
    const int r = soma % 11;
    if (resto)
        return r;
    const int d = 11 - r;
    return d > 9 ? 0 : d;
}

template <typename Ch>
int modulo10Pesos(const Ch* texto, qsizetype n)
{
    static const char pesos[] = "019731973197319731973";
    constexpr qsizetype kPesos = sizeof(pesos) - 1;
    if (n > kPesos)
        throw ErroCobranca(QStringLiteral("Modulo10Pesos: o texto tem mais de %1 dígitos").arg(kPesos));
    int soma = 0;
    for (qsizetype i = 0; i < n; ++i)
        soma += valorDigito(texto[i]) * (pesos[i] - '0');
    return soma % 10;
}

int modulo11Base(int soma, bool resto)
{
    const int r = soma % 11;
    if (resto)
        return r;
    if (r == 0)
        return 1;
    if (r == 1)
        return 0;
    return 11 - r;
}

// Literal texts cost no allocation when copied.
QString digito(int d)
{
    static const QString kDigitos[] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
    };
    return d >= 0 && d <= 10 ? kDigitos[d] : QString::number(d);
}

} // namespace

QString Modulo10(const QString& texto)
{
    return digito(modulo10(texto.constData(), texto.size()));
}

QString Modulo11(const QString& texto, int base, bool resto)
{
    return digito(modulo11(somaPesos(texto.constData(), texto.size(), base), resto));
}

QString Modulo11Padrao(const QString& texto)
{
    return Modulo11(texto, 9, false);
}

QString Modulo10Pesos(const QString& texto)
{
    return digito(modulo10Pesos(texto.constData(), texto.size()));
}

QString Modulo11Base(const QString& texto, int base, bool resto)
{
    return digito(modulo11Base(somaPesos(texto.constData(), texto.size(), base), resto));
}

int ValorModulo10(std::string_view digitos)
{
    return modulo10(digitos.data(), qsizetype(digitos.size()));
}

int ValorModulo11(std::string_view digitos, int base, bool resto)
{
    return modulo11(somaPesos(digitos.data(), qsizetype(digitos.size()), base), resto);
}

int ValorModulo10(QStringView digitos)
{
    return modulo10(digitos.data(), digitos.size());
}

int ValorModulo11(QStringView digitos, int base, bool resto)
{
    return modulo11(somaPesos(digitos.data(), digitos.size(), base), resto);
}

int ValorModulo10Pesos(std::string_view digitos)
{
    return modulo10Pesos(digitos.data(), qsizetype(digitos.size()));
}

int ValorModulo11Base(std::string_view digitos, int base, bool resto)
{
    return modulo11Base(somaPesos(digitos.data(), qsizetype(digitos.size()), base), resto);
}

int FatorVencimento(TDateTime data)
{
    constexpr double kBase = 35710; // 1997-10-07
    return int(data - kBase); // truncated toward zero
}

namespace {

// One character outside ASCII after upper-casing, folded: accented capitals lose their
// accent, a capital that is printable ASCII stands, anything else is a blank.
[[gnu::noinline]] char dobrarLatino(char16_t u)
{
    u = QChar(u).toUpper().unicode();
    if (u >= 32 && u <= 126 && u != u'?') return char(u);
    if (u >= 192 && u <= 196) return 'A';
    if (u == 199) return 'C';
    if (u >= 200 && u <= 203) return 'E';
    if (u >= 204 && u <= 207) return 'I';
    if (u == 209) return 'N';
    if (u >= 210 && u <= 214) return 'O';
    if (u >= 217 && u <= 220) return 'U';
    return ' ';
}

// ASCII upper-cased and folded: printable ASCII except "?" stands, the rest is a blank.
constexpr auto kAsciiDobrado = [] {
    std::array<char, 128> t{};
    for (int u = 0; u < 128; ++u)
        t[size_t(u)] = u >= 'a' && u <= 'z' ? char(u - 32) : u >= 32 && u <= 126 && u != '?' ? char(u) : ' ';
    return t;
}();

inline char dobrar(char16_t u)
{
    return u < 128 ? kAsciiDobrado[u] : dobrarLatino(u);
}

// Blanks and control characters are trimmed; upper-casing never makes or unmakes one.
bool apara(char16_t u) { return u <= 32; }

bool ehAsciiAlfanumerico(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

// Character by character, so the length stands: a letter without a one-character capital
// ("ß", ligatures) stays one character and becomes a blank. Fixed-width records depend on it.
void FormatarTextoEm(char* destino, QStringView texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    char fill = ' ';
    if (ehAsciiAlfanumerico(preenchimento))
        fill = dobrar(preenchimento.unicode());
    const char16_t* c = texto.utf16();
    const qsizetype w = std::max(largura, 0);
    qsizetype b = 0, e = texto.size();
    if (!alinharEsquerda && e <= w) {
        // Digits alone need neither trimming nor folding: most fields of a bar code.
        unsigned ruim = 0;
        char* p = destino + (w - e);
        for (qsizetype i = 0; i < e; ++i) {
            ruim |= unsigned(c[i]) - u'0' > 9;
            p[i] = char(c[i]);
        }
        if (!ruim) {
            std::memset(destino, fill, size_t(w - e));
            return;
        }
    }
    while (b < e && apara(c[b])) ++b;
    while (e > b && apara(c[e - 1])) --e;
    const qsizetype n = e - b;
    const qsizetype usados = std::min(n, w);
    const qsizetype de = alinharEsquerda ? b : e - usados;
    char* p = destino;
    if (!alinharEsquerda)
        for (qsizetype i = usados; i < w; ++i)
            *p++ = fill;
    for (qsizetype i = de; i < de + usados; ++i)
        *p++ = dobrar(c[i]);
    if (alinharEsquerda)
        for (qsizetype i = usados; i < w; ++i)
            *p++ = fill;
}

QString FormatarTexto(const QString& texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    const int w = std::max(largura, 0);
    QVarLengthArray<char, 256> bytes(w);
    FormatarTextoEm(bytes.data(), texto, w, alinharEsquerda, preenchimento);
    return QString::fromLatin1(bytes.data(), w);
}

QStringView Aparado(QStringView texto)
{
    qsizetype b = 0, e = texto.size();
    while (b < e && apara(texto[b].unicode())) ++b;
    while (e > b && apara(texto[e - 1].unicode())) --e;
    return texto.sliced(b, e - b);
}

QString TextoDigito(const Digito& d)
{
    static const QString kUm[] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
    };
    if (d.size() == 1 && d[0] >= '0' && d[0] <= '9')
        return kUm[d[0] - '0'];
    return d.texto();
}

QString CampoDoTitulo(const QString& campo, const TTitulo& titulo)
{
    return QStringLiteral("campo %1 do título de nosso número \"%2\"").arg(campo, titulo.NossoNumero);
}

void RecusarLargura(const QString& campo, const TTitulo& titulo, QStringView texto, int largura)
{
    throw ErroCobranca(QStringLiteral("O %1 não comporta o valor \"%2\" em %3 %4")
                           .arg(CampoDoTitulo(campo, titulo), texto.toString())
                           .arg(largura)
                           .arg(largura == 1 ? QStringLiteral("posição") : QStringLiteral("posições")));
}

void ExigirCabe(const char* campo, const TTitulo& titulo, QStringView texto, int largura)
{
    const QStringView t = Aparado(texto);
    const int w = std::max(largura, 0);
    // Leading zeros and blanks may go: "000000002" is the same number in 8 positions.
    for (qsizetype i = 0; i < t.size() - w; ++i) {
        const char16_t u = t[i].unicode();
        if (u != u'0' && !apara(u))
            RecusarLargura(QLatin1String(campo), titulo, texto, w);
    }
}

QStringView Primeiros(const char* campo, const TTitulo& titulo, QStringView texto, int n)
{
    const QStringView t = Aparado(texto);
    if (t.size() <= n)
        return t;
    ExigirCabe(campo, titulo, texto, n);
    return t.last(n);
}

QStringView SemUltimos(const char* campo, const TTitulo& titulo, QStringView texto, int k)
{
    // Cut after trimming: "1234   " loses "234", as "1234" does, not its blanks.
    const QStringView aparado = Aparado(texto);
    QStringView t = aparado;
    while (!t.isEmpty() && t.front() == u'0')
        t = t.sliced(1);
    if (t.size() <= k)
        throw ErroCobranca(QStringLiteral("O %1 precisa de mais de %2 caracteres além dos zeros à esquerda: \"%3\"")
                               .arg(CampoDoTitulo(QLatin1String(campo), titulo)).arg(k).arg(texto.toString()));
    return aparado.first(aparado.size() - k);
}

void RecusarNaoDigito(const char* campo, const TTitulo& titulo, QStringView texto)
{
    // The right-most character that is no digit, as the digit routines would name it, but as typed.
    const QStringView t = Aparado(texto);
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const char16_t u = t[i].unicode();
        if (u < u'0' || u > u'9')
            throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido no %2: \"%3\"")
                                    .arg(t[i], CampoDoTitulo(QLatin1String(campo), titulo), texto.toString()));
    }
    std::abort(); // only called for a text that holds a non-digit
}

void EstouroTextoFixo(int capacidade)
{
    throw ErroCobranca(QStringLiteral("TextoFixo: mais de %1 caracteres").arg(capacidade));
}

QStringView RemoverZerosEsquerda(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'-' || (u >= u'1' && u <= u'9'))
            return texto.sliced(i);
    }
    return {};
}

QString RemoverZerosEsquerda(const QString& texto)
{
    const QStringView resto = RemoverZerosEsquerda(QStringView(texto));
    return resto.size() == texto.size() ? texto : resto.toString();
}

QString FormatarMascara(const QString& mascara, const QString& valor)
{
    // picture;flag;blank
    const QStringList partes = mascara.split(QLatin1Char(';'));
    QString figura = partes.value(0);
    const bool guardaLiterais = partes.size() > 1 && partes[1] != QLatin1String("0");
    const QChar branco = partes.size() > 2 && !partes[2].isEmpty() ? partes[2][0] : QLatin1Char(' ');

    bool daDireita = false;
    if (figura.startsWith(QLatin1Char('!'))) {
        daDireita = true;
        figura.remove(0, 1);
    }
    // The picture as positions: a data position (null) or a literal character.
    struct Posicao { bool dado; QChar literal; };
    std::vector<Posicao> posicoes;
    static const QString dados = QStringLiteral("#90AaCcLl");
    for (qsizetype i = 0; i < figura.size(); ++i) {
        const QChar c = figura[i];
        if (c == QLatin1Char('\\') && i + 1 < figura.size())
            posicoes.push_back({false, figura[++i]});
        else if (dados.contains(c))
            posicoes.push_back({true, {}});
        else if (c == QLatin1Char('/'))
            posicoes.push_back({false, SeparadorData()});
        else if (c == QLatin1Char(':'))
            posicoes.push_back({false, SeparadorHora()});
        else
            posicoes.push_back({false, c});
    }

    // Characters of the value that go to data positions; a value that keeps its literals
    // carries them in their places.
    QString dadosValor;
    if (guardaLiterais) {
        qsizetype v = 0;
        for (const Posicao& p : posicoes) {
            if (v >= valor.size()) break;
            if (!p.dado && valor[v] == p.literal) { ++v; continue; }
            if (p.dado) dadosValor.append(valor[v++]);
        }
    } else {
        dadosValor = valor;
    }

    qsizetype nDados = 0;
    for (const Posicao& p : posicoes)
        nDados += p.dado;
    // Characters beyond the data positions are kept outside the picture, not lost:
    // 12345678 under "#####\-##" gives 12345-678.
    QString cheio, sobra;
    if (daDireita) {
        cheio = dadosValor.right(nDados);
        sobra = dadosValor.left(dadosValor.size() - cheio.size());
        cheio.prepend(QString(nDados - cheio.size(), branco));
    } else {
        cheio = dadosValor.left(nDados);
        sobra = dadosValor.mid(cheio.size());
        cheio.append(QString(nDados - cheio.size(), branco));
    }

    QString resultado;
    resultado.reserve(qsizetype(posicoes.size()) + sobra.size());
    if (daDireita)
        resultado += sobra;
    qsizetype d = 0;
    for (const Posicao& p : posicoes)
        resultado.append(p.dado ? cheio[d++] : p.literal);
    if (!daDireita)
        resultado += sobra;
    return resultado;
}

} // namespace tarok::boleto
