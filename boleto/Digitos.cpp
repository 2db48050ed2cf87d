#include "boleto/Digitos.h"
#include "boleto/FormatoBoleto.h"
#include "boleto/CobrancaErro.h"

namespace tarok::boleto {

int ValorDigito(QChar c)
{
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9')
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    return u - u'0';
}

namespace {

// Sum of the digits weighted 2, 3, ... base, 2, ... from the right-most digit.
int somaPesos(const QString& texto, int base)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += ValorDigito(texto[i]) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    return soma;
}

QString digito(int d) { return QString::number(d); }

} // namespace

QString Modulo10(const QString& texto)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const int p = ValorDigito(texto[i]) * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    const int r = soma % 10;
    return digito(r == 0 ? 0 : 10 - r);
}

QString Modulo11(const QString& texto, int base, bool resto)
{
    const int r = somaPesos(texto, base) % 11;
    if (resto)
        return digito(r);
    const int d = 11 - r;
    return digito(d > 9 ? 0 : d);
}

QString Modulo11Padrao(const QString& texto)
{
    return Modulo11(texto, 9, false);
}

QString Modulo10Pesos(const QString& texto)
{
    static const char pesos[] = "019731973197319731973";
    constexpr qsizetype kPesos = sizeof(pesos) - 1;
    if (texto.size() > kPesos)
        throw ErroCobranca(QStringLiteral("Modulo10Pesos: o texto tem mais de %1 dígitos").arg(kPesos));
    int soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        soma += ValorDigito(texto[i]) * (pesos[i] - '0');
    return digito(soma % 10);
}

QString Modulo11Base(const QString& texto, int base, bool resto)
{
    const int r = somaPesos(texto, base) % 11;
    if (resto)
        return digito(r);
    if (r == 0)
        return digito(1);
    if (r == 1)
        return digito(0);
    return digito(11 - r);
}

int FatorVencimento(TDateTime data)
{
    constexpr double kBase = 35710; // 1997-10-07
    return int(data - kBase); // truncated toward zero
}

namespace {

QChar dobrar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 32 && u <= 126 && u != u'?')
        return c;
    if (u >= 192 && u <= 196) return QLatin1Char('A');
    if (u == 199) return QLatin1Char('C');
    if (u >= 200 && u <= 203) return QLatin1Char('E');
    if (u >= 204 && u <= 207) return QLatin1Char('I');
    if (u == 209) return QLatin1Char('N');
    if (u >= 210 && u <= 214) return QLatin1Char('O');
    if (u >= 217 && u <= 220) return QLatin1Char('U');
    return QLatin1Char(' ');
}

bool ehAsciiAlfanumerico(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

QString FormatarTexto(const QString& texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    if (!ehAsciiAlfanumerico(preenchimento))
        preenchimento = QLatin1Char(' ');
    preenchimento = preenchimento.toUpper();
    // Character by character, so the length stands: a letter without a one-character capital
    // ("ß", ligatures) stays one character and becomes a blank below. Fixed-width records
    // depend on it.
    QString maiusculo = texto;
    for (QChar& c : maiusculo)
        c = c.toUpper();
    // Blanks and control characters at both ends go.
    qsizetype b = 0, e = maiusculo.size();
    while (b < e && maiusculo[b].unicode() <= 32) ++b;
    while (e > b && maiusculo[e - 1].unicode() <= 32) --e;
    const qsizetype n = e - b;
    const qsizetype w = std::max(largura, 0);

    // Folded characters are printable ASCII with the letters already capitals, so one pass
    // folds and fits.
    QString t;
    t.reserve(w);
    if (alinharEsquerda) {
        for (qsizetype i = b; i < b + std::min(n, w); ++i)
            t += dobrar(maiusculo[i]);
        for (qsizetype i = n; i < w; ++i)
            t += preenchimento;
    } else {
        for (qsizetype i = n; i < w; ++i)
            t += preenchimento;
        for (qsizetype i = e - std::min(n, w); i < e; ++i)
            t += dobrar(maiusculo[i]);
    }
    return t;
}

QString RemoverZerosEsquerda(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'-' || (u >= u'1' && u <= u'9'))
            return texto.mid(i);
    }
    return {};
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
