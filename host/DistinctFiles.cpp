/*
 * Refuses command outputs that would overwrite an input or another output, or land in the
 * database's folder. Names are resolved to file or folder identities before they are compared, so
 * different spellings of one place still match. hostInputs and databaseInputs build lists that
 * checkOutputsApart can take as inputs; the two database checks share DatabaseFolder and refuse
 * through refuseInside.
 */
#include "host/DistinctFiles.h"
#include "host/HostCommand.h"
#include "host/LibraryLoader.h"
#include <QCoreApplication>
#include <QDir>
#include "platform/io/ReachedFile.h"
#include "tarokdb/StandIn.h"
#include <QFile>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarokhost {

namespace {

using tarok::io::ReachedFile;

[[noreturn]] void refuseSame(const NamedFile& output, const NamedFile& other)
{
    throw UsageFailure{QStringLiteral("%1 %2 is the same file as %3 %4; an output must not overwrite an input or another "
                                      "output")
                           .arg(output.role, output.shown(), other.role, other.shown())};
}

} // namespace

// Resolves the inputs once, then compares each output with them and with the outputs before it, so
// no pair is compared twice: of three outputs, the third is checked against the first and second.
void checkOutputsApart(const QList<NamedFile>& inputs, const std::vector<DecidedOutput>& outputs)
{
    struct Input {
        const NamedFile* named;
        tarok::io::FileId file;
    };
    std::vector<Input> read;
    for (const NamedFile& f : inputs)
        if (const auto file = tarok::io::fileReadBy(f.path))
            read.push_back({&f, *file});
    std::vector<const DecidedOutput*> decided;
    for (const DecidedOutput& output : outputs) {
        const tarok::io::ReachedFile& target = output.file.reached();
        // Skipped before the push below, so a device is not remembered either: two outputs to
        // /dev/null do not clash.
        if (target.exists && target.kind() == tarok::io::FileKind::Device)
            continue;
        if (const auto file = output.file.currentFile())
            for (const Input& input : read)
                if (input.file == *file)
                    refuseSame(output.named, *input.named);
        for (const DecidedOutput* before : decided)
            if (output.file.landsWhere(before->file))
                refuseSame(output.named, before->named);
        decided.push_back(&output);
    }
}

namespace {

// The folder DIR is once mkpath made it: each part that is there followed as the system
// follows it, each missing one made inside the one before.
QString folderOnceMade(const QString& dir)
{
    // With /data there and /data/new missing, "/data/new/../x" goes "/", "/data", "/data/new",
    // back to "/data", then "/data/x". A relative name starts from the real current folder.
    QString made = dir.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : tarok::io::realFolderPath(QStringLiteral("."));
    for (const QString& part : dir.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString next = made.endsWith(QLatin1Char('/')) ? made + part : made + QLatin1Char('/') + part;
        // The system's answer comes first, so ".." behind a link leaves the link's target; cutting
        // the text serves only where the folder is not there yet.
        if (const QString real = tarok::io::realFolderPath(next); !real.isEmpty())
            made = real;
        else if (part == QLatin1String(".."))
            made = made.lastIndexOf(QLatin1Char('/')) > 0 ? made.left(made.lastIndexOf(QLatin1Char('/'))) : QStringLiteral("/");
        else if (part != QLatin1String("."))
            made = next;
    }
    return made;
}

[[noreturn]] void refuseInside(const QString& dir, const NamedFile& f)
{
    throw UsageFailure{QStringLiteral("%1 %2 is inside the database folder %3; an output must not be written there")
                           .arg(f.role, f.shown(), dir)};
}

// The database's folder as outputs are kept from it: by device and inode, as the same folder is
// reached by other names too (a link, a bind mount of it).
struct DatabaseFolder {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;

    explicit DatabaseFolder(const QString& dir)
    {
        struct stat st {};
        // An empty name, a missing folder or a plain file leaves `exists` false, and callers must
        // then not use device and inode.
        exists = !dir.isEmpty() && ::stat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode);
        device = st.st_dev;
        inode = st.st_ino;
    }
    // Whether the folder of that name is this one or lies inside it.
    bool holds(const QByteArray& folder) const
    {
        // O_PATH opens the folder as a place only, so it needs no permission to read its contents.
        const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const bool inside = fd >= 0 && tarok::io::isInsideFolder(fd, device, inode);
        if (fd >= 0)
            ::close(fd);
        return inside;
    }
};

// The folder a reached file lands in or lies in: the folder of its real path.
QByteArray folderOf(const ReachedFile& file)
{
    if (!file.folder.isEmpty())
        return file.folder;
    // "/srv/out.pdf" gives "/srv"; "/out.pdf" has its slash at 0 and gives "/", not an empty name.
    const qsizetype slash = file.path.lastIndexOf('/');
    return slash > 0 ? file.path.left(slash) : QByteArrayLiteral("/");
}

} // namespace

void checkDecidedOutsideDatabase(const QString& dir, const NamedFile& output, const tarok::io::OutputFile& decided)
{
    const DatabaseFolder database(dir);
    if (!database.exists)
        return;
    // The descriptor held since the decision comes first, as a name may lead elsewhere by now; the
    // path serves only where no folder is held.
    const bool inside = decided.folderDescriptor() >= 0
        ? tarok::io::isInsideFolder(decided.folderDescriptor(), database.device, database.inode)
        : database.holds(folderOf(decided.reached()));
    if (inside)
        refuseInside(dir, output);
}

void checkFolderOutsideDatabase(const QString& dir, const NamedFile& folder)
{
    const DatabaseFolder database(dir);
    if (!database.exists || folder.path.isEmpty())
        return;
    // The part of the folder that is there already decides: what is made is made inside it.
    QByteArray there = QFile::encodeName(folderOnceMade(folder.path));
    struct stat st;
    // Cuts one part at a time: "/data/new/x" becomes "/data/new", then "/data" if that exists. The
    // minimum of 1 keeps the leading slash, so "/new" ends as "/" and the loop stops.
    while (there.size() > 1 && ::stat(there.constData(), &st) != 0)
        there.truncate(qMax<qsizetype>(there.lastIndexOf('/'), 1));
    if (database.holds(there))
        refuseInside(dir, folder);
}

QList<NamedFile> hostInputs()
{
    // A variable that is set counts even when empty, and its name becomes the role, so a refusal
    // names what the user set. Otherwise the default path goes with a plain description.
    const auto named = [](const char* variable, const QString& otherwise, const char* role) {
        return qEnvironmentVariableIsSet(variable) ? NamedFile{QLatin1String(variable), qEnvironmentVariable(variable)}
                                                   : NamedFile{QLatin1String(role), otherwise};
    };
    // Needs the QCoreApplication object to exist already.
    const QString beside = QCoreApplication::applicationDirPath();
    return {
        {QStringLiteral("the host program"), QCoreApplication::applicationFilePath()},
        named("TAROK_LIBRARY", LibraryLoader::libraryPath(), "the library"),
        named("TAROK_TEXTOS_CLIENTE", QDir(beside).filePath(QStringLiteral("textoscliente.ini")), "the client texts"),
        named("TAROK_SETTINGS", QString(), "the settings file"),
    };
}

QList<NamedFile> databaseInputs(const QString& dir)
{
    QList<NamedFile> files;
    for (const QString& file : tarokdb::databaseFiles(dir))
        files.append({QStringLiteral("the database file"), file});
    return files;
}

} // namespace tarokhost
