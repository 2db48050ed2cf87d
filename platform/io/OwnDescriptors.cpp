#include "platform/io/OwnDescriptors.h"
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarok::io {

namespace {

struct Own {
    int fd;
    dev_t device;
    ino_t inode;
};

std::vector<Own>& noted()
{
    static std::vector<Own> descriptors;
    return descriptors;
}
bool g_noted = false;
bool g_closedAtStart[3] = {false, false, false};

// A standard descriptor the process was started without is held by one that neither reads
// nor writes: left free, the first file opened later would take its number, and what is
// printed or said would go into that file.
void holdClosedStandard()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int held = ::open("/dev/null", O_PATH);
        if (held < 0)
            continue;
        if (held != fd) {
            // The lower ones are open by now, so it took this number unless something else did.
            ::dup2(held, fd);
            ::close(held);
        }
        g_closedAtStart[fd] = true;
    }
}

bool stillOpenOn(const Own& own, struct stat& st)
{
    return ::fstat(own.fd, &st) == 0 && st.st_dev == own.device && st.st_ino == own.inode;
}

bool note(int fd)
{
    if (fd >= 0 && fd <= 2 && g_closedAtStart[fd])
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    noted().push_back({fd, st.st_dev, st.st_ino});
    return true;
}

// The standard three, for a process that noted none.
void noteStandard()
{
    for (int fd = 0; fd <= 2; ++fd)
        note(fd);
}

const std::vector<Own>& own()
{
    if (!g_noted) {
        noteStandard();
        g_noted = true;
    }
    return noted();
}

} // namespace

void NoteOwnDescriptors()
{
    holdClosedStandard(); // before the listing below opens a descriptor
    noted().clear();
    g_noted = true;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing) {
        noteStandard();
        return;
    }
    const int listingFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && !*end && fd != listingFd)
            note(int(fd));
    }
    ::closedir(listing);
}

bool closedAtStart(int fd)
{
    return fd >= 0 && fd <= 2 && g_closedAtStart[fd];
}

bool isOwnDescriptor(int fd)
{
    struct stat st;
    for (const Own& o : own())
        if (o.fd == fd)
            return stillOpenOn(o, st);
    return false;
}

int ownDescriptorWritingTo(dev_t device, ino_t inode)
{
    int found = -1;
    struct stat st;
    for (const Own& o : own()) {
        const int flags = ::fcntl(o.fd, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && stillOpenOn(o, st) && st.st_dev == device
            && st.st_ino == inode && (found < 0 || o.fd < found))
            found = o.fd;
    }
    return found;
}

} // namespace tarok::io
