#include "boleto/DocumentoJson.h"
#include <QJsonArray>
#include <QJsonObject>
#include <cctype>
#include <limits>

namespace tarok::boleto {

PosicaoTexto PosicaoNoTexto(const QByteArray& texto, qsizetype deslocamento)
{
    deslocamento = qBound<qsizetype>(0, deslocamento, texto.size());
    qsizetype inicioLinha = 0;
    int linha = 1;
    for (qsizetype i = 0; i < deslocamento; ++i)
        if (texto[i] == '\n') {
            ++linha;
            inicioLinha = i + 1;
        }
    if (inicioLinha == 0 && texto.startsWith("\xEF\xBB\xBF"))
        inicioLinha = qMin<qsizetype>(3, deslocamento);
    int coluna = 1;
    for (qsizetype i = inicioLinha; i < deslocamento; ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80)
            ++coluna;
    return {linha, coluna};
}

ErroJson::ErroJson(const QString& motivo, qsizetype deslocamento, PosicaoTexto posicao)
    : ErroCobranca(QStringLiteral("JSON inválido na linha %1, coluna %2: %3").arg(posicao.linha).arg(posicao.coluna).arg(motivo)),
      m_motivo(motivo), m_deslocamento(deslocamento), m_posicao(posicao)
{
}

// The reading: one pass over the bytes, a node a value, the nesting bounded as Qt bounds it.
class LeitorJson {
public:
    explicit LeitorJson(DocumentoJson& d) : d(d), p(d.m_texto.constData()), n(d.m_texto.size()) {}

    void ler()
    {
        if (d.m_texto.size() >= qsizetype(std::numeric_limits<std::uint32_t>::max()))
            d.falhar(QStringLiteral("too large document"), 0);
        if (n >= 3 && d.m_texto.startsWith("\xEF\xBB\xBF"))
            i = 3;
        // Every value is the top one or follows a "[", a ":" or a ",": room for all of them at
        // once, so the nodes are never moved while the text is read.
        size_t valores = 1;
        for (qsizetype k = 0; k < n; ++k)
            valores += p[k] == '[' || p[k] == ':' || p[k] == ',';
        d.m_nos.reserve(valores);
        valor(0);
        brancos();
        if (i < n)
            d.falhar(QStringLiteral("garbage at the end of the document"), i);
    }

private:
    using Tipo = ValorJson::Tipo;
    static constexpr int kProfundidade = 1024;

    [[noreturn]] void falhar(const char* motivo, qsizetype onde) { d.falhar(QString::fromLatin1(motivo), onde); }
    // A text that stops short: named at its last character that is no blank.
    [[noreturn]] void curto(const char* motivo)
    {
        qsizetype j = n - 1;
        while (j > 0 && branco(p[j]))
            --j;
        falhar(motivo, std::max<qsizetype>(j, 0));
    }
    static bool branco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void brancos()
    {
        while (i < n && branco(p[i]))
            ++i;
    }
    static bool digito(char c) { return c >= '0' && c <= '9'; }

    std::uint32_t novo(Tipo tipo, qsizetype inicio)
    {
        DocumentoJson::No no;
        no.tipo = tipo;
        no.inicio = std::uint32_t(inicio);
        d.m_nos.push_back(no);
        return std::uint32_t(d.m_nos.size() - 1);
    }
    void fechar(std::uint32_t no) { d.m_nos[no].fim = std::uint32_t(d.m_nos.size()); }

    void valor(int profundidade)
    {
        brancos();
        if (i >= n)
            curto("illegal value");
        switch (p[i]) {
        case '{': return objeto(profundidade);
        case '[': return lista(profundidade);
        case '"': {
            const std::uint32_t no = novo(Tipo::Texto, i + 1);
            bool escapes = false;
            d.m_nos[no].tamanho = std::uint32_t(texto(escapes) - d.m_nos[no].inicio);
            d.m_nos[no].escapes = escapes;
            return fechar(no);
        }
        case 't': return literal("true", Tipo::Booleano, true);
        case 'f': return literal("false", Tipo::Booleano, false);
        case 'n': return literal("null", Tipo::Nulo, false);
        default:
            if (p[i] == '-' || digito(p[i]))
                return numero();
            falhar("illegal value", i);
        }
    }

