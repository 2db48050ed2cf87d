#pragma once
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace tarokdb {

struct SessionState;

// The server side that the stand-in emulates: Oracle packages, stored functions and the
// built-ins that SQLite lacks, each a C++ function registered on the native handle.
// The dialect step maps an Oracle name (upper case, dotted) to its SQLite name.
struct ServerFunction {
    const char* oracleName; // "TAROK.PKG_TAROK.GET_EMPRESA"
    const char* sqliteName; // "tarok_pkg_tarok_get_empresa"
};

// The registered function of that Oracle name, or null: a name not known here fails loudly.
const ServerFunction* findServerFunction(const QString& upperDottedName);

// The stored form of the role password: SHA-256 of salt and password, hex.
QByteArray rolePasswordHash(const QByteArray& salt, const QString& password);

// Registers every function on DB with STATE as the session's server state.
void registerServerFunctions(sqlite3* db, SessionState* state);

} // namespace tarokdb
