/*
 * Pairs the schema name TAROK with the DDL text of its tables, written in Oracle types, as one
 * constant; nothing runs here.
 */
#include "tarokdb/Schema.h"

namespace tarokdb {

// A namespace-scope const has internal linkage by default; this extern declaration lets other
// files link to it.
extern const SchemaDefinition kSchemaTarok;
// The index on CHAVE is not unique, so several CLAUSULA_IN rows may share one key, while
// USUARIO_EMPRESA refuses a repeated pair.
const SchemaDefinition kSchemaTarok{"TAROK", R"sql(
CREATE TABLE TAROK.CLAUSULA_IN (
    CHAVE NUMBER NOT NULL,
    NUMERO NUMBER,
    DATA DATE,
    CARACTER VARCHAR2(4000)
);
CREATE INDEX TAROK.CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);

CREATE TABLE TAROK.CONFIG_TAROK (
    CALCULO_FATURAMENTO VARCHAR2(20),
    IMPRIME_DADOS_CERTIFICADO NUMBER
);

-- Rows that the host leaves for the library before DBSync ("*BDE*" names).
CREATE TABLE TAROK.TAROK_SESSION (
    NAME VARCHAR2(100) NOT NULL,
    N_VALUE NUMBER,
    C_VALUE VARCHAR2(4000)
);

-- The user's wording of an error (pkg_erro.mensagem_erro): ERRO is the whole error text,
-- or a part of it such as an ORA code or a constraint name.
CREATE TABLE TAROK.MENSAGEM_ERRO (
    ERRO VARCHAR2(4000) NOT NULL PRIMARY KEY,
    MENSAGEM VARCHAR2(4000)
);

-- The companies a user may see (PERMISSAO_EMPRESA); a user without rows sees all.
CREATE TABLE TAROK.USUARIO_EMPRESA (
    USUARIO VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);
)sql"};

} // namespace tarokdb
