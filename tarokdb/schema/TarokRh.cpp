/*
 * Supplies the TAROK_RH schema as DDL text: one row per USERNAME, other columns nullable.
 */
#include "tarokdb/Schema.h"

namespace tarokdb {

extern const SchemaDefinition kSchemaTarokRh;
const SchemaDefinition kSchemaTarokRh{"TAROK_RH", R"sql(
CREATE TABLE TAROK_RH.FUNCIONARIO (
    USERNAME VARCHAR2(30) NOT NULL PRIMARY KEY,
    NOME VARCHAR2(100),
    PERMITE_PREC_FORA_FX_LIBERACAO NUMBER
);
)sql"};

} // namespace tarokdb
