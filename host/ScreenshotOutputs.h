#pragma once
#include "host/DistinctFiles.h"
#include "platform/io/SaveFile.h"
#include <QList>
#include <QString>
#include <optional>
#include <vector>

struct ScriptStep;

namespace tarokhost {

// The screenshots of a window script, each decided once at the script's check, before the
// database is opened, as a print's outputs are: the file each name reaches, its folder kept
// open, so that what the names lead to while the script runs (a link planted at a later
// screenshot's name) changes nothing.
class ScreenshotOutputs {
public:
    // Every screenshot step of STEPS in FOLDER ("." when empty). A name that reaches no file
    // inside the folder is kept with the reason, for its step to fail with; one that is one of
    // INPUTS or another screenshot, or one decided inside the database's folder, is a
    // UsageFailure.
    void decide(const QString& folder, const QList<ScriptStep>& steps, const QString& databaseFolder,
                const QList<NamedFile>& inputs);

    // The output of the screenshot on LINE, taken once; none, with why not, where it cannot be
    // written.
    std::optional<tarok::io::OutputFile> take(int line, QString& whyNot);

private:
    struct Decision {
        int line;
        std::optional<tarok::io::OutputFile> file;
        QString whyNot;
    };
    std::vector<Decision> m_decisions;
};

} // namespace tarokhost
