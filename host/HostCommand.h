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

// A bad argument: main prints the message and the usage and exits with 2. A bad setting of
// the environment is refused alike, without the usage, which has nothing to mend it.
struct UsageFailure {
    QString message;
    bool showUsage = true;
};

// A command's --help (or -h) where an option may stand: main prints the command's usage and
// exits with 0, before the command has done anything.
struct HelpRequested {};

inline bool isHelpOption(const QString& arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

// Reads a command's arguments one at a time. value() takes the value of the option just
// read; an option left without one is a usage failure ("--db needs a value"). An option given
// twice is one too: only one of its values would count, and the other be lost without a word.
// `repeatable` names the options that take a value each time (sync's --param).
class ArgumentReader {
public:
    explicit ArgumentReader(QStringList args, QStringList repeatable = {})
        : m_args(std::move(args)), m_repeatable(std::move(repeatable))
    {
    }

    bool atEnd() const { return m_args.isEmpty(); }
    QString next()
    {
        m_current = m_args.takeFirst();
        if (isHelpOption(m_current))
            throw HelpRequested{};
        if (m_current.startsWith(QLatin1String("--")) && !m_repeatable.contains(m_current)) {
            if (m_seen.contains(m_current))
                throw UsageFailure{m_current + QStringLiteral(" is given more than once; give each option once")};
            m_seen << m_current;
        }
        return m_current;
    }
    QString value(const char* what = "a value")
    {
        if (m_args.isEmpty())
            throw UsageFailure{m_current + QStringLiteral(" needs ") + QLatin1String(what)};
        return m_args.takeFirst();
    }
    // The argument just read, taken as one of the command's files: one that looks like an
    // option is an option the command does not have.
    QString positional() const
    {
        if (m_current.startsWith(QLatin1String("--")))
            throw UsageFailure{QStringLiteral("unknown option ") + m_current};
        return m_current;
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
    QStringList m_repeatable;
    QStringList m_seen;
    QString m_current;
};

// The --db DIR of a command that works on a stand-in database: given, and holding one. Every
// such command refuses a missing database alike, with the other bad arguments.
void checkDatabaseOption(const QString& dir);
