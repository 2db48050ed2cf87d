#pragma once
// A CNAB record described as a table of fields (positions, kind, property), written and
// read by one engine, so that each layout is only its tables.
#include "boleto/Cobranca.h"
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace tarok::boleto::cnab {

// A short text kept to be compared with the next one, as the files compare a field with what
// it held on the record before: up to N characters, or none (a longer one is not kept).
template <qsizetype N>
struct TextoLembrado {
    qsizetype tamanho = -1; // -1: none kept
    char16_t texto[N];

    bool Mesmo(QStringView t) const { return tamanho == t.size() && MesmoTexto(QStringView(texto, tamanho), t); }
    // Keeps t if it is short enough, else keeps none; says which.
    bool Guardar(QStringView t)
    {
        if (t.size() > N) {
            tamanho = -1;
            return false;
        }
        tamanho = t.size();
        if (tamanho) // an empty view may point nowhere
            std::memcpy(texto, t.utf16(), size_t(tamanho) * sizeof(char16_t));
        return true;
    }
};

// What a field of a remittance record is written from.
struct Contexto {
    const TCobranca& cobranca;
    const TTitulo& titulo; // the record's slip; for headers and trailers the first one
    int indice = 0;        // the slip's index in the list
    int quantidade = 0;    // number of slips in the file
};

// The value a field takes from the context: a text, an integer, money or a date. A text the
// slip or a table keeps is only looked at; one made for the field is kept with the value, and
// a short Latin-1 code is widened in place, so that most fields allocate nothing. A value is
// made where it is returned and never copied (the view may point into it).
struct Valor {
    enum class Tipo { Texto, Inteiro, Dinheiro, Data };
    Valor(const QString& t) : tipo(Tipo::Texto), texto(t) {}
    Valor(QString&& t) : tipo(Tipo::Texto), dono(std::move(t)), texto(dono) {}
    // A text that outlives the field's writing (a buffer the fonte keeps).
    Valor(QStringView t) : tipo(Tipo::Texto), texto(t) {}
    Valor(QLatin1StringView t) : tipo(Tipo::Texto)
    {
        if (t.size() > qsizetype(std::size(curto))) {
            dono = t.toString();
            texto = dono;
            return;
        }
        for (qsizetype i = 0; i < t.size(); ++i)
            curto[i] = char16_t(static_cast<unsigned char>(t[i].toLatin1()));
        texto = QStringView(curto, t.size());
    }
    Valor(int n) : tipo(Tipo::Inteiro), inteiro(n) {}
    Valor(std::int64_t n) : tipo(Tipo::Inteiro), inteiro(n) {}
    Valor(Currency c) : tipo(Tipo::Dinheiro), dinheiro(c) {}
    Valor(double d) : tipo(Tipo::Data), data(d) {}
    Valor(const Valor&) = delete;
    Valor& operator=(const Valor&) = delete;

    Tipo tipo;
    QString dono;
    QStringView texto;
    // The one the type names; every field writes a value a record, so it is set once.
    union {
        std::int64_t inteiro = 0;
        Currency dinheiro;
        TDateTime data;
    };

private:
    char16_t curto[8];
};

enum class Tipo : std::uint8_t {
    Literal,    // "..."
    Brancos,    // B(n)
    Zeros,      // Z(n)
    Texto,      // X(n): a longer text is cut to its first n characters
    Chave,      // X(n) of a reference text (seu número, documento): cut to its first n, as X
    Numero,     // 9(n): a text or integer, right-aligned, "0" on the left; longer is refused
    Valor,      // V(n)
    Data6,      // D6 "ddmmyy"
    Data8,      // D8 "ddmmyyyy"
    Hora6,      // "hhmmss"
    Cep,        // left-aligned, "0" on the right
    Estado,     // right-aligned, blanks on the left
    Contador,   // 9(n) of a count of days, which keeps its right-most n digits
};

using Fonte = Valor (*)(const Contexto&);
// A text the slip or a table keeps, looked at where it stands: most fields of a record, which
// then make no value to be compared with the record before.
using FonteTexto = QStringView (*)(const Contexto&);

struct Campo {
    int inicio; // positions from 1, both ends included
    int fim;
    Tipo tipo;
    const char* nome = nullptr;     // the property, for the message of a value that does not fit
    Fonte fonte = nullptr;          // a field with a source has one of the two
    const char* literal = nullptr;
    FonteTexto texto = nullptr;
};

// Rows of a layout table, named after the kinds.
namespace campo {
constexpr Campo Lit(int inicio, int fim, const char* texto) { return {inicio, fim, Tipo::Literal, nullptr, nullptr, texto}; }
constexpr Campo B(int inicio, int fim) { return {inicio, fim, Tipo::Brancos}; }
constexpr Campo Z(int inicio, int fim) { return {inicio, fim, Tipo::Zeros}; }
constexpr Campo X(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Texto, nome, f}; }
constexpr Campo X(int inicio, int fim, const char* nome, FonteTexto f) { return {inicio, fim, Tipo::Texto, nome, nullptr, nullptr, f}; }
constexpr Campo Chave(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Chave, nome, f}; }
constexpr Campo Chave(int inicio, int fim, const char* nome, FonteTexto f) { return {inicio, fim, Tipo::Chave, nome, nullptr, nullptr, f}; }
constexpr Campo N(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Numero, nome, f}; }
constexpr Campo N(int inicio, int fim, const char* nome, FonteTexto f) { return {inicio, fim, Tipo::Numero, nome, nullptr, nullptr, f}; }
constexpr Campo V(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Valor, nome, f}; }
constexpr Campo D6(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Data6, nome, f}; }
constexpr Campo D8(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Data8, nome, f}; }
constexpr Campo Hora(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Hora6, nome, f}; }
constexpr Campo Cep(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Cep, nome, f}; }
constexpr Campo Cep(int inicio, int fim, const char* nome, FonteTexto f) { return {inicio, fim, Tipo::Cep, nome, nullptr, nullptr, f}; }
constexpr Campo Estado(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Estado, nome, f}; }
constexpr Campo Estado(int inicio, int fim, const char* nome, FonteTexto f) { return {inicio, fim, Tipo::Estado, nome, nullptr, nullptr, f}; }
constexpr Campo Cont(int inicio, int fim, const char* nome, Fonte f) { return {inicio, fim, Tipo::Contador, nome, f}; }
} // namespace campo

