#pragma once
#include "printing/CertificadoInspecao.h"
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

// A print's whole input from a JSON file: the stand-in rows to insert first, the
// selected orders, the configuration, the window's queries, components and working
// fields, the report sizes, the client texts, today's date and the locale.
namespace tarokhost {

// Order numbers, like every whole number a scenario gives, stay below 2^53, where a JSON
// number is still exact.
constexpr qint64 kOrderNumberLimit = qint64(1) << 53;

struct ReportSize {
    int lines = 0;
    int columns = 0;
    bool open = true;
};

struct Scenario {
    QJsonObject json;
    QList<qint64> orders;
    QSet<QString> givenQueries; // queries (and DBGrid2) whose rows come from the file
    QSet<QString> givenFields;  // working fields the file pins: the host leaves them
    ReportSize rdprint1, rdprint2;

    static Scenario load(const QString& fileName); // throws std::runtime_error on a bad file
};

// Which client-text file the library reads: the scenario's `clientTexts`, written to
// `clientTextsIni`, win; without them the file the user's TAROK_TEXTOS_CLIENTE names
// (one that cannot be read is refused as a bad setting: checkSettingsFile), else the
// library's own default. Returns the
// file the host must write, or an empty text when it writes none.
QString nameClientTexts(const Scenario& scenario, const QString& clientTextsIni);

// Before the window is filled: environment for the library, database rows and settings;
// the client texts into `clientTextsIni` unless it is empty.
void prepareDatabase(const Scenario& scenario, QSqlDatabase& session, const QString& clientTextsIni);

// After the host has filled the window: the file's queries, components and fields win.
void applyToWindow(const Scenario& scenario, tarok::printing::TF_CertificadoInspecao& window);
// The same for the standalone certificate window: its two queries, its edits and memo.
void applyToStandaloneWindow(const Scenario& scenario, tarok::printing::TF_CertificadoInspecaoAvulsa& window);

} // namespace tarokhost
