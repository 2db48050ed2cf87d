#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// One subcommand of tarok-host. Each command file registers itself with a static
// HostCommand, so adding a command touches only its own file and the source list.
struct HostCommand {
    using Run = std::function<int(const QStringList& args)>;
    HostCommand(const char* name, const char* usage, Run run);

    static const HostCommand* find(const QString& name);
    static QStringList usages();

    const char* name;
    const char* usage;
    Run run;
};

// A bad argument: main prints the message and the usage and exits with 2.
struct UsageFailure {
    QString message;
};

// A command's --help (or -h) where an option may stand: main prints the command's usage and
// exits with 0, before the command has done anything.
struct HelpRequested {};

inline bool isHelpOption(const QString& arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

// Reads a command's arguments one at a time. value() takes the value of the option just
// read; an option left without one is a usage failure ("--db needs a value").
class ArgumentReader {
public:
    explicit ArgumentReader(QStringList args) : m_args(std::move(args)) {}

    bool atEnd() const { return m_args.isEmpty(); }
    QString next()
    {
        m_current = m_args.takeFirst();
        if (isHelpOption(m_current))
            throw HelpRequested{};
        return m_current;
    }
    QString value(const char* what = "a value")
    {
        if (m_args.isEmpty())
            throw UsageFailure{m_current + QStringLiteral(" needs ") + QLatin1String(what)};
        return m_args.takeFirst();
    }
    // The value of an option that names a file or a folder: an empty one names none.
    QString fileValue(const char* what = "a file name")
    {
        QString v = value(what);
        if (v.isEmpty())
            throw UsageFailure{m_current + QStringLiteral(" needs ") + QLatin1String(what) + QStringLiteral(", not an empty one")};
        return v;
    }

private:
    QStringList m_args;
    QString m_current;
};
