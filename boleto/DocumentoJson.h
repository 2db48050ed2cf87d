#pragma once
// One reading of a JSON text. Every value is kept as a node over the bytes it was written in,
// so a number keeps its digits as written (a double would round "14000000000012345") and a
// file is parsed once, by whoever reads it. A fault names the line and the column.
#include "boleto/CobrancaErro.h"
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarok::boleto {

// Line and column of a byte of a text, both from 1; columns count characters (the bytes that
// start a UTF-8 sequence), and a byte order mark is no column.
struct PosicaoTexto {
    int linha;
    int coluna;
};
PosicaoTexto PosicaoNoTexto(const QByteArray& texto, qsizetype deslocamento);

// A text that is no JSON: what is wrong (in the words of Qt's JSON reader where it has them)
// and where, at the faulty character itself; a text that stops short is named at its last
// character that is no blank.
class ErroJson : public ErroCobranca {
public:
    ErroJson(const QString& motivo, qsizetype deslocamento, PosicaoTexto posicao);
    QString motivo() const { return m_motivo; }
    qsizetype deslocamento() const { return m_deslocamento; }
    PosicaoTexto posicao() const { return m_posicao; }

private:
    QString m_motivo;
    qsizetype m_deslocamento;
    PosicaoTexto m_posicao;
};

class DocumentoJson;

// A value of a document, valid while its document lives. An absent value (a member an object
// does not have) is of no kind at all.
class ValorJson {
public:
    enum class Tipo : std::uint8_t { Ausente, Nulo, Booleano, Numero, Texto, Lista, Objeto };

    ValorJson() = default;
    Tipo tipo() const;
    bool existe() const { return m_doc != nullptr; }
    bool ehNulo() const { return tipo() == Tipo::Nulo; }
    bool ehBooleano() const { return tipo() == Tipo::Booleano; }
    bool ehNumero() const { return tipo() == Tipo::Numero; }
    bool ehTexto() const { return tipo() == Tipo::Texto; }
    bool ehLista() const { return tipo() == Tipo::Lista; }
    bool ehObjeto() const { return tipo() == Tipo::Objeto; }

    bool booleano() const;
    // A text's characters, or a number exactly as written ("1.50e2"); empty for the others.
    QString texto() const;
    // The bytes the value was written as: a number's characters, a text's without its quotes
    // and with its escapes as written.
    std::string_view escrito() const;
    // Where the value starts in its document's bytes.
    qsizetype deslocamento() const;

    // The items of a list or the members of an object, in the order written.
    int tamanho() const;
    class Iterador;
    Iterador begin() const;
    Iterador end() const;
    // A member's name (inside an object); the name compared without building a text.
    QString chave() const;
    bool chaveIgual(std::string_view nome) const;
    // The name's bytes as written, escapes and all.
    std::string_view chaveEscrita() const;
    // The member of that name (the last, where a name repeats), or an absent value.
    ValorJson membro(std::string_view nome) const;

    // The value as Qt holds JSON: a whole number that a 64-bit integer holds as an integer,
    // any other number as a double (a number beyond a double's range raises ErroJson).
    QJsonValue paraQJson() const;

private:
    friend class DocumentoJson;
    ValorJson(const DocumentoJson* doc, std::uint32_t no) : m_doc(doc), m_no(no) {}
    const DocumentoJson* m_doc = nullptr;
    std::uint32_t m_no = 0;
};

class ValorJson::Iterador {
public:
    ValorJson operator*() const { return ValorJson(m_doc, m_no); }
    Iterador& operator++();
    bool operator!=(const Iterador& o) const { return m_no != o.m_no; }

private:
    friend class ValorJson;
    Iterador(const DocumentoJson* doc, std::uint32_t no) : m_doc(doc), m_no(no) {}
    const DocumentoJson* m_doc;
    std::uint32_t m_no;
};

class DocumentoJson {
public:
    // Reads the whole text at once; raises ErroJson when it is no JSON.
    explicit DocumentoJson(QByteArray texto);
    DocumentoJson(const DocumentoJson&) = delete;
    DocumentoJson& operator=(const DocumentoJson&) = delete;
    DocumentoJson(DocumentoJson&&) = default;
    DocumentoJson& operator=(DocumentoJson&&) = default;

    ValorJson raiz() const { return ValorJson(this, 0); }
    const QByteArray& bytes() const { return m_texto; }

private:
    friend class ValorJson;
    friend class LeitorJson;
    // Nodes in the order written; a container's items follow it, up to `fim`.
    struct No {
        ValorJson::Tipo tipo;
        bool escapes = false;    // a text or a name with a backslash in it
        bool verdadeiro = false;
        std::uint32_t fim = 0;   // the node after this value and all it holds
        std::uint32_t itens = 0;
        std::uint32_t inicio = 0; // bytes written: a text's without quotes
        std::uint32_t tamanho = 0;
        std::uint32_t chave = 0;  // a member's name, without quotes
        std::uint32_t tamanhoChave = 0;
        bool chaveEscapes = false;
    };
    [[noreturn]] void falhar(const QString& motivo, qsizetype deslocamento) const;
    QString textoDe(std::uint32_t inicio, std::uint32_t tamanho, bool escapes) const;

    QByteArray m_texto;
    std::vector<No> m_nos;
};

} // namespace tarok::boleto
