#include "tarokdb/Schema.h"

namespace tarokdb {

extern const SchemaDefinition kSchemaTarokFro;
const SchemaDefinition kSchemaTarokFro{"TAROK_FRO", R"sql(
-- The fleet's vehicles; DESCRICAO_EQUIPAMENTO describes one by its code.
CREATE TABLE TAROK_FRO.EQUIPAMENTO (
    CODIGO_EQUIPAMENTO NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR2(200)
);
)sql"};

} // namespace tarokdb
