/*
 * Gathers the schema definitions into one list, handed out by reference, and holds the DDL for the
 * main file's own tables.
 */
#include "tarokdb/Schema.h"

namespace tarokdb {

// A const at namespace scope is file-local by default, so the definitions must also be seen as
// extern or linking fails.
extern const SchemaDefinition kSchemaTarok, kSchemaTarokVen, kSchemaTarokFin, kSchemaTarokFis, kSchemaTarokMat,
    kSchemaTarokPcp, kSchemaTarokFro, kSchemaTarokRh;

const std::vector<SchemaDefinition>& schemaDefinitions()
{
    static const std::vector<SchemaDefinition> all{kSchemaTarok, kSchemaTarokVen, kSchemaTarokFin, kSchemaTarokFis,
        kSchemaTarokMat, kSchemaTarokPcp, kSchemaTarokFro, kSchemaTarokRh};
    return all;
}

const char* const kMainDdl = R"sql(
-- Oracle sequences: NEXTVAL adds INCREMENT_BY to LAST_VALUE.
CREATE TABLE main.STANDIN_SEQUENCE (
    NAME TEXT NOT NULL PRIMARY KEY,
    LAST_VALUE INTEGER NOT NULL,
    INCREMENT_BY INTEGER NOT NULL DEFAULT 1
);
-- Settings of the stand-in itself (the role password, salted and hashed).
CREATE TABLE main.STANDIN_SETTING (
    NAME TEXT NOT NULL PRIMARY KEY,
    VALUE TEXT
);
)sql";

} // namespace tarokdb