    void literal(std::string_view palavra, Tipo tipo, bool verdadeiro)
    {
        if (std::string_view(p + i, size_t(std::min<qsizetype>(n - i, qsizetype(palavra.size())))) != palavra)
            falhar("illegal value", i);
        const std::uint32_t no = novo(tipo, i);
        d.m_nos[no].verdadeiro = verdadeiro;
        d.m_nos[no].tamanho = std::uint32_t(palavra.size());
        i += qsizetype(palavra.size());
        fechar(no);
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    void numero()
    {
        const qsizetype inicio = i;
        if (p[i] == '-')
            ++i;
        const auto algarismos = [&] {
            const qsizetype de = i;
            while (i < n && digito(p[i]))
                ++i;
            if (i == de)
                falhar("illegal number", inicio);
        };
        if (i < n && p[i] == '0')
            ++i;
        else
            algarismos();
        if (i < n && p[i] == '.') {
            ++i;
            algarismos();
        }
        if (i < n && (p[i] == 'e' || p[i] == 'E')) {
            ++i;
            if (i < n && (p[i] == '+' || p[i] == '-'))
                ++i;
            algarismos();
        }
        const std::uint32_t no = novo(Tipo::Numero, inicio);
        d.m_nos[no].tamanho = std::uint32_t(i - inicio);
        fechar(no);
    }

    // From the opening quote at i to past the closing one; returns where the closing quote
    // stands. UTF-8 is checked as Qt checks it: no overlong form, no surrogate, nothing past
    // U+10FFFF.
    qsizetype texto(bool& escapes)
    {
        const qsizetype abre = i++;
        for (;;) {
            if (i >= n)
                falhar("unterminated string", abre);
            const unsigned char c = static_cast<unsigned char>(p[i]);
            if (c == '"')
                break;
            if (c == '\\') {
                escapes = true;
                escape();
            } else if (c < 0x20) {
                falhar("control character in a string (write it as an escape)", i);
            } else if (c < 0x80) {
                ++i;
            } else {
                utf8(c);
            }
        }
        return i++;
    }

    void escape()
    {
        const qsizetype de = i++;
        if (i >= n)
            falhar("unterminated string", de);
        switch (p[i]) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
            ++i;
            return;
        case 'u':
            for (int k = 1; k <= 4; ++k)
                if (i + k >= n || !std::isxdigit(static_cast<unsigned char>(p[i + k])))
                    falhar("invalid escape sequence", de);
            i += 5;
            return;
        default:
            falhar("invalid escape sequence", de);
        }
    }

    void utf8(unsigned char c)
    {
        const qsizetype de = i;
        int seguintes;
        std::uint32_t u;
        if (c >= 0xC2 && c <= 0xDF) {
            seguintes = 1;
            u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguintes = 2;
            u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguintes = 3;
            u = c & 0x07;
        } else {
            falhar("invalid UTF8 string", de);
        }
        for (int k = 1; k <= seguintes; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(p[i + k]) & 0xC0) != 0x80)
                falhar("invalid UTF8 string", de);
            u = (u << 6) | (static_cast<unsigned char>(p[i + k]) & 0x3F);
        }
        const std::uint32_t menor = seguintes == 1 ? 0x80 : seguintes == 2 ? 0x800 : 0x10000;
        if (u < menor || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            falhar("invalid UTF8 string", de);
        i += seguintes + 1;
    }

    void aninhar(int profundidade)
    {
        if (profundidade >= kProfundidade)
            falhar("too deeply nested document", i);
    }

