#pragma once
#include "host/DistinctFiles.h"
#include "platform/dotmatrix/TRDprint.h"
#include "platform/io/SaveFile.h"
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

// Where a print goes after the host closed the report: text pages, ESC/P bytes, a PDF
// preview, a PNG of the first page, the call log; and the rows the print touched.
namespace tarokhost {

// The outputs of one print, drawn and staged beside their targets, none of them there yet.
// A device or FIFO cannot be staged: writeDevices() writes it while the print can still be
// undone; publishCommitted() puts the files in place once the print's rows are committed.
// Dropped unpublished, the staged files go and the old ones stay.
class StagedOutputs {
public:
    void add(tarok::io::OutputFile target, QByteArrayView bytes); // throws std::runtime_error
    void writeDevices();                                           // throws std::runtime_error
    // Every staged file put in place, those after one that fails too: the rows are kept by
    // now, and each output that could be written goes with them. The messages of those that
    // could not be, each saying so.
    [[nodiscard]] QStringList publishCommitted();

private:
    std::vector<tarok::io::StagedFile> m_files;
};

struct PrintOutputs {
    QString text, pdf, escp, png, calls, rows;

    // Before any input is read: what each named output reaches is decided here, once, its
    // folder opened and held, and the output is saved to exactly that, however its name would
    // lead later (a link put there meanwhile is replaced, never followed). Throws
    // std::runtime_error where one cannot be written (a FIFO without a reader is refused at
    // once; one with a reader is held open for writing until it is written), UsageFailure where
    // one is one of INPUTS or another output (by device and inode, through what was decided) or
    // was decided inside the database's folder.
    void decide(const QString& databaseFolder, const QList<NamedFile>& inputs);
    // Every named output drawn in memory and staged; `rows` reads TAROK_PCP.LOTE_ENTRADA and
    // TAROK.CLAUSULA_IN on the session, as the print left them. Throws std::runtime_error
    // naming the file that cannot be drawn or staged.
    StagedOutputs stage(const tarok::dotmatrix::TRDprint& report, QSqlDatabase& session);

private:
    tarok::io::OutputFile decided(const QString& name);

    struct Decided {
        const QString* name;
        const char* option;
        tarok::io::OutputFile file;
    };
    std::vector<Decided> m_decided;
};

} // namespace tarokhost
