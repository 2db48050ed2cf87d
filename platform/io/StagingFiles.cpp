#include "platform/io/StagingFiles.h"
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarok::io {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

enum SlotState : int { Free, Writing, Live };
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the slots' states");

struct Slot {
    std::atomic<int> state{Free};
    int folder;
    char name[PATH_MAX];
};

// As many saves as one command stages at once, and more.
constexpr int kSlots = 64;
Slot g_slots[kSlots];

sigset_t stagingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals)
        sigaddset(&set, s);
    return set;
}

// Only async-signal-safe calls: unlinkat and raise. The handler was reset to the default on
// entry, so the signal raised again ends the process as it would have.
extern "C" void removeStagingFilesAndEnd(int signal)
{
    const int savedErrno = errno;
    for (Slot& slot : g_slots)
        if (slot.state.load() == Live)
            ::unlinkat(slot.folder, slot.name, 0);
    errno = savedErrno;
    ::raise(signal);
}

} // namespace

int RegisterStagingFile(int folder, const char* name) noexcept
{
    const size_t length = std::strlen(name);
    if (length >= PATH_MAX)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (g_slots[i].state.compare_exchange_strong(expected, Writing)) {
            g_slots[i].folder = folder;
            std::memcpy(g_slots[i].name, name, length + 1);
            g_slots[i].state.store(Live);
            return i;
        }
    }
    return -1;
}

void DropStagingFile(int slot) noexcept
{
    if (slot >= 0 && slot < kSlots)
        g_slots[slot].state.store(Free);
}

void RemoveStagingFilesOnSignals()
{
    struct sigaction action = {};
    action.sa_handler = removeStagingFilesAndEnd;
    action.sa_mask = stagingSignals();
    action.sa_flags = SA_RESETHAND;
    for (int s : kSignals) {
        struct sigaction current;
        if (::sigaction(s, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            ::sigaction(s, &action, nullptr);
    }
}

StagingSignalsHeld::StagingSignalsHeld() noexcept
{
    const sigset_t held = stagingSignals();
    ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

StagingSignalsHeld::~StagingSignalsHeld()
{
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

namespace {
thread_local NewFilesUntilKept* t_currentGroup = nullptr;
} // namespace

struct NewFilesUntilKept::Made {
    int slot;
    int folder; // a descriptor of the group's own, the save's closes with it
    QByteArray name;
    dev_t device;
    ino_t inode;
};

NewFilesUntilKept::NewFilesUntilKept()
    : m_previous(std::exchange(t_currentGroup, this))
{
}

NewFilesUntilKept::~NewFilesUntilKept()
{
    t_currentGroup = m_previous;
    for (const Made& made : m_made) {
        // Only the file made here: one that took its name since is another's.
        struct stat st;
        if (::fstatat(made.folder, made.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == made.device
            && st.st_ino == made.inode)
            ::unlinkat(made.folder, made.name.constData(), 0);
        DropStagingFile(made.slot);
        ::close(made.folder);
    }
}

void NewFilesUntilKept::keep() noexcept
{
    for (const Made& made : m_made) {
        DropStagingFile(made.slot);
        ::close(made.folder);
    }
    m_made.clear();
}

NewFilesUntilKept* NewFilesUntilKept::current() noexcept
{
    return t_currentGroup;
}

void NewFilesUntilKept::add(int folder, const char* name, dev_t device, ino_t inode)
{
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return; // left unguarded, as a save whose slots are all taken
    m_made.push_back({RegisterStagingFile(own, name), own, QByteArray(name), device, inode});
}

} // namespace tarok::io
