#pragma once
#include "platform/dotmatrix/TRDprint.h"
#include "platform/io/SaveFile.h"
#include <QSqlDatabase>
#include <QString>
#include <vector>

// Where a print goes after the host closed the report: text pages, ESC/P bytes, a PDF
// preview, a PNG of the first page, the call log; and the rows the print touched.
namespace tarokhost {

// The outputs of one print, drawn and staged beside their targets, none of them there yet.
// A device or FIFO cannot be staged: writeDevices() writes it while the print can still be
// undone; publish() puts the files in place once the print's rows are committed. Dropped
// unpublished, the staged files go and the old ones stay.
class StagedOutputs {
public:
    void add(const QString& fileName, QByteArrayView bytes); // throws std::runtime_error
    void writeDevices();                                      // throws std::runtime_error
    void publish();                                           // throws std::runtime_error

private:
    std::vector<tarok::io::StagedFile> m_files;
};

struct PrintOutputs {
    QString text, pdf, escp, png, calls, rows;

    // Before anything is written: every named output can be written (throws std::runtime_error);
    // a FIFO has a reader, and is held open for writing until the outputs are dropped.
    void check();
    // Every named output drawn in memory and staged; `rows` reads TAROK_PCP.LOTE_ENTRADA and
    // TAROK.CLAUSULA_IN on the session, as the print left them. Throws std::runtime_error
    // naming the file that cannot be drawn or staged.
    StagedOutputs stage(const tarok::dotmatrix::TRDprint& report, QSqlDatabase& session) const;

private:
    std::vector<tarok::io::WriteCheck> m_checked;
};

} // namespace tarokhost
