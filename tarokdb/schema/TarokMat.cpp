#include "tarokdb/Schema.h"

namespace tarokdb {

extern const SchemaDefinition kSchemaTarokMat;
const SchemaDefinition kSchemaTarokMat{"TAROK_MAT", R"sql(
CREATE TABLE TAROK_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA NUMBER NOT NULL PRIMARY KEY,
    SEQUENCIAL_PEDIDO NUMBER NOT NULL,
    NUMERO_NOTA NUMBER NOT NULL,
    SITUACAO VARCHAR2(1) NOT NULL,
    DATA_EMISSAO DATE,
    MARCA VARCHAR2(60)
);
)sql"};

} // namespace tarokdb
