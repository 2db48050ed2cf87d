#include "boleto/cnab/CnabLayout.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include "boleto/Inscricao.h"
#include "boleto/cnab/BlocoLinhas.h"
#include "boleto/cnab/LayoutRetorno.h"
#include "boleto/cnab/SequenciaRegistros.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tarok::boleto::cnab {

namespace {
using namespace campo;
const Campo kTrailer400[] = {
    Lit(1, 1, "9"),
    B(2, 394),
    N(395, 400, "sequencial do registro", [](const Contexto& c) -> Valor { return c.quantidade + 2; }),
};
} // namespace

const Registro kTrailerRemessa400{"trailer de arquivo", 400, kTrailer400, false};

namespace {

// The narrowest field of the layout's headers and trailers that carries the file number, found
// in the tables themselves so that the width refused is the one the records write.
const Campo* campoNumeroArquivo(const LayoutRemessa& layout, const Registro** registro)
{
    const Campo* estreito = nullptr;
    for (const auto& registros : {layout.cabecalhos, layout.rodapes})
        for (const Registro* r : registros)
            for (const Campo& f : r->campos)
                if (f.nome && std::strcmp(f.nome, "NumeroArquivo") == 0
                    && (!estreito || f.fim - f.inicio < estreito->fim - estreito->inicio)) {
                    estreito = &f;
                    *registro = r;
                }
    return estreito;
}

int digitos(std::int64_t n)
{
    int d = 1;
    for (; n >= 10; n /= 10)
        ++d;
    return d;
}

void conferirNumeroArquivo(const LayoutRemessa& layout, const TCobranca& cobranca)
{
    const Registro* registro = nullptr;
    const Campo* f = campoNumeroArquivo(layout, &registro);
    // A negative number is refused by the field itself.
    if (!f || cobranca.NumeroArquivo < 0 || digitos(cobranca.NumeroArquivo) <= f->fim - f->inicio + 1)
        return;
    throw ErroCobranca(QStringLiteral("O número do arquivo %1 não cabe na remessa: o campo NumeroArquivo "
                                      "(posições %2 a %3) do %4 tem %5 dígitos")
                           .arg(cobranca.NumeroArquivo).arg(f->inicio).arg(f->fim)
                           .arg(QLatin1String(registro->nome)).arg(f->fim - f->inicio + 1));
}

// A number as the bank reads it from a 9(n) field: blanks around it and leading zeros aside.
QStringView semZeros(QStringView numero)
{
    numero = SemEspacos(numero);
    while (!numero.isEmpty() && numero.front() == u'0')
        numero = numero.sliced(1);
    return numero;
}

// A slip as the bank tells it from the others of one file (the file is one bank's): agency,
// account and nosso número as it reads them. Views into the slip, which outlives the check.
struct IdentidadeNoBanco {
    QStringView agencia, conta, nossoNumero;
    bool operator==(const IdentidadeNoBanco& o) const
    {
        return agencia == o.agencia && conta == o.conta && nossoNumero == o.nossoNumero;
    }
};

// The three numbers four characters at a time, each closed by its length, every step a
// multiplication, which carries each bit into the high bits that the check groups by.
std::uint64_t hashDe(const IdentidadeNoBanco& id)
{
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = k;
    for (const QStringView parte : {id.agencia, id.conta, id.nossoNumero}) {
        const char16_t* p = parte.utf16();
        qsizetype n = parte.size();
        for (; n >= 4; p += 4, n -= 4) {
            std::uint64_t quatro;
            std::memcpy(&quatro, p, sizeof quatro);
            h = (h ^ quatro) * k;
        }
        // At most three characters left, put together in registers: copied through memory in
        // pieces, they would wait for the copy at every slip.
        std::uint64_t resto = std::uint64_t(parte.size()) << 48;
        for (qsizetype j = 0; j < n; ++j)
            resto |= std::uint64_t(p[j]) << (16 * j);
        h = (h ^ resto) * k;
    }
    return h;
}

IdentidadeNoBanco identidadeNoBanco(const TTitulo& t)
{
    const TContaBancaria& conta = t.Cedente->ContaBancaria;
    return {semZeros(conta.CodigoAgencia), semZeros(conta.NumeroConta), semZeros(t.NossoNumero)};
}

// What each slip of a remittance must carry, and hold alone.
class ConferenciaTitulos {
public:
    explicit ConferenciaTitulos(const LayoutRemessa& layout, const TTituloList& titulos)
        : m_layout(layout), m_titulos(titulos)
    {
        m_identidades.reserve(size_t(titulos.Count()));
        m_chaves.reserve(size_t(titulos.Count()));
    }

