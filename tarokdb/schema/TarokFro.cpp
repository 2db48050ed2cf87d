#include "tarokdb/Schema.h"

namespace tarokdb {

// Its tables come with later features; the file exists from the start so that every
// session attaches the same set of schemas.
extern const SchemaDefinition kSchemaTarokFro;
const SchemaDefinition kSchemaTarokFro{"TAROK_FRO", R"sql(
CREATE TABLE TAROK_FRO.EQUIPAMENTO (
    CODIGO_EQUIPAMENTO NUMBER NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR2(100)
);
)sql"};

} // namespace tarokdb
