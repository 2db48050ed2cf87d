// The settings the library reads from the environment: a settings file that cannot be read
// and a service host that is no scheme and host are refused by every command that loads the
// library, naming the setting, before anything is written; a sound one is taken as given.
#include "HostRun.h"
#include <QDir>
#include <QProcessEnvironment>

namespace {

// Runs the host once to its end with VARIABLE set to VALUE for that child alone; the test's own
// environment is not touched, so one run's setting cannot reach the next.
HostRun runWith(const QStringList& args, const QString& variable, const QString& value)
{
    QProcess p;
    // A process environment that is set replaces the inherited one whole, so it starts as a copy
    // of the test's. The insert then overrides a value the machine may already have for the
    // variable.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, value);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    // Standard output comes first, then standard error, unfiltered: expectRefused compares this
    // text whole, so a stray line on either stream fails it.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

class HostSettings : public HostOnFreshDatabase {
protected:
    // Every command that loads the library, each with what it needs to run.
    QList<QStringList> libraryCommands()
    {
        // Rewritten at each call. The file is not among what changes() looks at, so making it does
        // not disturb the comparison.
        writeFile(path("script"), "click B_Sair\n");
        // The command's name must stay first in each list: expectRefused builds the expected
        // message from args.first().
        return {{"sync", "--db", db, "--param", "LANGUAGE=2"},
                {"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001", "--text", path("g.txt")},
                {"liberacao", "--db", db, "--script", path("script")},
                {"soap-registry"}};
    }

    // What the commands would change: the print's rows, the handover rows, the guide.
    QStringList changes()
    {
        QStringList rows = writtenRows(db) + sessionRows(db);
        // The guide counts by its presence alone: absent before and there after, it makes the two
        // lists differ.
        if (QFile::exists(path("g.txt")))
            rows << "g.txt";
        return rows;
    }

    // Runs each library command with the bad setting and expects status 2 and one line as the
    // whole output, for sync "tarok-host sync: " and then MESSAGE. MESSAGE therefore carries the
    // variable's name itself.
    void expectRefused(const QString& variable, const QString& value, const QString& message)
    {
        // Taken once, before the first command: something written by an earlier command also fails
        // the checks of those after it.
        const QStringList before = changes();
        for (const QStringList& args : libraryCommands()) {
            SCOPED_TRACE((variable + "=" + value + " " + args.first()).toStdString());
            const HostRun r = runWith(args, variable, value);
            EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
            EXPECT_EQ(r.out, "tarok-host " + args.first() + ": " + message + "\n");
            EXPECT_EQ(changes(), before);
        }
    }
};

TEST_F(HostSettings, ASettingsFileThatCannotBeReadIsRefusedNamingIt)
{
    // The folder has to exist, or the second case would meet the first one's fault, a missing
    // file.
    QDir().mkpath(path("folder.ini"));
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {"/nonexist.ini", "TAROK_SETTINGS: cannot read /nonexist.ini: No such file or directory"},
        {path("folder.ini"), "TAROK_SETTINGS: cannot read " + path("folder.ini") + ": not a regular file (it is a folder)"},
    };
    for (const auto& c : cases)
        expectRefused("TAROK_SETTINGS", c.file, c.message);
}

TEST_F(HostSettings, AReadableSettingsFileIsTaken)
{
    // No --param is needed here: sync has to get past loading the settings and end with status 0.
    writeFile(path("settings.ini"), "[Database1]\nRolePassword=x\n");
    const HostRun r = runWith({"sync", "--db", db}, "TAROK_SETTINGS", path("settings.ini"));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
}

TEST_F(HostSettings, AServiceHostThatIsNoSchemeAndHostIsRefusedNamingIt)
{
    const QString tail = "; the setting is a scheme and a host, as https://ws.example.com.br";
    // Each value has one fault and the exact words for it. Of two slashes at the end only the
    // second is reported, as a single one is accepted (see the next test). A leading space stays
    // part of the scheme, and 0443 is refused for its leading zero although 443 is in range.
    const struct {
        const char* value;
        const char* fault;
    } cases[] = {
        {"https://ws.example.com.br/path", "'/path' after the host; the setting ends with the host (and its port)"},
        {"https://ws.example.com.br//", "'/' after the host; the setting ends with the host (and its port)"},
        {"https://ws.example.com.br?x=1", "'?x=1' after the host; the setting ends with the host (and its port)"},
        {"ws.example.com.br", "no scheme before the host (http:// or https://)"},
        {"ftp://ws.example.com.br", "the scheme is http or https, not 'ftp'"},
        {" https://ws.example.com.br", "the scheme is http or https, not ' https'"},
        {"https://", "no host after the scheme"},
        {"https://:8080", "no host after the scheme"},
        {"https://user@ws.example.com.br", "a user name before the host"},
        {"https://ws_example.com.br", "'ws_example.com.br' is no host name"},
        {"https://ws.example.com.br.", "'ws.example.com.br.' is no host name"},
        {"https://ws.example.com.br:0443", "the port is a number from 1 to 65535, not '0443'"},
        {"https://ws.example.com.br:65536", "the port is a number from 1 to 65535, not '65536'"},
        {"https://ws.example.com.br:", "the port is a number from 1 to 65535, not ''"},
    };
    // QString(c.value) makes the sum a string; two plain literals could not be added. The 14
    // values against four commands make 56 runs of the host.
    for (const auto& c : cases)
        expectRefused("TAROK_SOAP_HOST_SIVIRAFULL", c.value, "TAROK_SOAP_HOST_SIVIRAFULL=" + QString(c.value) + ": " + c.fault + tail);
}

// What the library takes builds the namespaces the registry shows.
TEST_F(HostSettings, ASchemeAndHostBuildTheServicesNamespace)
{
    // The expected text includes the quotes around the namespace, so it must match from end to
    // end: a doubled slash or a lost port fails. The first two cases give the same namespace, with
    // and without the closing slash.
    const struct {
        const char* value;
        const char* ns;
    } cases[] = {
        {"https://ws.example.com.br", "\"https://ws.example.com.br/sivirafull/Service.asmx\""},
        {"https://ws.example.com.br/", "\"https://ws.example.com.br/sivirafull/Service.asmx\""},
        {"http://10.0.0.7:8080", "\"http://10.0.0.7:8080/sivirafull/Service.asmx\""},
        {"http://[::1]:8080", "\"http://[::1]:8080/sivirafull/Service.asmx\""},
        // The largest port; 65536 is refused.
        {"https://ws.example.com.br:65535", "\"https://ws.example.com.br:65535/sivirafull/Service.asmx\""},
        {"", "\"http://sivirafull.invalid/sivirafull/Service.asmx\""},
    };
    for (const auto& c : cases) {
        const HostRun r = runWith({"soap-registry"}, "TAROK_SOAP_HOST_SIVIRAFULL", c.value);
        // The registry's output is cut to 300 characters in a failure's message only; the search
        // below reads it whole.
        EXPECT_EQ(r.exitCode, 0) << c.value << "\n" << r.out.left(300).toStdString();
        EXPECT_TRUE(r.out.contains(c.ns)) << c.value;
    }
}

// A control character anywhere in a host, a newline after it too, would be carried into the
// namespace: refused, the character and the value shown by their escapes.
TEST_F(HostSettings, AServiceHostWithAControlCharacterIsRefused)
{
    const QString tail = "; the setting is a scheme and a host, as https://ws.example.com.br";
    const struct {
        QString value;
        const char* shown;
        const char* character;
    } cases[] = {
        {"https://ws.example.com.br\n", "https://ws.example.com.br\\u000a", "\\u000a"},
        {"https://ws.example.com.br:8080\r", "https://ws.example.com.br:8080\\u000d", "\\u000d"},
        {"https://ws.exam\tple.com.br", "https://ws.exam\\u0009ple.com.br", "\\u0009"},
        {"\x1bhttps://ws.example.com.br", "\\u001bhttps://ws.example.com.br", "\\u001b"},
    };
    for (const auto& c : cases)
        expectRefused("TAROK_SOAP_HOST_SIVIRAFULL", c.value,
                      "TAROK_SOAP_HOST_SIVIRAFULL=" + QString(c.shown) + ": a control character, " + c.character
                          + ", in the value" + tail);
}

} // namespace