    void lista(int profundidade)
    {
        aninhar(profundidade);
        const std::uint32_t no = novo(Tipo::Lista, i);
        ++i;
        brancos();
        if (i < n && p[i] == ']') {
            ++i;
            return fechar(no);
        }
        for (;;) {
            valor(profundidade + 1);
            ++d.m_nos[no].itens;
            brancos();
            if (i >= n)
                curto("unterminated array");
            if (p[i] == ']')
                break;
            if (p[i] != ',')
                falhar("missing value separator", i);
            ++i;
        }
        ++i;
        fechar(no);
    }

    void objeto(int profundidade)
    {
        aninhar(profundidade);
        const std::uint32_t no = novo(Tipo::Objeto, i);
        ++i;
        brancos();
        if (i < n && p[i] == '}') {
            ++i;
            return fechar(no);
        }
        for (;;) {
            brancos();
            if (i >= n)
                curto("unterminated object");
            if (p[i] != '"')
                falhar("a member's name, a text, expected", i);
            const qsizetype chave = i + 1;
            bool escapes = false;
            const qsizetype fimChave = texto(escapes);
            brancos();
            if (i >= n)
                curto("unterminated object");
            if (p[i] != ':')
                falhar("missing name separator", i);
            ++i;
            const std::uint32_t membro = std::uint32_t(d.m_nos.size());
            valor(profundidade + 1);
            DocumentoJson::No& m = d.m_nos[membro];
            m.chave = std::uint32_t(chave);
            m.tamanhoChave = std::uint32_t(fimChave - chave);
            m.chaveEscapes = escapes;
            ++d.m_nos[no].itens;
            brancos();
            if (i >= n)
                curto("unterminated object");
            if (p[i] == '}')
                break;
            if (p[i] != ',')
                falhar("missing value separator", i);
            ++i;
        }
        ++i;
        fechar(no);
    }

    DocumentoJson& d;
    const char* p;
    qsizetype n;
    qsizetype i = 0;
};

DocumentoJson::DocumentoJson(QByteArray texto)
    : m_texto(std::move(texto))
{
    LeitorJson(*this).ler();
}

void DocumentoJson::falhar(const QString& motivo, qsizetype deslocamento) const
{
    throw ErroJson(motivo, deslocamento, PosicaoNoTexto(m_texto, deslocamento));
}

