/*
 * Turns tables of fields into fixed-width text records, and lines of a file back into typed
 * values. For writing, a table is checked and its constant positions laid down once; Montar then
 * asks the sources for their values and rewrites the fields whose value changed since the record
 * before. For reading, a line is cut at the table's positions, converted by kind and handed to
 * each field's aplicar, in table order. Both directions remember the last value of a field, so a
 * remembered value must always match what the buffer or the last conversion holds. TitulosLidos
 * supplies the slips that the read values go into, each one begun from its predecessor.
 */
#include "boleto/cnab/CnabRegistro.h"
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CnabCampo.h"
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tarok::boleto::cnab {

namespace {

// A fault in a table is a std::logic_error, kept apart from the ErroCobranca that naoCabe raises
// for a value in the data.
[[noreturn]] void tabelaInvalida(const Registro& r, const Campo& f, const char* problema)
{
    throw std::logic_error(QStringLiteral("cnab::Escrever: %1, posições %2 a %3: %4")
                               .arg(QLatin1String(r.nome)).arg(f.inicio).arg(f.fim)
                               .arg(QLatin1String(problema)).toStdString());
}

QString textoDinheiro(Currency v)
{
    const std::int64_t c = v.centavos();
    // The sign is taken off before the division: -5 centavos divided by 100 gives 0, which would
    // lose it, while 5 with the sign put back gives "-0,05".
    const std::int64_t a = std::llabs(c);
    return QStringLiteral("%1%2,%3").arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString textoValor(const Valor& v)
{
    switch (v.tipo) {
    case Valor::Tipo::Texto: return QLatin1Char('"') + v.texto.toString() + QLatin1Char('"');
    case Valor::Tipo::Inteiro: return QString::number(v.inteiro);
    case Valor::Tipo::Dinheiro: return textoDinheiro(v.dinheiro);
    case Valor::Tipo::Data: {
        const QDate d = QDateDe(v.data);
        // A number that makes no valid date is shown raw, so that the message still tells what the
        // slip held.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString::number(v.data);
    }
    }
    return {};
}

[[noreturn]] void naoCabe(const Registro& r, const Campo& f, const Contexto& c, const Valor& v, Encaixe e)
{
    const QString motivo = e == Encaixe::Negativo
        ? QStringLiteral("não aceita o valor negativo %1").arg(textoValor(v))
        : QStringLiteral("não comporta o valor %1").arg(textoValor(v));
    QString mensagem = QStringLiteral("O campo %1 (posições %2 a %3) do %4 %5")
                           .arg(QLatin1String(f.nome)).arg(f.inicio).arg(f.fim)
                           .arg(QLatin1String(r.nome), motivo);
    // Headers and trailers also carry a slip in their context, the first one; deTitulo keeps the
    // message from blaming it.
    if (r.deTitulo)
        mensagem += QStringLiteral(" - ") + IdentificacaoTitulo(c.titulo);
    throw ErroCobranca(mensagem);
}

} // namespace

QString IdentificacaoTitulo(const TTitulo& t)
{
    return QStringLiteral("Nosso número: %1 / Seu número: %2").arg(t.NossoNumero, t.SeuNumero);
}

namespace {

// One field with a fonte, at d.
void escreverCampo(const Registro& r, const Campo& f, const Valor& v, QChar* d, const Contexto& c)
{
    // Both ends count: positions 77 to 79 are three characters.
    const int largura = f.fim - f.inicio + 1;
    Encaixe e = Encaixe::Cabe;
    const bool texto = v.tipo == Valor::Tipo::Texto;
    switch (f.tipo) {
    case Tipo::Texto:
    case Tipo::Chave:
        if (!texto)
            tabelaInvalida(r, f, "um campo X precisa de um texto");
        // The format holds no more: a reference text keeps its first characters.
        e = EscreverTexto(d, largura, v.texto, true, QLatin1Char(' '), false);
        break;
    case Tipo::Contador: {
        if (v.tipo != Valor::Tipo::Inteiro)
            tabelaInvalida(r, f, "um contador precisa de um inteiro");
        // A count of days keeps its right-most digits, as the layouts write it.
        std::int64_t modulo = 1;
        // Stops at 10^18, since one more product would overflow 64 bits.
        for (int i = 0; i < largura && modulo <= std::numeric_limits<std::int64_t>::max() / 10; ++i)
            modulo *= 10;
        // With two positions, 123 % 100 writes 23. A negative count goes in whole, because -100 %
        // 100 would be 0 and hide the sign from the writer's check.
        e = EscreverInteiro(d, largura, v.inteiro < 0 ? v.inteiro : v.inteiro % modulo);
        break;
    }
    case Tipo::Numero:
        if (texto)
            e = EscreverTexto(d, largura, v.texto, false, QLatin1Char('0'), true);
        else if (v.tipo == Valor::Tipo::Inteiro)
            e = EscreverInteiro(d, largura, v.inteiro);
        else
            tabelaInvalida(r, f, "um campo 9 precisa de um texto ou de um inteiro");
        break;
    case Tipo::Cep:
        if (!texto)
            tabelaInvalida(r, f, "o CEP é um texto");
        e = EscreverTexto(d, largura, v.texto, true, QLatin1Char('0'), false);
        break;
    case Tipo::Estado:
        if (!texto)
            tabelaInvalida(r, f, "o estado é um texto");
        e = EscreverTexto(d, largura, v.texto, false, QLatin1Char(' '), false);
        break;
    case Tipo::Valor:
        if (v.tipo != Valor::Tipo::Dinheiro)
            tabelaInvalida(r, f, "um campo V precisa de um valor em dinheiro");
        e = EscreverValor(d, largura, v.dinheiro);
        break;
    case Tipo::Data6:
    case Tipo::Data8:
    case Tipo::Hora6:
        // The date and hour writers are given no width, so a field of another width must be
        // stopped here, before they write over its neighbours or leave part of it unwritten.
        if (v.tipo != Valor::Tipo::Data || largura != (f.tipo == Tipo::Data8 ? 8 : 6))
            tabelaInvalida(r, f, "uma data precisa de uma data e da largura do seu formato");
        if (f.tipo == Tipo::Data6)
            e = EscreverData6(d, v.data);
        else if (f.tipo == Tipo::Data8)
            e = EscreverData8(d, v.data);
        else
            EscreverHora6(d, v.data);
        // Reports no fit, so e stays Cabe.
        break;
    default:
        break;
    }
    // Checked after the writer has had the buffer, which may then hold part of the value; Montar
    // counts on this exception to start afresh the next time.
    if (e != Encaixe::Cabe)
        naoCabe(r, f, c, v, e);
}

} // namespace

// Builds the template that Montar starts from and lists the fields that need a value. Only the
// address of r is kept, so the record and its table must outlive this object.
RegistroPreparado::RegistroPreparado(const Registro& r)
    : m_registro(&r), m_molde(r.tamanho, Qt::Uninitialized)
{
    QChar* base = m_molde.data();
    int proxima = 1;
    for (const Campo& f : r.campos) {
        const int largura = f.fim - f.inicio + 1;
        // Fields must be contiguous from position 1: after one ending at 9 the next begins at 10.
        // The test against r.tamanho comes before any write, which keeps d inside the template.
        if (f.inicio != proxima || largura < 1 || f.fim > r.tamanho)
            tabelaInvalida(r, f, "o campo não segue o anterior ou passa do registro");
        proxima = f.fim + 1;
        QChar* d = base + (f.inicio - 1);
        switch (f.tipo) {
        case Tipo::Literal: {
            int i = 0;
            for (; f.literal && i < largura && f.literal[i]; ++i)
                d[i] = QLatin1Char(f.literal[i]);
            // Refuses a literal that is too short or too long. For three positions, "01" stops
            // with i at 2, and "0123" stops at 3 with a character still left.
            if (!f.literal || i != largura || f.literal[i])
                tabelaInvalida(r, f, "o literal não tem a largura do campo");
            continue;
        }
        case Tipo::Brancos:
            Preencher(d, largura, QLatin1Char(' '));
            continue;
        case Tipo::Zeros:
            Preencher(d, largura, QLatin1Char('0'));
            continue;
        default:
            break;
        }
        if (!f.fonte && !f.texto)
            tabelaInvalida(r, f, "campo sem fonte");
        if (f.fonte && f.texto)
            tabelaInvalida(r, f, "campo com duas fontes");
        Preencher(d, largura, QLatin1Char(' ')); // written on the first line
        Lembranca& l = m_variaveis.emplace_back();
        l.campo = &f;
        l.fonte = f.fonte;
        l.fonteTexto = f.texto;
    }
    // The loop proves there are no gaps, but not that the table reaches the end of the record: a
    // table ending at 399 of 400 leaves proxima at 400 and is refused here.
    if (proxima != r.tamanho + 1)
        throw std::logic_error(QStringLiteral("cnab::Escrever: %1 termina na posição %2 e não em %3")
                                   .arg(QLatin1String(r.nome)).arg(proxima - 1).arg(r.tamanho).toStdString());
}

namespace {

using Lembranca = RegistroPreparado::Lembranca;

// An integer, money's raw value or a date's bits: what the value holds besides a text.
std::int64_t numeroDe(const Valor& v)
{
    std::int64_t bits;
    static_assert(sizeof v.inteiro == sizeof v.dinheiro && sizeof v.inteiro == sizeof v.data);
    // Copies the shared bytes of the union whichever member is set, so money and dates compare by
    // their bits, with no rounding or conversion.
    std::memcpy(&bits, &v.inteiro, sizeof bits);
    return bits;
}

bool igual(const Lembranca& l, const Valor& v)
{
    // The kind is compared too, as a source may give a text for one slip and an integer for the
    // next, and their numbers alone could agree.
    if (!l.definida || l.tipo != v.tipo)
        return false;
    if (v.tipo != Valor::Tipo::Texto)
        return l.numero == numeroDe(v);
    return MesmoTexto(QStringView(l.texto, l.tamanho), v.texto);
}

// Copies the characters instead of keeping the view, which may point into the value itself or into
// a buffer the source uses again.
void lembrar(Lembranca& l, const Valor& v)
{
    l.tipo = v.tipo;
    l.numero = numeroDe(v);
    l.tamanho = v.tipo == Valor::Tipo::Texto ? v.texto.size() : 0;
    // A longer text is written on every line.
    l.definida = l.tamanho <= RegistroPreparado::kTextoLembrado;
    if (l.definida && l.tamanho)
        std::memcpy(l.texto, v.texto.utf16(), size_t(l.tamanho) * sizeof(char16_t));
}

} // namespace

// Its loop runs once a field of every record, and its speed moved by a tenth with the place the
// code before it left it at: it starts on a cache line of its own.
[[gnu::aligned(64)]] QStringView RegistroPreparado::Montar(const Contexto& c)
{
    // After a value that did not fit, the buffer holds part of a record, and what the fields
    // remember is in no record: it starts again from the constants.
    if (!m_inteira) {
        // Assigning a QString shares its characters; the copy must be its own before fields are
        // written, or the template would lose its blanks.
        m_linha = m_molde;
        m_linha.detach();
        for (Lembranca& l : m_variaveis)
            l.definida = false;
    }
    // Lowered until the last field is done: an exception from a source or a writer leaves it
    // false, and the next call rebuilds from the template.
    m_inteira = false;
    QChar* base = m_linha.data();
    for (Lembranca* l = m_variaveis.data(), *fim = l + m_variaveis.size(); l != fim; ++l) {
        QStringView texto;
        if (l->fonteTexto) {
            // Remembered as a text, if at all.
            texto = l->fonteTexto(c);
            if (l->definida && MesmoTexto(QStringView(l->texto, l->tamanho), texto))
                continue;
        }
        const Valor v = l->fonteTexto ? Valor(texto) : l->fonte(c);
        // Fields with a fonteTexto were already compared above, before a value was made.
        if (!l->fonteTexto && igual(*l, v))
            continue;
        const Campo& f = *l->campo;
        escreverCampo(*m_registro, f, v, base + (f.inicio - 1), c);
        lembrar(*l, v);
    }
    m_inteira = true;
    return m_linha;
}

// Checks and prepares the whole table for a single record; a caller writing many of the same kind
// does better to keep one RegistroPreparado.
QString Escrever(const Registro& r, const Contexto& c)
{
    return RegistroPreparado(r).Escrever(c);
}

QStringView Posicoes(QStringView linha, int inicio, int fim)
{
    const qsizetype a = inicio - 1;
    // sliced needs a start inside the text, so a field wholly past the end returns here.
    if (a >= linha.size())
        return {};
    // A field the line cuts short gives what is there: positions 4 to 8 of a five-character line
    // give two characters.
    return linha.sliced(a, std::min<qsizetype>(fim - inicio + 1, linha.size() - a));
}

namespace {

// The field's text converted into v by its kind; false where it does not convert.
bool converter(Leitura tipo, Lido& v)
{
    switch (tipo) {
    case Leitura::Texto:
        return true;
    case Leitura::Aparado:
        // The padding blanks first, cheaply; trimmed() then takes any other white space.
        while (!v.texto.isEmpty() && v.texto.back() == u' ')
            v.texto.chop(1);
        v.texto = v.texto.trimmed();
        return true;
    case Leitura::Digitos:
        // Only checks; the text keeps its blanks for aplicar.
        return SoDigitosEntreBrancos(v.texto);
    case Leitura::Inteiro:
        return LerInteiro(v.texto, v.inteiro);
    case Leitura::Valor:
        return LerValor(v.texto, v.dinheiro);
    case Leitura::Data6:
        return LerData6(v.texto, v.data);
    case Leitura::Data8:
        return LerData8(v.texto, v.data);
    }
    return true;
}

} // namespace

void Ler(const RegistroLido& r, QStringView linha, int numeroLinha, Destino& d)
{
    LeitorRegistro(r).Ler(linha, numeroLinha, d);
}

LeitorRegistro::LeitorRegistro(const RegistroLido& r) : m_registro(&r)
{
    m_passos.reserve(r.campos.size());
    for (const CampoLido& f : r.campos) {
        Passo& p = m_passos.emplace_back();
        p.campo = &f;
        p.inicio = f.inicio - 1;
        p.tamanho = f.fim - f.inicio + 1;
        // Ler refuses lines shorter than r.tamanho, so these fields can be viewed directly; the
        // others go through Posicoes, which shortens them to the line.
        p.dentro = f.fim <= r.tamanho;
        // Texto and Aparado have no costly conversion to spare, so remembering them would gain
        // nothing.
        p.lembrar = f.tipo != Leitura::Texto && f.tipo != Leitura::Aparado && p.tamanho <= kTextoLembrado;
    }
}

void LeitorRegistro::Ler(QStringView linha, int numeroLinha, Destino& d)
{
    const RegistroLido& r = *m_registro;
    if (linha.size() < r.tamanho)
        throw ErroCobranca(QStringLiteral("Linha %1: o %2 tem %3 caracteres e não %4")
                               .arg(numeroLinha).arg(QLatin1String(r.nome)).arg(linha.size()).arg(r.tamanho));
    for (Passo& p : m_passos) {
        const CampoLido& f = *p.campo;
        Lido v;
        v.texto = p.dentro ? QStringView(linha.data() + p.inicio, p.tamanho) : Posicoes(linha, f.inicio, f.fim);
        if (p.lembrar && p.texto.Mesmo(v.texto)) {
            const QStringView texto = v.texto;
            v = p.valor;
            // The remembered value's view points into an earlier line, which may be gone; the
            // equal text of the current line takes its place.
            v.texto = texto;
        } else {
            if (!converter(f.tipo, v))
                throw ErroCobranca(QStringLiteral("Linha %1: o campo %2 (posições %3 a %4) do %5 não é válido: \"%6\"")
                                       .arg(numeroLinha).arg(QLatin1String(f.nome)).arg(f.inicio).arg(f.fim)
                                       .arg(QLatin1String(r.nome), v.texto.toString()));
            // Reached only after a successful conversion, so a text that was refused is never
            // remembered as good.
            if (p.lembrar && p.texto.Guardar(v.texto))
                p.valor = v;
        }
        // Runs for repeated values as well. Fields are applied as they are read, so when a later
        // one fails, the earlier ones have already changed the destination.
        f.aplicar(d, v);
    }
}

// Returns the same slip until fechar is called, so several records can fill one slip; the first
// call after that copies the last slip closed, or the base if there was none.
TTitulo& TitulosLidos::aberto()
{
    if (!m_aberto) {
        m_aberto = std::make_unique<TTitulo>(*m_ultimo, m_conferidas); // shares the persons and texts
    }
    return *m_aberto;
}

void TitulosLidos::fechar()
{
    if (!m_aberto)
        return;
    // Taken before release empties m_aberto. The next slip is copied through this pointer, so the
    // list must still hold this one when aberto is next called.
    m_ultimo = m_aberto.get();
    m_lista.Insert(m_lista.Count(), m_aberto.release());
}

} // namespace tarok::boleto::cnab
