/*
 * Fills a certificate window's three queries with invented rows, as many report rows as the caller
 * asks for, and sets its document number and print error handler.
 */
#pragma once
#include "printing/CertificadoInspecao.h"

namespace tarok::bench {

// A certificate window as the host leaves it for a Welnor guide of `itens` report rows.
inline void preencheGuia(printing::TF_CertificadoInspecao& c, int itens)
{
    const QStringList colunas = {"DESCRICAO", "PESO", "QUANTIDADE", "NATUREZA_VOLUME", "NOTAS", "CONSIGNATARIO",
                                 "DESTINO", "REMETENTE", "EMBARCADOR", "PONTO_EMBARQUE", "CIDADE", "MARCA",
                                 "ESTABELECIMENTO_ORIGEM", "SIF", "MEIO_TRANSPORTE", "HORA_LACRE", "NUMERO_LACRE",
                                 "OBSERVACAO_CERTIFICADO"};
    std::vector<printing::HostQuery::Row> rows;
    rows.reserve(itens);
    // Cells match colunas by position, 18 of each, so a column added there needs a value here.
    // Only description and weight vary: row 2 is PRODUTO 2 at 1252.5.
    for (int i = 0; i < itens; ++i)
        rows.push_back({QString("PRODUTO %1").arg(i), 1250.5 + i, 10.0, "CX", "1 a 9", "CLIENTE", "CIDADE - SP",
                        "FRIG", "FRIG", "ORIGEM - MT", "ORIGEM", "M", "", 1234.0, "CAMINHAO", "08:30", "L1", ""});
    c.Q_RelatorioFrig.setRows(colunas, rows);
    c.Q_Verifica_Imprime_Dados.setRows({"IMPRIME_DADOS_CERTIFICADO", "SOMA_FRETE_NOTA"}, {{0, 1}});
    c.Q_SIF.setRows({"SIF"}, {{1234.0}});
    c.NumeroDocumento = 1;
    // Replaces any handler set earlier; errors reported through it are dropped.
    c.RDprint1.OnErro = [](dotmatrix::TRDprint&, const QString&) {};
}

} // namespace tarok::bench