struct Registro {
    const char* nome; // "header de arquivo", "segmento P", ...
    int tamanho;      // 240 or 400
    std::span<const Campo> campos;
    bool deTitulo = true; // its messages name the slip (a trailer's do not)
};

// One record, always exactly r.tamanho characters. A value that does not fit its field raises
// ErroCobranca naming the field and the slip; a table whose positions do not follow one another
// or do not end at the record's length raises std::logic_error.
QString Escrever(const Registro& r, const Contexto& c);

// A record prepared for a whole file: its table checked and its constant positions (literals,
// blanks, zeros) written once. Each record is then built in one buffer that stays from record
// to record, and a field whose value is the one it had in the record before is left as it
// stands: from slip to slip most fields repeat (the beneficiary, the account, the codes, often
// the dates). Escrever gives what the free Escrever gives for the same record and context.
class RegistroPreparado {
public:
    // Raises std::logic_error for a table as Escrever does.
    explicit RegistroPreparado(const Registro& r);
    // The record in the buffer, valid until the next call.
    QStringView Montar(const Contexto& c);
    QString Escrever(const Contexto& c) { return Montar(c).toString(); }

    // A field's value as the previous line wrote it; texts up to this length are kept.
    static constexpr int kTextoLembrado = 48;
    struct Lembranca {
        const Campo* campo = nullptr;
        Fonte fonte = nullptr;
        FonteTexto fonteTexto = nullptr;
        bool definida = false;
        Valor::Tipo tipo = Valor::Tipo::Texto;
        std::int64_t numero = 0; // integer, money's raw value or a date's bits
        qsizetype tamanho = 0;
        char16_t texto[kTextoLembrado];
    };

private:
    const Registro* m_registro;
    QString m_molde;
    std::vector<Lembranca> m_variaveis; // the fields with a fonte, in the table's order
    QString m_linha;                     // the record being built, never shared
    bool m_inteira = false;              // m_linha holds the last record whole
};

