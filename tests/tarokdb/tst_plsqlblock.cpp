#include "StandInFixture.h"
#include <QDateTime>

namespace {

TEST_F(StandInTest, ProcedureCallsOfTheAfterConnectSteps)
{
    run("BEGIN TAROK.SET_NLS_PARAMETERS; END;");
    EXPECT_TRUE(tarokdb::SessionControls::nlsParametersSet(db));
    run("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(:empresa); END;", {{"empresa", 12.0}});
    EXPECT_EQ(tarokdb::SessionControls::currentCompany(db), 12);
}

TEST_F(StandInTest, AccountingInconsistenciesRecordedThenReset)
{
    const QDateTime when(QDate(2026, 3, 15), QTime(9, 30));
    // Both entries carry the same time, so the list's second sort key decides: "NF Entrada" comes
    // before "NF Saída", and the rows appear in the reverse of the order they were added here.
    tarokdb::SessionControls::addPendingInconsistency(db, 1, when, 77, "NF Saída", "000123", "Conta contábil não informada");
    tarokdb::SessionControls::addPendingInconsistency(db, 12, when, 78, "NF Entrada", "000456", "Centro de custo inativo");
    run("BEGIN  TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    const char* list = "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from tarok_fis.inconsistencia_contabilizacao i\n"
                       "order by i.data,\n         i.especie";
    const StandInResult r = run(list);
    EXPECT_EQ(r.columns, (QStringList{"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO", "DESCRICAO"}));
    EXPECT_EQ(r.rows, (QStringList{
                          "12|2026-03-15 09:30:00|78|NF Entrada|000456|Centro de custo inativo|Centro de custo inativo",
                          "1|2026-03-15 09:30:00|77|NF Saída|000123|Conta contábil não informada|Conta contábil não informada",
                      }));
    // The block clears two places, the package's pending entries and the table. Recording again
    // afterwards tells them apart: entries still pending would be written back and the list would
    // not stay empty.
    run("BEGIN  TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TAROK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_TRUE(run(list).rows.isEmpty());
    run("BEGIN  TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_TRUE(run(list).rows.isEmpty()); // the package forgot them
}

// Updates the matching release or inserts one, as a price-release save does.
const char* kSave =
    "BEGIN\n"
    "  IF :preco_liberado <> 0 THEN\n"
    "    UPDATE TAROK_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = :preco_liberado,\n"
    "           PESO_MINIMO_LIBERACAO = decode(:rede, 1, null, :peso_minimo_liberacao)\n"
    "     WHERE CODIGO_EMPRESA = :codigo_empresa AND SEQUENCIAL_PRODUTO = :sequencial_produto\n"
    "       AND NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :sequencial_condicao_pagamento;\n"
    "    IF SQL%NOTFOUND THEN\n"
    "      INSERT /*PRG #6575*/ INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO,\n"
    "             SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO)\n"
    "      VALUES (:id_liberacao_preco, :codigo_empresa, :sequencial_produto,\n"
    "             decode(:sequencial_condicao_pagamento,0,NULL, :sequencial_condicao_pagamento), :preco_liberado,\n"
    "             decode(:rede, 1, null, :peso_minimo_liberacao));\n"
    "    END IF;\n"
    "  END IF;\n"
    "  COMMIT;\n"
    "END;";

TEST_F(StandInTest, BlockWithIfAndSqlNotFoundUpdatesOrInserts)
{
    const char* rows = "SELECT ID_LIBERACAO_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO "
                       "FROM TAROK_VEN.LIBERACAO_PRECO ORDER BY 1";
    // Condition 0 means none: the insert's decode stores it as NULL, and the update compares
    // NVL(column, 0) with 0. Without that NVL the second save would miss the row of the first and
    // insert a duplicate.
    QVariantMap binds{{"preco_liberado", 40.5}, {"rede", 0}, {"peso_minimo_liberacao", 100.0}, {"codigo_empresa", 1},
        {"sequencial_produto", 1}, {"sequencial_condicao_pagamento", 0}, {"id_liberacao_preco", 1}};
    // Changes accumulate over the steps, since binds is never reset. Price 39 from the second step
    // still applies in the third, and the last step must set rede back to 0 to store the weight
    // 100 again.
    struct Step {
        const char* what;
        QVariantMap changes;
        QStringList expected;
    } steps[] = {
        {"first save inserts", {}, {"1|1|<null>|40.5|100"}},
        {"second save updates", {{"preco_liberado", 39.0}, {"id_liberacao_preco", 2}}, {"1|1|<null>|39|100"}},
        {"network release stores no weight", {{"rede", 1}, {"id_liberacao_preco", 3}}, {"1|1|<null>|39|<null>"}},
        {"price 0 writes nothing", {{"preco_liberado", 0}, {"sequencial_produto", 2}, {"id_liberacao_preco", 4}}, {"1|1|<null>|39|<null>"}},
        {"other product inserts", {{"preco_liberado", 20}, {"sequencial_produto", 2}, {"id_liberacao_preco", 5}, {"rede", 0}},
            {"1|1|<null>|39|<null>", "5|2|<null>|20|100"}},
    };
    for (const Step& s : steps) {
        for (auto it = s.changes.begin(); it != s.changes.end(); ++it)
            binds[it.key()] = it.value();
        // The block's own COMMIT is expected to end this transaction, which leaves the later
        // rollback nothing to undo and makes it return false. The COMMIT stands outside the IF, so
        // this holds for price 0 too.
        db.transaction();
        run(kSave, binds);
        EXPECT_FALSE(db.rollback()) << "the block committed: " << s.what;
        EXPECT_EQ(run(rows).rows, s.expected) << s.what;
    }
}

TEST_F(StandInTest, BlockWithElsifAndElseTakesOneBranch)
{
    const char* block = "BEGIN IF :x > 10 THEN INSERT INTO TAROK.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, 'grande');"
                        " ELSIF :x > 5 THEN INSERT INTO TAROK.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, 'medio');"
                        " ELSE INSERT INTO TAROK.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, 'pequeno'); END IF; END;";
    // The values sit on the boundaries: 5 is not greater than 5 and falls to ELSE, and a NULL x
    // makes both comparisons unknown, which also leads to ELSE.
    struct Case {
        QVariant x;
        const char* branch;
    } cases[] = {{11, "grande"}, {6, "medio"}, {5, "pequeno"}, {QVariant(), "pequeno"}};
    for (const Case& c : cases) {
        // The cases share one table, so a row left by the previous case would show up in the next
        // result.
        run("DELETE TAROK.CLAUSULA_IN");
        run(block, {{"x", c.x}});
        EXPECT_EQ(run("SELECT CARACTER FROM TAROK.CLAUSULA_IN").rows, QStringList{c.branch}) << c.x.toString().toStdString();
    }
}

TEST_F(StandInTest, ForLoopUpdatesTheRowsOfItsQueryOnly)
{
    for (int product : {1, 3})
        run("INSERT INTO TAROK.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 0 , :N )", {{"N", product}});
    // The record's column has the name of the updated table's column: the unqualified name
    // must mean the table's column, as in PL/SQL.
    run("BEGIN\nFOR REG IN (SELECT /*PRG# 6111*/ C.NUMERO SEQUENCIAL_PRODUTO\n              FROM TAROK.CLAUSULA_IN C\n"
        "             WHERE C.CHAVE = 0)\n LOOP\n   UPDATE TAROK_VEN.PRODUTO\n      SET COMESTIVEL = :COMESTIVEL\n"
        "    WHERE SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO;\n END LOOP;\nEND;",
        {{"COMESTIVEL", 7}});
    // Products 1 and 3 were queued and get 7, while product 2 keeps its 1. If the unqualified name
    // meant the record's column, the condition would compare it with itself and touch every
    // product.
    EXPECT_EQ(run("SELECT SEQUENCIAL_PRODUTO, COMESTIVEL FROM TAROK_VEN.PRODUTO ORDER BY 1").rows, (QStringList{"1|7", "2|1", "3|7"}));
}

TEST_F(StandInTest, ForLoopCallsAndInsertsOncePerRow)
{
    run("BEGIN FOR R IN (SELECT CODIGO_EMPRESA FROM TAROK_FIS.EMPRESA ORDER BY 1) LOOP "
        "INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, R.CODIGO_EMPRESA); "
        "TAROK.PKG_TAROK.SET_EMPRESA(R.CODIGO_EMPRESA); END LOOP; END;");
    EXPECT_EQ(run("SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 5 ORDER BY 1").rows, (QStringList{"1", "12"}));
    // Accepts any company but 0, so the test does not pin which row's call came last.
    EXPECT_NE(tarokdb::SessionControls::currentCompany(db), 0);
}

TEST(PlsqlBlockShape, CommitInsideIfFailsAndEmptyBlockRunsNothing)
{
    // The error comes from translation, before any condition is evaluated, so even the ever-true 1
    // = 1 does not let the COMMIT through.
    EXPECT_THROW(tarokdb::translate("BEGIN IF 1 = 1 THEN COMMIT; END IF; END;"), tarok::db::DatabaseError);
    EXPECT_THROW(tarokdb::translate("BEGIN NULL; END"), tarok::db::DatabaseError); // END without ;
    EXPECT_THROW(tarokdb::translate("BEGIN X := 1; END;"), tarok::db::DatabaseError);
    // A block holding just NULL is valid and still translates to one element, not to an empty
    // result.
    EXPECT_EQ(tarokdb::translate("BEGIN NULL; END;").size(), 1);
}

} // namespace
