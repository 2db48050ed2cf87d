// Saving and deleting the release sheet's rows.
#include "frame/U_TAROK.h"
#include "platform/ui/Abort.h"
#include "platform/ui/GridDBTableView.h"
#include "platform/ui/MessageService.h"
#include "pricerelease/RegrasLiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"

namespace tarok::pricerelease {

namespace {

// Updates the releases of the combination whose validity covers the sheet's period (they
// take that period), or inserts a new release; commits either way.
QStringList SqlAtualiza()
{
    // A price of 0 skips both statements. The update needs both ends of the sheet's period inside
    // the stored one, a missing final date counting as a single day. A row valid from 1 to 31
    // March, saved for 10 to 15 March, is updated and then runs from 10 to 15; saved for 20 March
    // to 10 April it does not match, and a new row is inserted. SQL%NOTFOUND speaks of the
    // statement just before it, so nothing may come between the two. With rede at 1 the minimum
    // weight is stored as null.
    return {
        "BEGIN",
        "  IF :preco_liberado <> 0 THEN",
        "    UPDATE /*PRG #6575*/ tarok_ven.liberacao_preco",
        "       SET preco_anterior             = :preco_anterior,",
        "           preco_liberado             = :preco_liberado,",
        "           peso_minimo_liberacao      = decode(:rede, 1, null, :peso_minimo_liberacao),",
        "           data_vencimento            = :data_vencimento,",
        "           data_vencimento_final      = :data_vencimento_final,",
        "           comissao                   = :comissao,",
        "           altera_comissao            = :altera_comissao,",
        "           rede                       = :rede,",
        "           venda_liberada             = :venda_liberada,",
        "           liberado_preco_fora_alcada = :liberado_preco_fora_alcada",
        "     WHERE sequencial_produto                    = :sequencial_produto",
        "       AND codigo_empresa                        = :codigo_empresa",
        "       AND codigo_representante                  = :codigo_representante",
        "       AND codigo_cliente                        = :codigo_cliente",
        "       AND sequencial_tabela_preco               = :sequencial_tabela_preco",
        "       AND nvl(sequencial_condicao_pagamento, 0) = :sequencial_condicao_pagamento",
        "       AND :data_vencimento BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento)",
        "       AND :data_vencimento_final BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento);",
        "    IF SQL%NOTFOUND THEN",
        "      INSERT /*PRG #6575*/ INTO tarok_ven.liberacao_preco",
        "        (id_liberacao_preco, codigo_cliente, codigo_empresa, codigo_representante, sequencial_tabela_preco,",
        "         sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado, peso_minimo_liberacao,",
        "         data_vencimento, data_vencimento_final, comissao, altera_comissao, rede, venda_liberada,",
        "         liberado_preco_fora_alcada)",
        "      VALUES",
        "        (:id_liberacao_preco, :codigo_cliente, :codigo_empresa, :codigo_representante, :sequencial_tabela_preco,",
        "         decode(:sequencial_condicao_pagamento,0,NULL, :sequencial_condicao_pagamento), :sequencial_produto,",
        "         :preco_anterior, :preco_liberado, decode(:rede, 1, null, :peso_minimo_liberacao),",
        "         :data_vencimento, :data_vencimento_final, :comissao, :altera_comissao, :rede, :venda_liberada,",
        "         :liberado_preco_fora_alcada);",
        "    END IF;",
        "  END IF;",
        "  COMMIT;",
        "END;",
    };
}

// The user's ranges aggregated by kind: each kind spans from its lowest minimum to its
// highest maximum, so a user's authority covers the gaps between his ranges of one kind.
const QStringList SqlFaixasAgregadas{
    "SELECT MIN(L.PERCENTUAL_MINIMO) PERCENTUAL_MINIMO,              ",
    "       MAX(L.PERCENTUAL_MAXIMO) PERCENTUAL_MAXIMO, L.TIPO_FAIXA ",
    "  FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO L,                       ",
    "       TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER U                   ",
    " WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO ",
    "   AND TRIM(U.USUARIO)            =  TRIM(USER)                 ",
    " GROUP BY L.TIPO_FAIXA                                          ",
    " ORDER BY PERCENTUAL_MINIMO                                     ",
};

} // namespace

// Given to VerificaFaixaLiberacao as a callback, so this query runs when the ranges have not let
// the price through. A non-zero value grants the permission.
bool TF_LiberacaoPrecoProduto::permiteForaDaFaixa()
{
    // Read again at each use, so a changed permission counts at once.
    Q_PermissaoUsuario.Close();
    Q_PermissaoUsuario.Open();
    return Q_PermissaoUsuario.FieldByName(QStringLiteral("PERMITE_PREC_FORA_FX_LIBERACAO")).AsFloat() != 0;
}

// Checks the current row and then writes it through Q_Atualiza. Each refusal leaves through
// ui::Abort before the write at the end, so a refused row changes nothing in the table. The
// combination of company, client, representative, price table and condition comes from the sheet's
// members, while product, prices, weight and commission come from the row.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(db::Query& DataSet)
{
    auto field = [&DataSet](const char* name) -> db::Field& { return DataSet.FieldByName(QLatin1String(name)); };
    if (field("CODIGO_PRODUTO").AsString().isEmpty()) {
        // A row without a product code is dropped without a message, so an empty new line simply
        // disappears.
        DataSet.Cancel();
        ui::Abort();
    }
    confereVigencia();
    // A price of 0 stores no release, and the commission with its flag goes back to 0 along with
    // it.
    if (field("PRECO_LIBERADO").AsFloat() == 0) {
        field("COMISSAO").setValue(0);
        field("ALTERA_COMISSAO").setValue(0);
    }
    // 0 stands for no payment condition, and there is nothing to check then.
    if (SequencialCondicaoPagamento != 0
        && !condicaoPermitida(CodigoCliente, SequencialTabelaPreco, SequencialCondicaoPagamento)) {
        ui::MessageDlg(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                       ui::MessageKind::Warning, ui::mbOK);
        ui::Abort();
    }
    const double anterior = field("PRECO_ANTERIOR").AsFloat();
    const double liberado = field("PRECO_LIBERADO").AsFloat();
    int foraDaAlcada = 0;
    // A price equal to the previous one or above it needs no authority and keeps the mark at 0.
    // The aggregated ranges are passed here: percentage ranges of 0 to 5 and 10 to 15 become 0 to
    // 15, so a discount of 7 percent passes.
    if (anterior > liberado) {
        const VerificacaoFaixa faixa =
            VerificaFaixaLiberacao(anterior, liberado, [this] { return permiteForaDaFaixa(); }, SqlFaixasAgregadas);
        if (!faixa.aceita) {
            ui::MessageDlg(faixa.recusa, ui::MessageKind::Warning, ui::mbOK);
            ui::Abort();
        }
        foraDaAlcada = faixa.foraDaAlcada ? 1 : 0;
    }
    // The id is fetched before it is known whether the block will update or insert. The update
    // does not use it, so ids in the table may have gaps.
    const double id = frame::GetSequencial(QStringLiteral("TAROK_VEN.SQ_LIBERACAO_PRECO"));

    Q_Atualiza.Close();
    // The text is set on the first save and kept for the next ones; the parameters are all bound
    // again each time.
    if (Q_Atualiza.SQL().isEmpty())
        Q_Atualiza.setSQL(SqlAtualiza());
    auto param = [this](const char* name) -> db::Param& { return Q_Atualiza.ParamByName(QLatin1String(name)); };
    param("id_liberacao_preco").setAsFloat(id);
    param("codigo_cliente").setAsFloat(CodigoCliente);
    param("codigo_empresa").setAsFloat(CodigoEmpresa);
    param("codigo_representante").setAsFloat(CodigoRepresentante);
    param("sequencial_tabela_preco").setAsFloat(SequencialTabelaPreco);
    // The 0 of a missing condition is bound as it is: the WHERE compares it with nvl(..., 0), and
    // the INSERT turns it back into NULL.
    param("sequencial_condicao_pagamento").setAsFloat(SequencialCondicaoPagamento);
    param("sequencial_produto").setAsFloat(field("SEQUENCIAL_PRODUTO").AsFloat());
    param("preco_anterior").setAsFloat(anterior);
    param("preco_liberado").setAsFloat(liberado);
    param("peso_minimo_liberacao").setAsFloat(field("PESO_MINIMO_LIBERACAO").AsFloat());
    param("comissao").setAsFloat(field("COMISSAO").AsFloat());
    param("altera_comissao").setAsFloat(field("ALTERA_COMISSAO").AsFloat());
    // Both dates belong to the sheet and not to the row, so the rows saved under one setting share
    // one period. The same holds for the rede flag below.
    param("data_vencimento").setAsDateTime(primeiraData());
    param("data_vencimento_final").setAsDateTime(segundaData());
    param("rede").setAsInteger(CheckBox1->isChecked() ? 1 : 0);
    param("venda_liberada").setAsInteger(field("VENDA_LIBERADA").AsInteger());
    // Bound as 0 too, so that saving a price within the ranges clears the mark an earlier save may
    // have left on the row.
    param("liberado_preco_fora_alcada").setAsInteger(foraDaAlcada);
    Q_Atualiza.ExecSQL();
}

// Deletes the releases behind the current product after a confirmation. Any answer but yes leaves
// before a pending edit is touched.
void TF_LiberacaoPrecoProduto::B_ExcluiClick(QObject*)
{
    // The period is checked before the question is asked, since both of its dates decide which
    // releases the statement deletes.
    confereVigencia();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MessageKind::Confirmation, ui::mbYes | ui::mbNo)
        != ui::mbYes)
        return;
    if (Q_Produtos.State() == db::DataSetState::Insert) {
        DTVProduto->discardEditor();
        Q_Produtos.Cancel();
    } else {
        posta(); // a refused save ends the deletion here
    }
    {
        // The conditions are those of the update in SqlAtualiza and must stay in step with it, so
        // that a deletion reaches the same rows a save would change. A release from 1 to 31 March
        // is deleted whole when the sheet stands at 10 to 15 March; one from 1 to 12 March stays.
        // The block ends the query's life before the sheet is read again.
        db::Query exclui;
        exclui.setSQL({" DELETE tarok_ven.liberacao_preco ",
                       "  WHERE codigo_empresa = :codigo_empresa",
                       "    AND codigo_cliente = :codigo_cliente",
                       "    AND codigo_representante = :codigo_representante",
                       "    AND sequencial_tabela_preco = :sequencial_tabela_preco",
                       "    AND nvl(sequencial_condicao_pagamento, 0) = :sequencial_condicao_pagamento",
                       "    AND sequencial_produto = :sequencial_produto",
                       "    AND :data_vencimento BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento)",
                       "    AND :data_vencimento_final BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento)"});
        exclui.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(CodigoEmpresa);
        exclui.ParamByName(QStringLiteral("codigo_cliente")).setAsFloat(CodigoCliente);
        exclui.ParamByName(QStringLiteral("codigo_representante")).setAsFloat(CodigoRepresentante);
        exclui.ParamByName(QStringLiteral("sequencial_tabela_preco")).setAsFloat(SequencialTabelaPreco);
        exclui.ParamByName(QStringLiteral("sequencial_condicao_pagamento")).setAsFloat(SequencialCondicaoPagamento);
        exclui.ParamByName(QStringLiteral("sequencial_produto"))
            .setAsFloat(Q_Produtos.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat());
        exclui.ParamByName(QStringLiteral("data_vencimento")).setAsDateTime(primeiraData());
        exclui.ParamByName(QStringLiteral("data_vencimento_final")).setAsDateTime(segundaData());
        exclui.ExecSQL();
    }
    // The deletion went through a query of its own, so the sheet's rows have to be read again to
    // show it.
    releQuery(Q_Produtos);
}

} // namespace tarok::pricerelease
