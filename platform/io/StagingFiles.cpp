#include "platform/io/StagingFiles.h"
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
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

// Only async-signal-safe calls: unlink and raise. The handler was reset to the default on
// entry, so the signal raised again ends the process as it would have.
extern "C" void removeStagingFilesAndEnd(int signal)
{
    const int savedErrno = errno;
    for (Slot& slot : g_slots)
        if (slot.state.load() == Live)
            ::unlink(slot.name);
    errno = savedErrno;
    ::raise(signal);
}

} // namespace

int RegisterStagingFile(const char* name) noexcept
{
    const size_t length = std::strlen(name);
    if (length >= PATH_MAX)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (g_slots[i].state.compare_exchange_strong(expected, Writing)) {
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
        if (::lstat(made.name.constData(), &st) == 0 && st.st_dev == made.device && st.st_ino == made.inode)
            ::unlink(made.name.constData());
        DropStagingFile(made.slot);
    }
}

void NewFilesUntilKept::keep() noexcept
{
    for (const Made& made : m_made)
        DropStagingFile(made.slot);
    m_made.clear();
}

NewFilesUntilKept* NewFilesUntilKept::current() noexcept
{
    return t_currentGroup;
}

void NewFilesUntilKept::add(int slot, const char* name, dev_t device, ino_t inode)
{
    m_made.push_back({slot, QByteArray(name), device, inode});
}

} // namespace tarok::io
