#pragma once
#include <sys/types.h>

namespace tarok::io {

// The descriptors the process was started with are its own open files, those an output may
// name (/dev/stdout, /dev/fd/9 given by the caller as 9>file); every descriptor opened later
// (a database's handles) belongs to the code that opened it, and no output reaches it.

// The descriptors open now are taken as the process's own: called first thing at start,
// before anything opens one. Until then only the standard three count. A standard descriptor
// (0, 1, 2) the process was started without is none of them: its number is held from then on
// by a descriptor that neither reads nor writes, so that no file opened later takes it.
void NoteOwnDescriptors();

// Whether the standard descriptor FD was closed when the process started (as NoteOwnDescriptors
// found it): a write to it fails, and what it would have said went nowhere.
bool closedAtStart(int fd);

// Whether FD is one of them and still open on the file it was open on then.
bool isOwnDescriptor(int fd);

// An own descriptor open for writing on the file DEVICE/INODE, the lowest; else -1.
int ownDescriptorWritingTo(dev_t device, ino_t inode);

} // namespace tarok::io
