#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;

namespace tarokdb {

// One accounting inconsistency that the failed online accounting left in the package's
// memory, until grava_inconsistencia records it or zera_inconsistencia forgets it.
struct PendingInconsistency {
    int company = 0;
    QString date; // "yyyy-MM-dd HH:mm:ss"
    double key = 0;
    QString kind;
    QString document;
    QString description;
};

// The emulated server state of one database session (one native handle): what Oracle
// keeps in package variables and session settings.
struct SessionState {
    sqlite3* db = nullptr;
    QString user = QStringLiteral("TAROK");
    QVariant company;                // PKG_TAROK current company; null until SET_EMPRESA
    QHash<QString, int> rights;      // "NO_INSERT", "NO_UPDATE", "NO_DELETE"
    double clockOffsetDays = 0;      // SYSDATE = local clock + offset
    bool nlsSet = false;             // SET_NLS_PARAMETERS ran
    bool roleEnabled = false;        // SET ROLE TAROK_USER succeeded
    QHash<int, int> blockFlags;      // IF conditions of the running block
    QHash<QString, qint64> currval;  // last NEXTVAL of each sequence in this session
    std::vector<PendingInconsistency> pendingInconsistencies;
};

// The state of the session on DB, created on first use; dropped when the handle closes.
SessionState* sessionState(sqlite3* db);
void dropSessionState(sqlite3* db);

} // namespace tarokdb
