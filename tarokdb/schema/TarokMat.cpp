/*
 * Supplies the TAROK_MAT schema as DDL text for its single table of invoices.
 */
#include "tarokdb/Schema.h"

namespace tarokdb {

extern const SchemaDefinition kSchemaTarokMat;
// NUMERO_NOTA is required, but NOTA_SAIDA may be null and no constraint ties the two, so an insert
// must give both the same number.
const SchemaDefinition kSchemaTarokMat{"TAROK_MAT", R"sql(
CREATE TABLE TAROK_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_PEDIDO NUMBER NOT NULL,
    NUMERO_NOTA NUMBER NOT NULL,
    SITUACAO VARCHAR2(1) NOT NULL,
    DATA_EMISSAO DATE,
    MARCA VARCHAR2(60),
    -- The invoice number as the ERP's report queries read it (the same as NUMERO_NOTA),
    -- the invoice's client and company, and the load it left on.
    NOTA_SAIDA NUMBER,
    CODIGO_CLIENTE NUMBER,
    CODIGO_EMPRESA NUMBER,
    SEQUENCIAL_ROMANEIO NUMBER
);
)sql"};

} // namespace tarokdb
