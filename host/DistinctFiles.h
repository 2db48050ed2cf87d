#pragma once
#include "platform/io/SaveFile.h"
#include <QList>
#include <QString>
#include <vector>

namespace tarokhost {

// A file that a command names: how the user named it ("--text", "OUT") and its path.
struct NamedFile {
    QString role;
    QString path;    // empty: not given
    QString written = {}; // the name as the user wrote it, where `path` is built from it
    QString shown() const { return written.isEmpty() ? path : written; }
};

// An output as decided (tarok::io::OutputFile) with the name the user gave it.
struct DecidedOutput {
    NamedFile named;
    const tarok::io::OutputFile& file;
};

// Refuses, before an input is read, an output that is one of the inputs or another output:
// written, it would destroy the other. An input is the file its name reaches when it is read,
// however it is named (a link, /dev/stdin); an output the file its decision lands on, looked at
// through the folder held for it: two are one file when they are the same device and inode,
// or, for outputs not there yet, the same name in the same folder. Devices (/dev/null,
// /dev/stdout on a terminal) are written in place and replace nothing: they are left alone,
// as is an input that reaches no file (reading it says why). Throws UsageFailure naming both
// as they were written.
void checkOutputsApart(const QList<NamedFile>& inputs, const std::vector<DecidedOutput>& outputs);

// Refuses an output that reaches a file inside the stand-in database's folder DIR, the folders
// told by device and inode (a link or a bind mount of DIR is DIR): the database takes what it
// finds there for its own (a file named as a journal is deleted as a left-over one). Throws
// UsageFailure naming the output and the folder. The output is looked at as decided: the
// folder it was decided to land in, however its name leads by now.
void checkDecidedOutsideDatabase(const QString& dir, const NamedFile& output, const tarok::io::OutputFile& decided);
// The same for a folder the command makes where it is not there yet: the folder it will be,
// each part that is there followed as the system follows it.
void checkFolderOutsideDatabase(const QString& dir, const NamedFile& folder);

// The files of the stand-in database in DIR, as inputs that no output may overwrite.
QList<NamedFile> databaseInputs(const QString& dir);

// The files every command runs on, as inputs that no output may overwrite: the host program,
// the library it loads, the client texts and the settings file the library reads. Written
// over, the next command would fail to start or print with another deployment's texts.
QList<NamedFile> hostInputs();

} // namespace tarokhost
