#pragma once
// What Qt itself writes on a program's error output about the environment it finds (no
// XDG_RUNTIME_DIR, a runtime folder with other rights), whatever the program did: a test that
// compares what a program printed leaves these lines out.
#include <QString>
#include <QStringList>

inline QString withoutQtEnvironmentNotes(const QString& output)
{
    QStringList kept;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("QStandardPaths: ")))
            kept << line;
    return kept.join(QLatin1Char('\n'));
}