namespace {

int hex(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

} // namespace

// The bytes were checked by the reading: escapes are whole, UTF-8 is sound.
QString DocumentoJson::textoDe(std::uint32_t inicio, std::uint32_t tamanho, bool escapes) const
{
    const char* s = m_texto.constData() + inicio;
    if (!escapes)
        return QString::fromUtf8(s, tamanho);
    QString r;
    r.reserve(tamanho);
    std::uint32_t de = 0;
    for (std::uint32_t k = 0; k < tamanho;) {
        if (s[k] != '\\') {
            ++k;
            continue;
        }
        r += QString::fromUtf8(s + de, k - de);
        const char e = s[k + 1];
        k += 2;
        switch (e) {
        case 'b': r += u'\b'; break;
        case 'f': r += u'\f'; break;
        case 'n': r += u'\n'; break;
        case 'r': r += u'\r'; break;
        case 't': r += u'\t'; break;
        case 'u':
            r += QChar(char16_t((hex(s[k]) << 12) | (hex(s[k + 1]) << 8) | (hex(s[k + 2]) << 4) | hex(s[k + 3])));
            k += 4;
            break;
        default: r += QLatin1Char(e); break; // " \ /
        }
        de = k;
    }
    r += QString::fromUtf8(s + de, tamanho - de);
    return r;
}

ValorJson::Tipo ValorJson::tipo() const
{
    return m_doc ? m_doc->m_nos[m_no].tipo : Tipo::Ausente;
}

bool ValorJson::booleano() const
{
    return m_doc && m_doc->m_nos[m_no].verdadeiro;
}

QString ValorJson::texto() const
{
    if (!m_doc)
        return {};
    const DocumentoJson::No& no = m_doc->m_nos[m_no];
    if (no.tipo == Tipo::Texto)
        return m_doc->textoDe(no.inicio, no.tamanho, no.escapes);
    if (no.tipo == Tipo::Numero)
        return QString::fromLatin1(m_doc->m_texto.constData() + no.inicio, no.tamanho);
    return {};
}

std::string_view ValorJson::escrito() const
{
    if (!m_doc)
        return {};
    const DocumentoJson::No& no = m_doc->m_nos[m_no];
    return {m_doc->m_texto.constData() + no.inicio, no.tamanho};
}

qsizetype ValorJson::deslocamento() const
{
    return m_doc ? qsizetype(m_doc->m_nos[m_no].inicio) - (ehTexto() ? 1 : 0) : 0;
}

int ValorJson::tamanho() const
{
    return m_doc ? int(m_doc->m_nos[m_no].itens) : 0;
}

ValorJson::Iterador ValorJson::begin() const
{
    const bool contem = ehLista() || ehObjeto();
    return Iterador(m_doc, contem ? m_no + 1 : (m_doc ? m_doc->m_nos[m_no].fim : 0));
}

ValorJson::Iterador ValorJson::end() const
{
    return Iterador(m_doc, m_doc ? m_doc->m_nos[m_no].fim : 0);
}

ValorJson::Iterador& ValorJson::Iterador::operator++()
{
    m_no = m_doc->m_nos[m_no].fim;
    return *this;
}

QString ValorJson::chave() const
{
    if (!m_doc)
        return {};
    const DocumentoJson::No& no = m_doc->m_nos[m_no];
    return m_doc->textoDe(no.chave, no.tamanhoChave, no.chaveEscapes);
}

std::string_view ValorJson::chaveEscrita() const
{
    if (!m_doc)
        return {};
    const DocumentoJson::No& no = m_doc->m_nos[m_no];
    return {m_doc->m_texto.constData() + no.chave, no.tamanhoChave};
}

bool ValorJson::chaveIgual(std::string_view nome) const
{
    if (!m_doc)
        return false;
    const DocumentoJson::No& no = m_doc->m_nos[m_no];
    if (!no.chaveEscapes)
        return std::string_view(m_doc->m_texto.constData() + no.chave, no.tamanhoChave) == nome;
    return chave() == QString::fromUtf8(nome.data(), qsizetype(nome.size()));
}

ValorJson ValorJson::membro(std::string_view nome) const
{
    ValorJson achado;
    if (ehObjeto())
        for (const ValorJson m : *this)
            if (m.chaveIgual(nome))
                achado = m;
    return achado;
}

QJsonValue ValorJson::paraQJson() const
{
    switch (tipo()) {
    case Tipo::Ausente: return QJsonValue(QJsonValue::Undefined);
    case Tipo::Nulo: return QJsonValue(QJsonValue::Null);
    case Tipo::Booleano: return booleano();
    case Tipo::Texto: return texto();
    case Tipo::Numero: {
        const QByteArray n = QByteArray::fromRawData(escrito().data(), qsizetype(escrito().size()));
        bool ok = false;
        if (const qlonglong inteiro = n.toLongLong(&ok); ok)
            return QJsonValue(qint64(inteiro));
        const double d = n.toDouble(&ok);
        if (!ok)
            m_doc->falhar(QStringLiteral("illegal number"), deslocamento());
        return d;
    }
    case Tipo::Lista: {
        QJsonArray a;
        for (const ValorJson v : *this)
            a.append(v.paraQJson());
        return a;
    }
    case Tipo::Objeto: {
        QJsonObject o;
        for (const ValorJson v : *this)
            o.insert(v.chave(), v.paraQJson());
        return o;
    }
    }
    return {};
}

} // namespace tarok::boleto