    // The slip at `i`, of the layout's bank; the slips are looked at in their order.
    void conferir(const TTitulo& t, int i)
    {
        for (const CampoExigido& e : m_layout.exigidos)
            if (e.vazio(t))
                throw ErroCobranca(QStringLiteral("O %1 está vazio: %2")
                                       .arg(CampoDoTitulo(QLatin1String(e.chave), t), QString::fromUtf8(e.motivo)));
        // The nosso número goes to a field of digits, as the page refuses it otherwise:
        // "12A3" would reach the bank as another number, or none.
        const QStringView nosso = Aparado(t.NossoNumero);
        if (std::any_of(nosso.begin(), nosso.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
            RecusarNaoDigito("NossoNumero", t, t.NossoNumero);
        m_identidades.push_back(identidadeNoBanco(t));
        m_chaves.push_back({hashDe(m_identidades.back()), i});
    }

    // Once every slip was looked at: the first slip, in the file's order, whose nosso número an
    // earlier one already has is refused, naming both. The slips are grouped by the top bits
    // of their hash, in file order, in two linear passes: a table looked up at random would
    // leave the caches at a hundred thousand slips. Slips are compared by the identities kept
    // for them, never looked up again.
    void conferirRepetidos()
    {
        const size_t n = m_chaves.size();
        int bits = 1;
        while (bits < 40 && (size_t(1) << bits) < 2 * n)
            ++bits;
        std::vector<std::uint32_t> inicio((size_t(1) << bits) + 1, 0);
        const auto grupo = [bits](const Chave& c) { return size_t(c.hash >> (64 - bits)); };
        for (const Chave& c : m_chaves)
            ++inicio[grupo(c) + 1];
        for (size_t g = 1; g < inicio.size(); ++g)
            inicio[g] += inicio[g - 1];
        std::vector<Chave> agrupadas(n);
        std::vector<std::uint32_t> proximo(inicio.begin(), inicio.end() - 1);
        for (const Chave& c : m_chaves)
            agrupadas[proximo[grupo(c)]++] = c;
        int repetido = -1, original = -1;
        for (size_t g = 0; g + 1 < inicio.size(); ++g) {
            for (size_t k = inicio[g] + 1; k < inicio[g + 1]; ++k) {
                const int i = agrupadas[k].indice;
                if (repetido >= 0 && i >= repetido)
                    break;
                for (size_t j = inicio[g]; j < k; ++j)
                    if (agrupadas[j].hash == agrupadas[k].hash
                        && m_identidades[size_t(agrupadas[j].indice)] == m_identidades[size_t(i)]) {
                        repetido = i;
                        original = agrupadas[j].indice;
                        break;
                    }
            }
        }
        if (repetido < 0)
            return;
        const TTitulo& t = *m_titulos.GetItem(repetido);
        const TContaBancaria& conta = t.Cedente->ContaBancaria;
        throw ErroCobranca(QStringLiteral("O título %1 da remessa, de nosso número \"%2\", repete o nosso número do "
                                          "título %3, \"%4\", no mesmo banco (%5) e beneficiário (agência %6, conta %7): "
                                          "o banco registraria um só deles, ou nenhum")
                               .arg(repetido + 1).arg(t.NossoNumero).arg(original + 1)
                               .arg(m_titulos.GetItem(original)->NossoNumero, CodigoBanco3(t),
                                    conta.CodigoAgencia.trimmed(), conta.NumeroConta.trimmed()));
    }

private:
    struct Chave {
        std::uint64_t hash;
        int indice;
    };

    const LayoutRemessa& m_layout;
    const TTituloList& m_titulos;
    std::vector<IdentidadeNoBanco> m_identidades; // by the slip's index
    std::vector<Chave> m_chaves;
};

} // namespace

int DigitosNumeroArquivo(const LayoutRemessa& layout)
{
    const Registro* registro = nullptr;
    const Campo* f = campoNumeroArquivo(layout, &registro);
    return f ? f->fim - f->inicio + 1 : 0;
}

void GerarLinhas(const LayoutRemessa& layout, const TCobranca& cobranca, QStringList& remessa)
{
    remessa.clear();
    conferirNumeroArquivo(layout, cobranca);
    const TTituloList& titulos = cobranca.Titulos();
    const int n = titulos.Count();
    // The list and the lines' characters reserved once for the whole file.
    qsizetype linhas = 0, caracteres = 0;
    for (const auto& [registros, vezes] : {std::pair{layout.cabecalhos, 1}, {layout.detalhes, n}, {layout.rodapes, 1}})
        for (const Registro* r : registros) {
            linhas += vezes;
            caracteres += qsizetype(vezes) * r->tamanho;
        }
    remessa.reserve(linhas);
    BlocoLinhas bloco(linhas, caracteres);
    const TTitulo& primeiro = *titulos.GetItem(0);
    for (const Registro* r : layout.cabecalhos)
        remessa.append(bloco.linha(Escrever(*r, Contexto{cobranca, primeiro, 0, n})));
    // The records of the slips, prepared once for the whole file.
    std::vector<RegistroPreparado> detalhes;
    detalhes.reserve(layout.detalhes.size());
    for (const Registro* r : layout.detalhes)
        detalhes.emplace_back(*r);
    // Each slip is looked at as its records are built, while it is at hand; a slip the bank
    // could not register leaves no line at all.
    ConferenciaTitulos conferencia(layout, titulos);
    const auto semLinhas = [&remessa](auto&& conferir) {
        try {
            conferir();
        } catch (...) {
            remessa.clear();
            throw;
        }
    };
    for (int i = 0; i < n; ++i) {
        const TTitulo& t = *titulos.GetItem(i);
        layout.conferirBanco(t);
        semLinhas([&] { conferencia.conferir(t, i); });
        const Contexto contexto{cobranca, t, i, n};
        for (RegistroPreparado& r : detalhes)
            remessa.append(bloco.linha(r.Montar(contexto)));
    }
    semLinhas([&] { conferencia.conferirRepetidos(); });
    for (const Registro* r : layout.rodapes)
        remessa.append(bloco.linha(Escrever(*r, Contexto{cobranca, primeiro, n, n})));
}

namespace {

// "1, 4 e 9": the types a CNAB 400 return of the layout holds after its header.
QString tiposDoRetorno(const LayoutRetorno400& layout)
{
    QStringList tipos{QStringLiteral("1")};
    for (const char* t = layout.outrosTipos; *t; ++t)
        tipos << QString(QLatin1Char(*t));
    return tipos.join(QStringLiteral(", ")) + QStringLiteral(" e 9");
}

} // namespace

void LerLinhas400(const LayoutRetorno400& layout, TCobranca& cobranca, const LinhasArquivo& retorno)
{
    const qsizetype h = IndiceDoHeader(retorno);
    const int linhaCabecalho = int(h + 1);
    const QString cabecalho = retorno.texto(h);
    ConferirFimDeArquivo(cabecalho, linhaCabecalho);
    // A bank that reads only this layout says so to a file of another one (a CNAB 240 return).
    if (cabecalho.size() != kRegistro400)
        throw ErroCobranca(cobranca.NomeArquivo + QString::fromUtf8(layout.naoEhRetorno)
                           + QStringLiteral(": o banco %1 lê arquivos retorno CNAB400, e %2")
                                 .arg(QLatin1String(layout.codigoBanco),
                                      (LayoutDoHeader(cabecalho) == laCNAB240
                                           ? QStringLiteral("este tem layout CNAB240: o header de arquivo na linha %1 tem "
                                                            "%2 caracteres")
                                           : QStringLiteral("o header de arquivo deste, na linha %1, tem %2 caracteres"))
                                          .arg(linhaCabecalho)
                                          .arg(cabecalho.size())));
    ConferirCaracteres(cabecalho, linhaCabecalho);
    if (Posicoes(cabecalho, 1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw ErroCobranca(cobranca.NomeArquivo + QString::fromUtf8(layout.naoEhRetorno)
                           + QStringLiteral(": ") + MotivoNaoRetorno400(linhaCabecalho));
    if (Posicoes(cabecalho, 77, 79) != QLatin1String(layout.codigoBanco))
        throw ErroCobranca(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2: o header de arquivo na "
                                          "linha %3 traz o banco %4 nas posições 77 a 79")
                               .arg(QLatin1String(layout.codigoBanco), QString::fromUtf8(layout.nomeBanco))
                               .arg(linhaCabecalho)
                               .arg(Posicoes(cabecalho, 77, 79).toString()));
    // Every record carries its number at 395-400, from the header's 1 on: a record lost in
    // the middle or just before the trailer shows only there.
    constexpr const char* kSequencial = "sequencial do registro";
    SequenciaRegistros sequencia(cobranca);
    sequencia.seguinte(NumeroDoRegistro(cabecalho, 395, 400, linhaCabecalho, kSequencial, {"header de arquivo"}),
                       linhaCabecalho);
    TitulosLidos titulos(cobranca.Titulos());
    Destino destinoCabecalho{cobranca, titulos.base()};
    Ler(layout.cabecalho, cabecalho, linhaCabecalho, destinoCabecalho);
    if (layout.preparar)
        layout.preparar(titulos.base());
    qsizetype linhaTrailer = 0;
    LeitorRegistro detalhes(layout.detalhe);
    QString buffer;
    for (qsizetype i = h + 1; i < retorno.size(); ++i) {
        bool controle;
        const QStringView linha = retorno.linha(i, buffer, controle);
        if (EmBranco(linha))
            continue;
        // Detail records by their type: the layout's other record types are passed over
        // wherever they stand, and their numbers count; the trailer ends the file. A type the
        // layout does not define is no record of it: a detail whose type was damaged would
        // vanish, its number kept.
        const int numeroLinha = int(i + 1);
        if (controle)
            ConferirFimDeArquivo(linha, numeroLinha);
        if (linhaTrailer)
            RegistroDepoisDoTrailer(numeroLinha, linhaTrailer);
        if (controle)
            ConferirCaracteres(linha, numeroLinha);
        ConferirNaoLonga(linha, kRegistro400, numeroLinha);
        const QChar tipo = linha[0];
        if (tipo != u'1' && tipo != u'9'
            && (tipo.isNull() || tipo.unicode() > 0x7F || !std::strchr(layout.outrosTipos, char(tipo.unicode()))))
            throw ErroCobranca(QStringLiteral("Linha %1: o registro de tipo \"%2\" (posição 1) não é um registro do "
                                              "retorno do banco %3, que traz depois do header só registros dos tipos %4")
                                   .arg(numeroLinha)
                                   .arg(tipo)
                                   .arg(QLatin1String(layout.codigoBanco), tiposDoRetorno(layout)));
        if (tipo == u'1') {
            Destino destino{cobranca, titulos.aberto()};
            detalhes.Ler(linha, numeroLinha, destino);
        }
        const NomeRegistro registro = tipo == u'1' ? NomeRegistro{layout.detalhe.nome}
            : tipo == u'9'                         ? NomeRegistro{"trailer de arquivo"}
                                                   : NomeRegistro{"registro de tipo", tipo};
        sequencia.seguinte(NumeroDoRegistro(linha, 395, 400, numeroLinha, kSequencial, registro), numeroLinha);
        if (tipo == u'1')
            titulos.fechar();
        if (tipo == u'9')
            linhaTrailer = numeroLinha;
    }
    if (!linhaTrailer)
        sequencia.semFim("trailer de arquivo");
}

bool EmBranco(QStringView linha)
{
    // A record shows a non-blank at once, where trimming would first run through its
    // trailing blanks.
    return std::all_of(linha.begin(), linha.end(), [](QChar c) { return c.isSpace(); });
}

bool DoBanco(const TTitulo& t, const char* codigo)
{
    const QString& proprio = t.Cedente->ContaBancaria->Banco.Codigo();
    if (proprio.size() != 3)
        return CodigoBanco3(t) == QLatin1String(codigo);
    const auto* p = proprio.utf16();
    return p[0] == char16_t(codigo[0]) && p[1] == char16_t(codigo[1]) && p[2] == char16_t(codigo[2]) && !codigo[3];
}

QString CodigoBanco3(const TTitulo& t)
{
    // The bank keeps its code as FormatarTexto's three characters, or empty for "000".
    QString codigo = t.Cedente->ContaBancaria->Banco.Codigo();
    if (codigo.size() == 3)
        return codigo;
    return FormatarTexto(codigo, 3, false, QLatin1Char('0'));
}

QStringView EnderecoSacado(const TTitulo& t)
{
    // Joined in a buffer the thread keeps: the writers ask for it once a slip, and most slips
    // of a file repeat the address before them, which then stands as it was joined.
    thread_local QString texto;
    const TEndereco& e = t.Sacado->Endereco;
    const qsizetype rua = e.Rua.size(), numero = e.Numero.size();
    if (texto.size() == rua + numero + e.Complemento.size() + 2 && texto[rua] == u' ' && texto[rua + numero + 1] == u' '
        && MesmoTexto(QStringView(texto).first(rua), e.Rua) && MesmoTexto(QStringView(texto).sliced(rua + 1, numero), e.Numero)
        && MesmoTexto(QStringView(texto).sliced(rua + numero + 2), e.Complemento))
        return texto;
    texto.resize(e.Rua.size() + e.Numero.size() + e.Complemento.size() + 2);
    QChar* d = texto.data();
    d = std::copy_n(e.Rua.constData(), e.Rua.size(), d);
    *d++ = QLatin1Char(' ');
    d = std::copy_n(e.Numero.constData(), e.Numero.size(), d);
    *d++ = QLatin1Char(' ');
    std::copy_n(e.Complemento.constData(), e.Complemento.size(), d);
    return texto;
}

QStringView Aceite(const TTitulo& t)
{
    return t.AceiteDocumento == adSim ? u"A" : u"N";
}

TTipoInscricao InscricaoDe(QStringView codigo, QStringView fisica, QStringView juridica)
{
    // Compared in place: every record of a return carries a code.
    if (MesmoTexto(codigo, fisica))
        return tiPessoaFisica;
    if (MesmoTexto(codigo, juridica))
        return tiPessoaJuridica;
    return tiOutro;
}

namespace {

QStringView documentoLido(QStringView texto, TTipoInscricao tipo)
{
    // An alphanumeric field is often written left-aligned: the blanks around the number go
    // before it fills the mask from the right.
    QStringView numero = Aparado(texto);
    if (numero.isEmpty())
        return texto;
    // A CPF keeps fourteen positions too: the report's CPF mask has fourteen data positions.
    constexpr qsizetype largura = 14;
    if (numero.size() > largura) {
        const QStringView antes = numero.first(numero.size() - largura);
        if (std::all_of(antes.begin(), antes.end(), [](QChar c) { return c == u'0'; }))
            numero = numero.last(largura);
    }
    // One that is no CPF or CNPJ of its kind is no number a mask could place.
    return InscricaoAceita(tipo, numero) ? numero : texto;
}

} // namespace

QStringView DocumentoLido(QStringView texto, TTipoInscricao tipo)
{
    if (tipo == tiOutro)
        return texto;
    // The last field read and the part of it taken, remembered: the beneficiary's number
    // repeats in every detail of a file, and most payers' in many.
    thread_local struct {
        TTipoInscricao tipo = tiOutro;
        TextoLembrado<16> texto;
        qsizetype inicio = 0, lido = 0;
    } ultimo;
    if (ultimo.tipo == tipo && ultimo.texto.Mesmo(texto))
        return texto.sliced(ultimo.inicio, ultimo.lido);
    const QStringView lido = documentoLido(texto, tipo);
    if (ultimo.texto.Guardar(texto)) {
        ultimo.tipo = tipo;
        ultimo.inicio = lido.constData() - texto.constData();
        ultimo.lido = lido.size();
    }
    return lido;
}

void TituloDeOutroBanco(const TTitulo& t, const char* codigo, const char* nome)
{
    throw ErroCobranca(QStringLiteral("Titulo não pertence ao banco %1 - %2 (Nosso Número: %3)")
                           .arg(QLatin1String(codigo), QString::fromUtf8(nome), t.NossoNumero));
}

void RetornoVazio()
{
    throw ErroCobranca(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void RetornoIncompleto(const TCobranca& cobranca, const QString& registro, const QString& onde, bool noFim)
{
    throw ErroCobranca(QStringLiteral("O arquivo de retorno %1 está incompleto: falta o %2%3")
                           .arg(cobranca.NomeArquivo, registro,
                                noFim ? QStringLiteral(", e ") + onde : QStringLiteral(" (") + onde + QLatin1Char(')')));
}

void OcorrenciaInvalida(const TTitulo& t)
{
    throw ErroCobranca(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                           .arg(t.NossoNumero, t.SeuNumero));
}

} // namespace tarok::boleto::cnab
