#pragma once
#include <QString>

namespace tarokhost {

// Makes the folder an option names for a command's outputs (boleto's --pdf DIR, liberacao's
// --screenshots DIR) with every folder before it, as `mkdir -p` does, each part followed as the
// system follows it. Throws UsageFailure where it cannot be: "cannot create F: P is no folder"
// where F or a part P of it is a file, else the system's reason.
void makeOutputFolder(const QString& folder);

} // namespace tarokhost
