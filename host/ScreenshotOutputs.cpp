/*
 * Settles where each screenshot step of a script will be written, then hands the files out while
 * the script runs. decide stores one decision per step, compares every file reached with the
 * inputs and the other screenshots, and only then keeps those inside the folder. take finds a
 * decision by its line number and empties it, so decide has to run first.
 */
#include "host/ScreenshotOutputs.h"
#include "host/CannotWrite.h"
#include "host/DistinctFiles.h"
#include "host/WindowScript.h"
#include "platform/io/ReachedFile.h"
#include <QDir>

namespace tarokhost {

namespace {

// A screenshot's name stays inside the folder: the file it reaches (through links, ".." of what
// a folder really is) lies there.
bool liesIn(const QString& realFolder, const tarok::io::ReachedFile& file)
{
    // The slash keeps /a/shots2/x.png from passing as a file inside /a/shots.
    const QString inside = realFolder.endsWith(QLatin1Char('/')) ? realFolder : realFolder + QLatin1Char('/');
    return !realFolder.isEmpty() && file.filePath().startsWith(inside);
}

} // namespace

void ScreenshotOutputs::decide(const QString& folder, const QList<ScriptStep>& steps, const QString& databaseFolder,
                               const QList<NamedFile>& inputs)
{
    const QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    const QString real = tarok::io::realFolderPath(base);
    // Every screenshot that reaches a file is compared with the inputs, inside its folder or not.
    struct Reached {
        std::size_t decision;
        NamedFile named;
        tarok::io::OutputFile file;
    };
    std::vector<Reached> reached;
    for (const ScriptStep& step : steps) {
        if (step.verb != QLatin1String("screenshot"))
            continue;
        // This reason stands for an empty or absolute name and for one that leads outside, such as
        // ../x.png; a SaveError replaces it.
        Decision d{step.line, std::nullopt, QStringLiteral("%1 is not a file name inside the screenshots folder").arg(step.argument)};
        if (!step.argument.isEmpty() && !QDir::isAbsolutePath(step.argument)) {
            const QString path = base + QLatin1Char('/') + step.argument;
            try {
                // The decision is appended after this, so the present size is its index.
                reached.push_back({m_decisions.size(), {QStringLiteral("screenshot"), path, step.argument}, tarok::io::OutputFile(path)});
            } catch (const tarok::io::SaveError& e) {
                d.whyNot = cannotWrite(path, e.reason());
            }
        }
        m_decisions.push_back(std::move(d));
    }
    std::vector<DecidedOutput> outputs;
    for (const Reached& r : reached)
        outputs.push_back({r.named, r.file});
    // Has to precede the loop below, which moves files out of reached.
    checkOutputsApart(inputs, outputs);
    for (Reached& r : reached) {
        checkDecidedOutsideDatabase(databaseFolder, r.named, r.file);
        if (liesIn(real, r.file.reached()))
            m_decisions[r.decision].file.emplace(std::move(r.file));
    }
}

std::optional<tarok::io::OutputFile> ScreenshotOutputs::take(int line, QString& whyNot)
{
    for (Decision& d : m_decisions)
        if (d.line == line) {
            whyNot = d.whyNot;
            if (!d.file)
                return std::nullopt;
            // A moved-from optional still holds a value, so it is reset: a second take of the line
            // then gets the reason set below.
            std::optional<tarok::io::OutputFile> file(std::move(*d.file));
            d.file.reset();
            d.whyNot = cannotWrite(file->name(), QStringLiteral("it was written already"));
            return file;
        }
    whyNot = QStringLiteral("the screenshot of line %1 was not checked").arg(line);
    return std::nullopt;
}

} // namespace tarokhost
