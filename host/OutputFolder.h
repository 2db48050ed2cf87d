#pragma once
#include "platform/io/HeldFolder.h"
#include <QString>

namespace tarokhost {

// Refuses a folder to be made whose folders before the last are not all there: "cannot create
// F: no folder P", P the first one missing as the system follows the name, so that "nosuch/../x"
// makes nothing, as an output in a missing folder is refused. Throws UsageFailure.
void checkFoldersBeforeLast(const QString& folder);

// Refuses, before anything is made, the folder an option names for a command's outputs
// (boleto's --pdf DIR, liberacao's --screenshots DIR) where it could not be made or written in:
// as checkFoldersBeforeLast; "cannot create F: P is no folder" where F or a part P of it is a
// file; the system's reason where the folder it is to be made in takes no new one. Throws
// UsageFailure.
void checkOutputFolder(const QString& folder);

// The folder, checked as checkOutputFolder checks it, its last part made where it is not there
// (followed as the system follows it) and held open: the command's files go into this folder,
// whatever its name leads to later. A folder made here goes again when the HeldFolder is dropped
// before keepMade(), so that a command refused after making it leaves none. Throws UsageFailure.
tarok::io::HeldFolder makeOutputFolder(const QString& folder);

} // namespace tarokhost
