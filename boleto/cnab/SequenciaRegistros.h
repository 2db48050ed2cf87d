#pragma once
// The numbers a return's records carry, by which a lost record shows: the bank numbers its
// records one after another and counts them in its trailers, and nothing else in a return
// tells that a payment is missing.
#include "boleto/Cobranca.h"
#include <QString>
#include <QStringView>
#include <cstdint>

namespace tarok::boleto::cnab {

// A record as its messages name it: the name, and the letter of its type or segment where it
// has one ("segmento" and 'T' give "segmento T"). Made into a text only for a message.
struct NomeRegistro {
    const char* nome;
    QChar letra = {};

    QString texto() const;
};

// A record's number or count at positions inicio-fim of a line (numeroLinha from 1): its
// digits, all of them. Anything else (blanks, a sign, a letter, a line too short to hold
// the field) raises ErroCobranca naming the line, the field and the record.
std::int64_t NumeroDoRegistro(QStringView linha, int inicio, int fim, qsizetype numeroLinha, const char* campo,
                              NomeRegistro registro);

// Records numbered 1, 2, 3 and so on: each must carry the number after the one before it.
class SequenciaRegistros {
public:
    // `onde` names what the numbers run through in the messages: empty for the whole file,
    // " do lote 1" for a lot.
    explicit SequenciaRegistros(const TCobranca& cobranca, QString onde = {});

    // The number the record of line numeroLinha carries. A number beyond the next one names
    // the first one missing; one at or before the last is out of order.
    void seguinte(std::int64_t numero, qsizetype numeroLinha);
    // A file that ends before its closing record: the one after the last record is missing.
    [[noreturn]] void semFim(const char* registro) const;

private:
    const TCobranca* m_cobranca;
    QString m_onde;
    std::int64_t m_esperado = 1;
};

// A trailer whose count (contados) is not the records read (lidos) of what it closes
// (`de`: "no lote 1", "no arquivo"); `unidade` names what it counts ("registros", "lotes").
[[noreturn]] void ContagemDiverge(const TCobranca& cobranca, const char* trailer, qsizetype numeroLinha,
                                  std::int64_t contados, std::int64_t lidos, const QString& de,
                                  const char* unidade = "registros");

} // namespace tarok::boleto::cnab
