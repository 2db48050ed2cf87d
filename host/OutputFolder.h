#pragma once
#include <QByteArray>
#include <QString>

namespace tarokhost {

// Refuses a folder to be made whose folders before the last are not all there: "cannot create
// F: no folder P", P the first one missing as the system follows the name, so that "nosuch/../x"
// makes nothing, as an output in a missing folder is refused. Throws UsageFailure.
void checkFoldersBeforeLast(const QString& folder);

// Refuses a folder a command is to make that cannot be made, without making it: as
// makeOutputFolder refuses it, "cannot create F: REASON", before the command does anything.
// Returns the path the system reaches by F, or an empty one where the folder is there.
QByteArray checkFolderCanBeMade(const QString& folder);

// Makes the folder an option names for a command's outputs (boleto's --pdf DIR, liberacao's
// --screenshots DIR), its last part only, followed as the system follows it. Throws UsageFailure
// where it cannot be: as checkFoldersBeforeLast; "cannot create F: P is no folder" where F or a
// part P of it is a file; else the system's reason.
void makeOutputFolder(const QString& folder);

} // namespace tarokhost
