#pragma once
#include <vector>

// The stand-in's tables, one definition per TAROK schema (each in its own SQLite file,
// attached under the schema's name). Column types are decided once for all of them:
//   NUMBER          numbers (SQLite NUMERIC affinity: integers stay integers)
//   VARCHAR2(n)     texts; '' is never stored, it becomes NULL as in Oracle
//   DATE            the text "yyyy-MM-dd HH:mm:ss", which sorts and compares like the date
//   BLOB            bytes
// Text bound into a NUMBER or DATE column is converted to the column's type by triggers
// that createDatabase adds to every table ("12,5" -> 12.5, "15/03/2026" -> a date).
// Later features add their tables to the schema's definition.
namespace tarokdb {

struct SchemaDefinition {
    const char* name; // "TAROK_VEN"
    const char* ddl;  // CREATE TABLE / VIEW statements, names qualified with the schema
};

const std::vector<SchemaDefinition>& schemaDefinitions();

// The stand-in's own tables in the main file: sequences and settings.
extern const char* const kMainDdl;
// Sample data: companies, configuration, entities, price tables, sequences.
extern const char* const kSampleData;

} // namespace tarokdb
