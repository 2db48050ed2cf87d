// tarok-host: the TAROK host stand-in.
#include "host/HostCommand.h"
#include "host/HostEnvironment.h"
#include "host/StandardOutput.h"
#include "platform/io/OwnDescriptors.h"
#include "platform/io/StandardOutput.h"
#include "platform/io/StagingFiles.h"
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <exception>

namespace {
const char* g_commandName = ""; // for what is said once the command has run
}

static int runHost(int argc, char** argv)
{
    // Before anything opens a descriptor: only those the command was started with are files an
    // output may name (/dev/fd/9 of a caller's 9>file), never the database's handles.
    tarok::io::NoteOwnDescriptors();
    tarok::io::WatchStandardOutput();
    // A reader that goes away, or a write beyond the file-size limit (ulimit -f), is a write that
    // fails (EPIPE, EFBIG), reported and undone as a full disk is, never an end without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tarokhost::providePrivateRuntimeFolder();
    QApplication app(argc, argv); // the host owns the application object; the library never creates one
    tarokhost::quietOffscreenNotices();
    QStringList args = app.arguments().mid(1);
    auto usage = [](FILE* to) {
        std::fprintf(to, "usage:\n%s\n", qPrintable(HostCommand::usages().join('\n')));
    };
    if (args.isEmpty()) {
        usage(stderr);
        return 2;
    }
    if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        usage(stdout);
        std::printf("more: docs/tarok-host.md\n");
        return 0;
    }
    const HostCommand* command = HostCommand::find(args.first());
    if (!command) {
        std::fprintf(stderr, "tarok-host: unknown command '%s'\n", qPrintable(args.first()));
        usage(stderr);
        return 2;
    }
    g_commandName = command->name;
    // Each command's reference page is named after it.
    const auto commandUsage = [command] {
        std::printf("usage: tarok-host %s\nmore: docs/%s.md\n", command->usage, command->name);
    };
    // Looked at before the command runs: `init-db --help` would make a folder of that name.
    if (args.size() > 1 && isHelpOption(args[1])) {
        commandUsage();
        return 0;
    }
    try {
        return command->run(args.mid(1));
    } catch (const HelpRequested&) {
        commandUsage();
        return 0;
    } catch (const UsageFailure& failure) {
        std::fprintf(stderr, "tarok-host %s: %s\n", command->name, qPrintable(failure.message));
        if (failure.showUsage)
            std::fprintf(stderr, "usage: tarok-host %s\n", command->usage);
        return 2;
    } catch (const std::exception& e) {
        // What was committed before stays: the user must not run the command again for it.
        std::fprintf(stderr, "tarok-host %s: %s%s\n", command->name, e.what(),
                     tarokhost::committedNote().toLocal8Bit().constData());
        return 1;
    }
}

int main(int argc, char** argv)
{
    // Before any thread is started, so that whichever thread a signal reaches (Qt's own: the
    // offscreen platform's, the thread pool's, QPdfWriter's) hands it over to one place: an
    // interrupted command leaves no staging file and never splits a commit from its renames.
    // Each thread inherits the main thread's mask, unblocked here whatever the parent left.
    tarok::io::RemoveStagingFilesOnSignals();
    const int status = runHost(argc, argv);
    // Every command's standard output, its usage texts too, is an output that must reach its file.
    return tarokhost::finishStandardOutput(g_commandName, status);
}
