#pragma once
#include "printing/HostQuery.h"
#include <QString>

namespace tarok::printing {

// Sender and shipper of a document by the plant-word rule: when the first report row's
// REMETENTE is the deployment's plant word, the legal name of the company EmpresaRemetente
// and the firm's printed name; otherwise the row's REMETENTE and EMBARCADOR.
struct RemetenteEmbarcador {
    QString remetente;
    QString embarcador;
    bool palavraPlanta = false; // the plant word matched
};

// Reads the current row of the report query; the company lookup is one query on "Data_Base".
RemetenteEmbarcador RegraPalavraPlanta(const HostQuery& relatorio);

} // namespace tarok::printing
