/*
 * Resolves the current database at each call; the pointer set here is not owned, so its object
 * must outlive its use.
 */
#include "printing/PrintDatabase.h"

namespace tarok::printing {

PrintDatabase& libraryDatabase(); // QueryPrintDatabase.cpp

namespace {
PrintDatabase*& current()
{
    static PrintDatabase* db = nullptr;
    return db;
}
} // namespace

PrintDatabase& printDatabase()
{
    return current() ? *current() : libraryDatabase();
}

void setPrintDatabase(PrintDatabase* database)
{
    current() = database;
}

} // namespace tarok::printing
