/*
 * Supplies the TAROK_PCP schema as DDL text for one table, where every column but the key accepts
 * null.
 */
#include "tarokdb/Schema.h"

namespace tarokdb {

extern const SchemaDefinition kSchemaTarokPcp;
const SchemaDefinition kSchemaTarokPcp{"TAROK_PCP", R"sql(
CREATE TABLE TAROK_PCP.LOTE_ENTRADA (
    ID_LOTE_ENTRADA NUMBER NOT NULL PRIMARY KEY,
    ID_ITEM_PEDIDO_LOTE NUMBER,
    CODIGO_SIF VARCHAR2(10),
    TIPO_DOCUMENTO VARCHAR2(1),
    NUMERO_DOCUMENTO NUMBER
);
)sql"};

} // namespace tarokdb
