#include "host/DistinctFiles.h"
#include "host/HostCommand.h"
#include "tarokdb/StandIn.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <vector>
#include <sys/stat.h>

namespace tarokhost {

namespace {

// Which file a name reaches: its device and inode where it exists, else the path it would be
// created at, its folder resolved through links.
struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    QString path;

    bool operator==(const Identity& o) const
    {
        return exists == o.exists && (exists ? device == o.device && inode == o.inode : path == o.path);
    }
};

std::optional<Identity> identify(const QString& path)
{
    Identity id;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return std::nullopt;
        id.exists = true;
        id.device = st.st_dev;
        id.inode = st.st_ino;
        return id;
    }
    const QFileInfo target(path);
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    id.path = folder.isEmpty() ? QDir::cleanPath(target.absoluteFilePath()) : folder + QLatin1Char('/') + target.fileName();
    return id;
}

struct Known {
    const NamedFile* file;
    Identity id;
};

} // namespace

void checkOutputsApart(const QList<NamedFile>& inputs, const QList<NamedFile>& outputs)
{
    std::vector<Known> seen;
    for (const NamedFile& f : inputs)
        if (!f.path.isEmpty())
            if (const auto id = identify(f.path))
                seen.push_back({&f, *id});
    for (const NamedFile& f : outputs) {
        if (f.path.isEmpty())
            continue;
        const auto id = identify(f.path);
        if (!id)
            continue;
        for (const Known& k : seen)
            if (k.id == *id)
                throw UsageFailure{QStringLiteral("%1 %2 is the same file as %3 %4; an output must not overwrite an "
                                                  "input or another output")
                                       .arg(f.role, f.path, k.file->role, k.file->path)};
        seen.push_back({&f, *id});
    }
}

QList<NamedFile> databaseInputs(const QString& dir)
{
    QList<NamedFile> files;
    for (const QString& file : tarokdb::databaseFiles(dir))
        files.append({QStringLiteral("the database file"), file});
    return files;
}

} // namespace tarokhost
