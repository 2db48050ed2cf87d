#pragma once
#include "platform/dotmatrix/TRDprint.h"
#include <QSqlDatabase>
#include <QString>

// Where a print goes after the host closed the report: text pages, ESC/P bytes, a PDF
// preview, a PNG of the first page, the call log; and the rows the print touched.
namespace tarokhost {

struct PrintOutputs {
    QString text, pdf, escp, png, calls, rows;

    // Before anything is written: every named output can be written (throws std::runtime_error).
    void check() const;
    // Each file is saved whole or not at all; a special target (a device, a FIFO) is written
    // in place, and a write, flush or close that fails is an error naming the file.
    void write(const tarok::dotmatrix::TRDprint& report) const; // throws std::runtime_error
    // Rows of TAROK_PCP.LOTE_ENTRADA and TAROK.CLAUSULA_IN as one JSON object.
    void writeRows(QSqlDatabase& session) const;
};

} // namespace tarokhost
