#pragma once
#include "platform/io/ReadFile.h"
#include "platform/io/SaveFile.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

namespace tarok::boleto::cnab {

// The longest record of a CNAB file (CNAB 400); no line of a return file is longer.
constexpr qsizetype kMaiorRegistro = 400;

// The lines of a return file, each decoded when it is read: the file's bytes and where each
// line lies, instead of a text a line, which would hold the file twice over again. Lines end
// as DividirLinhas ends them; a blank line is counted, not indexed. A byte-order mark, rare
// in bank files, decodes the whole text.
class LinhasArquivo {
public:
    LinhasArquivo() = default;
    // Lines already in hand (as tests and callers build them).
    LinhasArquivo(QStringList linhas) : m_textos(std::move(linhas)) {}
    LinhasArquivo(std::initializer_list<QString> linhas) : m_textos(linhas) {}
    // With maiorLinha >= 0, a line longer than that raises ErroCobranca as soon as it is seen.
    static LinhasArquivo DoConteudo(QByteArray conteudo, qsizetype maiorLinha = -1);

    qsizetype size() const { return m_bytes.isNull() ? m_textos.size() : m_total; }
    bool isEmpty() const { return size() == 0; }
    // The line's text, decoded into `buffer` unless the list holds it as text already; the
    // view lives as long as the buffer is left alone.
    QStringView linha(qsizetype i, QString& buffer) const;
    // The same; `controle` false when the line surely holds no control character (looked at
    // in its bytes as they are decoded), so that its check can be passed over.
    QStringView linha(qsizetype i, QString& buffer, bool& controle) const;
    QString texto(qsizetype i) const;
    // Every line as a text of its own.
    QStringList Lista() const;

private:
    // A line that is not blank: where it starts, its number from 0, its length.
    struct Trecho {
        qsizetype inicio;
        qsizetype numero;
        qsizetype tamanho;
    };
    QStringList m_textos;
    QByteArray m_bytes;
    std::vector<Trecho> m_linhas;
    qsizetype m_total = 0;
};

// The lines of a file's contents: a byte-order mark selects its encoding, otherwise the
// single-byte code page; lines end at CR LF, LF, CR or CR CR LF, and a final line end adds no
// line. A Ctrl-Z (0x1A) as the last character is the old end-of-file mark, not a line.
QStringList DividirLinhas(QByteArrayView conteudo);
// Raises ErroCobranca naming the file and what it is when it is no regular file: a folder,
// a device or a FIFO holds no return.
void ConferirArquivoComum(const QString& nomeArquivo, io::FileKind tipo);
// Reads a whole return file into lines; raises ErroCobranca when it cannot be read, is no
// regular file (looked at without waiting on a FIFO) or a line is longer than any record. `inicio`, when given, looks at the lines of the file's first
// 64 KiB before the rest is read (the last of them may be cut), so that a file that is no
// return is refused before it is in memory.
LinhasArquivo LerLinhas(const QString& nomeArquivo,
                        const std::function<void(const LinhasArquivo&)>& inicio = {});

// Every line, the last included, followed by CR LF, in the code page, without a mark.
QByteArray JuntarLinhas(const QStringList& linhas);
// The file the lines of that name go to, decided now (tarok::io::OutputFile) and written there
// later, however the name leads by then. A name that reaches no regular file that can be
// written throws io::SaveError naming the file and the reason, for the caller to word: a
// device, a FIFO or a folder ("not a regular file (it is a FIFO)", looked at before anything
// of it is opened), a missing folder, a folder that takes no new file.
io::OutputFile DecidirDestino(const QString& nomeArquivo);
// Creates or replaces the file as a whole (tarok::io::SaveFile), readable and writable by its
// owner only: a failed write leaves the old file as it was and throws io::SaveError naming the
// file and the reason.
void GravarLinhas(io::OutputFile destino, const QStringList& linhas);
// GravarLinhas in two steps, for a file that appears only together with something else (the
// line that says it was written): the lines staged beside the file, put in place by publish().
io::StagedFile PrepararLinhas(io::OutputFile destino, const QStringList& linhas);
// The same, to the file the name reaches now (DecidirDestino), in the component's words:
// ErroCobranca naming the file and the reason ("não é um arquivo comum" for a device, a FIFO or
// a folder).
void GravarLinhas(const QString& nomeArquivo, const QStringList& linhas);

} // namespace tarok::boleto::cnab
