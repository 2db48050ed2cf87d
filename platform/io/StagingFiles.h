#pragma once
#include <QByteArray>
#include <signal.h>
#include <sys/types.h>
#include <vector>

namespace tarok::io {

// The staging files of the saves under way, kept where a signal handler can read them
// (fixed slots, lock-free states), so that a save a signal ends leaves no staging file and
// the file it was to replace as it was.

// Registers an encoded name inside the folder open on FOLDER, which stays open while the name
// is registered; returns its slot, or -1 when every slot is taken or the name is too long (the
// save goes on, unguarded).
int RegisterStagingFile(int folder, const char* name) noexcept;
// The file was renamed or removed: no handler may remove it any more.
void DropStagingFile(int slot) noexcept;

// On SIGINT, SIGTERM and SIGHUP the registered staging files are removed, then the process
// ends as the signal would have ended it. A signal the process was started ignoring stays
// ignored. Installed once, at start.
void RemoveStagingFilesOnSignals();

// Holds those signals back on this thread while a staging file is created and registered,
// or renamed and dropped, so that no signal falls between the two.
class StagingSignalsHeld {
public:
    StagingSignalsHeld() noexcept;
    ~StagingSignalsHeld();
    StagingSignalsHeld(const StagingSignalsHeld&) = delete;
    StagingSignalsHeld& operator=(const StagingSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

// The new files that saves make on this thread while one stands (saves that refuse an
// existing name, so that every such file is the process's own) are one whole with what the
// caller does after them: a slip's files with its line. Until keep(), a signal that ends the
// process removes them as it removes staging files, and dropping the group removes them too.
class NewFilesUntilKept {
public:
    NewFilesUntilKept();
    ~NewFilesUntilKept();
    NewFilesUntilKept(const NewFilesUntilKept&) = delete;
    NewFilesUntilKept& operator=(const NewFilesUntilKept&) = delete;

    void keep() noexcept;

    // The group standing on this thread, or null.
    static NewFilesUntilKept* current() noexcept;
    // A save made NAME inside FOLDER (under held signals), the file DEVICE/INODE.
    void add(int folder, const char* name, dev_t device, ino_t inode);

private:
    struct Made;
    std::vector<Made> m_made;
    NewFilesUntilKept* m_previous;
};

} // namespace tarok::io
