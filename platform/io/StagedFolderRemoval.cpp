#include "platform/io/StagedFolderRemoval.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarok::io {

std::vector<QByteArray> namesIn(int folder)
{
    const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        const int error = errno;
        if (listed >= 0)
            ::close(listed);
        throw error;
    }
    ::rewinddir(dir);
    std::vector<QByteArray> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    const int error = errno;
    ::closedir(dir);
    if (error)
        throw error;
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The name a FUSE library (".fuse_hidden" and hexadecimal digits) or an NFS client (".nfs" and
// hexadecimal digits) gives a file removed while it is open.
bool isHiddenRemovedName(const QByteArray& name)
{
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    for (const QByteArray& prefix : {QByteArrayLiteral(".fuse_hidden"), QByteArrayLiteral(".nfs")})
        if (name.size() > prefix.size() && name.startsWith(prefix)
            && std::all_of(name.begin() + prefix.size(), name.end(), isHex))
            return true;
    return false;
}

// A removed file's hidden name goes once the share has taken its close: a thousand moments.
constexpr int kRounds = 1000;

} // namespace

std::optional<StagingKept> removeStagedFolder(int folder, const QByteArray& name, int staging,
                                              const std::vector<StagedEntry>& made)
{
    struct stat own;
    if (::fstat(staging, &own) != 0)
        return StagingKept{StagingKept::Failed, {}, errno};
    for (int round = 0;; ++round) {
        if (round > 0) {
            const struct timespec aMoment = {0, 1000 * 1000};
            ::nanosleep(&aMoment, nullptr);
        }
        struct stat named;
        if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
            return StagingKept{StagingKept::Failed, {}, errno};
        if (named.st_dev != own.st_dev || named.st_ino != own.st_ino)
            return StagingKept{StagingKept::Replaced, {}};
        std::vector<QByteArray> names;
        try {
            names = namesIn(staging);
        } catch (int error) {
            return StagingKept{StagingKept::Failed, {}, error};
        }
        // Decided whole before anything of this round goes.
        std::vector<const StagedEntry*> present;
        QByteArray hidden;
        for (const QByteArray& held : names) {
            struct stat st;
            if (::fstatat(staging, held.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    continue; // a hidden name the share let go meanwhile
                return StagingKept{StagingKept::Failed, {}, errno};
            }
            const auto ofIt = std::find_if(made.begin(), made.end(), [&](const StagedEntry& m) { return m.name == held; });
            if (ofIt != made.end() && ofIt->device == st.st_dev && ofIt->inode == st.st_ino)
                present.push_back(&*ofIt);
            else if (S_ISREG(st.st_mode) && isHiddenRemovedName(held))
                hidden = hidden.isEmpty() ? held : hidden;
            else
                return StagingKept{StagingKept::Holds, held};
        }
        if (!hidden.isEmpty()) {
            if (round == kRounds)
                return StagingKept{StagingKept::HeldOpen, hidden};
            continue;
        }
        for (const StagedEntry& m : made)
            if (std::find(present.begin(), present.end(), &m) != present.end()
                && ::unlinkat(staging, m.name.constData(), 0) != 0 && errno != ENOENT)
                return StagingKept{StagingKept::Failed, {}, errno};
        if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) == 0)
            return std::nullopt;
        // Not empty: a file its removal left under a hidden name, or one made meanwhile, which
        // the next round tells.
        if ((errno != ENOTEMPTY && errno != EEXIST) || round == kRounds)
            return StagingKept{StagingKept::Failed, {}, errno};
    }
}

} // namespace tarok::io