// --- Reading

struct Lido {
    QStringView texto; // the field's positions as they stand
    std::int64_t inteiro = 0;
    Currency dinheiro;
    TDateTime data = 0;
};

// Inteiro and Valor take digits with blanks around them at most (blanks alone are 0);
// Digitos is a number read as its text, as it stands, which must hold the same.
enum class Leitura : std::uint8_t { Texto, Aparado, Digitos, Inteiro, Valor, Data6, Data8 };

// Where a return line is read into: the collection and the working slip.
struct Destino {
    TCobranca& cobranca;
    TTitulo& titulo;
};

using Aplicar = void (*)(Destino&, const Lido&);

struct CampoLido {
    int inicio;
    int fim;
    Leitura tipo;
    const char* nome;
    Aplicar aplicar;
};

struct RegistroLido {
    const char* nome;
    int tamanho;
    std::span<const CampoLido> campos;
};

// Reads the fields of one line (numeroLinha counts from 1). A line shorter than the record, or
// a field that is not empty and does not convert, raises ErroCobranca naming line and field.
void Ler(const RegistroLido& r, QStringView linha, int numeroLinha, Destino& d);

// A record read line after line, as the details of a file are: Ler, except that the value each
// amount, integer and date converted to is kept with its text, and a field whose positions
// hold the text they held in the record before takes that value again instead of being
// converted anew. Most of them repeat from record to record (the amounts a return leaves at
// zero, the credit date, the codes); a text converts to one value only, so nothing else changes.
class LeitorRegistro {
public:
    explicit LeitorRegistro(const RegistroLido& r);
    void Ler(QStringView linha, int numeroLinha, Destino& d);

    // Texts up to this length are kept; a wider field is converted on every line.
    static constexpr qsizetype kTextoLembrado = 16;

private:
    // A field as the lines are read: where it lies, and what it converted to last.
    struct Passo {
        const CampoLido* campo;
        qsizetype inicio; // from 0
        qsizetype tamanho;
        bool dentro;             // inside the record's length, which every line read holds
        bool lembrar; // converted, and narrow enough to be kept
        // The text the value came from (a field past the record's length may be cut by its
        // line); none before the first.
        TextoLembrado<kTextoLembrado> texto;
        Lido valor;
    };
    const RegistroLido* m_registro;
    std::vector<Passo> m_passos;
};

// Writes the text only when it differs: most fields of a return repeat from record to record,
// and the slips then share one copy instead of allocating their own.
inline void Atribuir(QString& destino, QStringView texto)
{
    if (!MesmoTexto(destino, texto))
        destino = texto.toString();
}

// The same for a field of the beneficiary, payer or guarantor, which the slips of a file keep
// sharing while the field repeats: Atribuir(d.titulo.Cedente, CAMPO(Nome), v.texto).
template <typename P, typename Campo>
void Atribuir(Compartilhado<P>& pessoa, Campo campo, QStringView texto)
{
    pessoa.Atribuir(campo, texto);
}
#define CAMPO(...) [](auto& p_) -> auto& { return p_.__VA_ARGS__; }

// The slips of a return as they are read: each record is read into the slip that goes into the
// list, which starts as a copy of the slip before it (the first one of the base, which holds
// what the headers set), so that what a record does not carry keeps the previous record's value.
class TitulosLidos {
public:
    explicit TitulosLidos(TTituloList& lista) : m_lista(lista) {}

    // What the headers are read into, before the first record.
    TTitulo& base() { return m_base; }
    // The slip a record is read into: the open one, or a new one.
    TTitulo& aberto();
    bool temAberto() const { return bool(m_aberto); }
    // Appends the open slip, if any, to the list.
    void fechar();

private:
    TTituloList& m_lista;
    PessoasConferidas m_conferidas;
    TTitulo m_base;
    std::unique_ptr<TTitulo> m_aberto;
    const TTitulo* m_ultimo = &m_base;
};

// t[a-b] of a line; empty past its end.
QStringView Posicoes(QStringView linha, int inicio, int fim);

// The nosso número and seu número that the messages of a slip name.
QString IdentificacaoTitulo(const TTitulo& t);

} // namespace tarok::boleto::cnab
