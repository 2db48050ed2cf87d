/*
 * Holds the rules a price release has to pass, with the SQL they rest on. AplicaRegrasLiberacao
 * takes a record of the list through them in a fixed order, filling in previous prices, releasing
 * user and out-of-range mark on the way. It relies on VerificaFaixaLiberacao for the user's
 * authority, BuscaPrecoAnterior for the table price and CondicaoPermitida for the payment
 * condition; the product sheet uses the same authority check with its own SQL. A refusal shows a
 * message and leaves through ui::Abort, so a caller that gets control back has a record that
 * passed. The queries are local to each call, and only the constant SQL texts outlive it.
 */
#include "pricerelease/RegrasLiberacaoPreco.h"
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"
#include "frame/U_TAROK.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MessageService.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include <algorithm>

namespace tarok::pricerelease {

using frame::ArredondaDecimais;
using ui::MessageKind;

// Pads the lines with blanks to the length of the longest, in two passes, since the width is known
// only after the first. "ab" and "abcde" give "ab" with three blanks and "abcde" unchanged. The
// list is taken by value, so the caller's own stays as it was. It runs while the constants below
// are being initialised and therefore must not depend on other globals.
QStringList UmaLargura(QStringList linhas)
{
    qsizetype largura = 0;
    for (const QString& l : linhas)
        largura = std::max(largura, l.size());
    for (QString& l : linhas)
        l = l.leftJustified(largura);
    return linhas;
}

namespace {

// Never returns: ui::Abort leaves by unwinding, so callers need no return after a refusal. The
// message has to come first, as nothing after the Abort runs.
[[noreturn]] void recusa(const QString& texto, MessageKind tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    ui::Abort();
}

// The editor's control takes the focus when it can.
void focaNoEditor(const char* nome)
{
    // The rules can also run with no editor open, and then there is no control to focus.
    if (!F_LiberacaoPrecoDetalhe)
        return;
    // Found by the object name given in the constructor of TCF_LiberacaoPrecoDetalhe. A control
    // renamed there is no longer found, and the focus stays where it was without an error.
    auto* controle = F_LiberacaoPrecoDetalhe->findChild<QWidget*>(QLatin1String(nome));
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus();
}

// Makes a null comparable: a missing previous price becomes 0, so no price of 0 or more counts as
// a discount, and a missing quantity fails a test for more than 0.
double valorOuZero(const db::Field& campo)
{
    return campo.IsNull() ? 0.0 : campo.AsFloat();
}

// Null keys are bound as 0, which finds nothing.
QVariant chaveOuZero(const QVariant& chave)
{
    return chave.isNull() ? QVariant(0.0) : chave;
}

// Refuses an inactive client or agent; the entity key is read from the entity code.
void exigeEntidadeAtiva(const db::Field& codigo, const char* quem)
{
    // A missing or zero code passes here, as there is no entity to look up.
    if (codigo.IsNull() || codigo.AsFloat() == 0)
        return;
    const QVariant id = frame::BuscaValor(QStringLiteral("tarok_ven.entidade"), QStringLiteral("id_entidade"),
        QStringLiteral("codigo_entidade"), QString(), codigo.Value());
    // The activity check takes the internal id and not the code held in the record, hence the
    // lookup before it. An answer of 0 means inactive.
    if (frame::EntidadeAtiva(frame::StrToFloat(frame::VarToStr(id))) == 0)
        recusa(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                   .arg(QLatin1String(quem)),
            MessageKind::Error);
}

} // namespace

// The ranges of the connected database user, one row each and not merged: with 0 to 5 and 10 to 15
// percent, a discount of 7 is held by neither. The order matters beyond looks, because
// VerificaFaixaLiberacao words its refusal after the last row.
const QStringList SqlFaixasUsuario = UmaLargura({
    QStringLiteral("SELECT L.PERCENTUAL_MINIMO, L.PERCENTUAL_MAXIMO, L.TIPO_FAIXA"),
    QStringLiteral("  FROM TAROK_VEN.FAIXA_LIBERACAO_PRECO L,"),
    QStringLiteral("       TAROK_VEN.FAIXA_LIBERACAO_PRECO_USER U"),
    QStringLiteral(" WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO "),
    QStringLiteral("   AND TRIM(U.USUARIO)            =  TRIM(USER)"),
    QStringLiteral("ORDER BY PERCENTUAL_MINIMO"),
});

// The statement works from the inside out. X reads the product's row and takes off the table's own
// discount where that is permitted; Y picks the price for the quantity; the outer level applies
// the surcharge and the discount limit of the payment condition. Both are taken from the same
// Y.PRECO and rounded to PRECISAO, not one on top of the other: a price of 100 with a surcharge of
// 5 and a limit of 10 gives 100 + 5 - 10 = 95.
QStringList SqlPrecoAnterior(bool copiaDoEditor)
{
    // The quantity bands count only when VARIACAO_UNIDADE_VENDIDA is 1; otherwise the undiscounted
    // PRECO_ORIGINAL is used. The last filled band takes whatever lies above it. With FAIXA1 = 10,
    // FAIXA2 = 20 and FAIXA3 null, a quantity of 15 falls in the second band, and so does 50,
    // because the missing third limit ends the search. The value of the band is added to the
    // price, so it lowers the price when it is negative.
    QStringList l{
        QStringLiteral("SELECT Y.PRECO + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y.PRECO * Y.ACRESCIMO / 100, Y.PRECISAO)) - "
                       "DECODE(Y.LIMITE_DESCONTO, 0, 0, ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) PRECO, "),
        QStringLiteral("       Y.PRECO_CUSTO, "),
        QStringLiteral("       Y.VENDA_LIBERADA "),
        QStringLiteral("  FROM ( "),
        QStringLiteral("   SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN "),
        QStringLiteral("               CASE WHEN (:UNIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA "),
        QStringLiteral("                    WHEN (:UNIDADE <= X.FAIXA2) OR (X.FAIXA3 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA2 "),
        QStringLiteral("                    WHEN (:UNIDADE <= X.FAIXA3) OR (X.FAIXA4 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA3 "),
        QStringLiteral("                    WHEN (:UNIDADE <= X.FAIXA4) OR (X.FAIXA5 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA4 "),
        QStringLiteral("                    WHEN (:UNIDADE <= X.FAIXA5) OR (X.FAIXA6 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA5 "),
        QStringLiteral("                    ELSE X.PRECO + X.VLR_DESCONTO_FAIXA6 END "),
        QStringLiteral("             ELSE X.PRECO_ORIGINAL END PRECO, "),
        QStringLiteral("          X.PRECO_CUSTO, "),
        QStringLiteral("          X.VENDA_LIBERADA, "),
        QStringLiteral("          X.ACRESCIMO, "),
        QStringLiteral("          X.PRECISAO, "),
        QStringLiteral("          X.LIMITE_DESCONTO "),
        QStringLiteral("        FROM ( "),
        QStringLiteral("              SELECT DECODE(NVL(V.PERMITE_DESCONTO,0),1,V.PRECO-(V.PRECO*(V.DESCONTO/100)),V.PRECO) PRECO, "),
        QStringLiteral("                     NVL(V.PRECO,0) PRECO_ORIGINAL, "),
        QStringLiteral("                     NVL(V.PRECO_CUSTO,0) PRECO_CUSTO,  "),
    };
    // These loops write the numbered columns. The first column of both discount groups has no
    // number, so it is added on its own and its loop starts at 2.
    for (int i = 1; i <= 6; ++i)
        l << QStringLiteral("                     V.FAIXA%1, ").arg(i);
    l << QStringLiteral("                     V.DESCONTO_FAIXA, ");
    for (int i = 2; i <= 6; ++i)
        l << QStringLiteral("                     V.DESCONTO_FAIXA%1, ").arg(i);
    l << QStringLiteral("                     V.VLR_DESCONTO_FAIXA, ");
    for (int i = 2; i <= 5; ++i)
        l << QStringLiteral("                     V.VLR_DESCONTO_FAIXA%1, ").arg(i);
    // The sixth column stands outside the loop because its text ends without a blank. The flag
    // copiaDoEditor likewise changes nothing but the blank after the FROM line, so both variants
    // ask for the same data. The condition is filtered inside TC and TC is outer-joined: a table
    // without that condition still returns its row, and the NVLs then leave the price unaltered.
    l << QStringLiteral("                     V.VLR_DESCONTO_FAIXA6,")
      << QStringLiteral("                     V.VENDA_LIBERADA , ")
      << QStringLiteral("                     NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, ")
      << QStringLiteral("                     NVL(TC.ACRESCIMO, 0) ACRESCIMO, ")
      << QStringLiteral("                     NVL(TC.PRECISAO, 0) PRECISAO, ")
      << QStringLiteral("                     NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO ")
      << (copiaDoEditor ? QStringLiteral("                FROM TAROK_VEN.V_TABELA_PRECO_VARIACAO V, ")
                        : QStringLiteral("                FROM TAROK_VEN.V_TABELA_PRECO_VARIACAO V,"))
      << QStringLiteral("                     (SELECT C.* FROM TAROK_VEN.TABELA_PRECO_CONDICAO C WHERE "
                        "C.SEQUENCIAL_CONDICAO_PAGAMENTO  = :SEQUENCIAL_CONDICAO_PAGAMENTO) TC ")
      << QStringLiteral("               WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO ")
      << QStringLiteral("                 AND V.SEQUENCIAL_PRODUTO      = :SEQUENCIAL_PRODUTO ")
      << QStringLiteral("                 AND V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO (+) ")
      << QStringLiteral("                     ) X) Y ");
    return l;
}

// Returns a row when two things hold: the client's situation admits the condition, and the price
// table accepts it. How the table accepts it depends on TIPO_PRECO: 'CA' needs the condition
// listed for the table, 'CO' needs an item priced under it, and 'UN' takes whichever the client
// may use. A table of another type matches no branch, so no condition is permitted for it.
const QStringList SqlCondicaoPermitida = UmaLargura({
    QStringLiteral("SELECT 1"),
    QStringLiteral("  FROM TAROK_VEN.Condicao_Pagamento P , TAROK_FIN.Condicao_Situacao S, TAROK_FIN.Cliente C "),
    QStringLiteral(" Where C.Codigo_Cliente = :CODIGO_CLIENTE"),
    QStringLiteral("   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente"),
    QStringLiteral("   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento"),
    QStringLiteral("   and P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"),
    QStringLiteral("   AND EXISTS ( SELECT  1"),
    QStringLiteral("                  FROM  TAROK_VEN.TABELA_PRECO_CONDICAO TC"),
    QStringLiteral("                       ,TAROK_VEN.TABELA_PRECO TP"),
    QStringLiteral("                 WHERE TC.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO"),
    QStringLiteral("                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"),
    QStringLiteral("                   AND TP.TIPO_PRECO                    = 'CA'"),
    QStringLiteral("                   AND TP.SEQUENCIAL_TABELA_PRECO       =  :SEQUENCIAL_TABELA_PRECO"),
    QStringLiteral("                 UNION"),
    QStringLiteral("                SELECT 1"),
    QStringLiteral("                  FROM  TAROK_VEN.ITEM_PRECO IP"),
    QStringLiteral("                       ,TAROK_VEN.TABELA_PRECO TP"),
    QStringLiteral("                 WHERE IP.SEQUENCIAL_TABELA_PRECO       = TP.SEQUENCIAL_TABELA_PRECO"),
    QStringLiteral("                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"),
    QStringLiteral("                   AND TP.TIPO_PRECO                    = 'CO'"),
    QStringLiteral("                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO"),
    QStringLiteral("                 UNION"),
    QStringLiteral("                SELECT 1"),
    QStringLiteral("                  FROM TAROK_VEN.TABELA_PRECO TP"),
    QStringLiteral("                 WHERE TP.TIPO_PRECO                    = 'UN'"),
    QStringLiteral("                   AND TP.SEQUENCIAL_TABELA_PRECO       = :SEQUENCIAL_TABELA_PRECO)"),
});

// The share of the previous price that is given up, rounded to two decimals: 80 down to 70 gives
// 12.5, and 30 down to 20 gives 33.33. A released price above the previous one would give a
// negative result; the callers shown ask only when it is lower.
double PercentualDesconto(double anterior, double liberado)
{
    // No previous price leaves nothing to take a share of: the whole price is the discount.
    if (anterior == 0)
        return 100.0;
    return ArredondaDecimais(2, (anterior - liberado) / anterior * 100);
}

// Rounding comes before the comparison with the ranges, because binary doubles miss exact cents:
// 0.3 - 0.2 comes out just below 0.1, and unrounded it would fall outside a range that begins at
// 0.10.
double ValorDesconto(double anterior, double liberado)
{
    return ArredondaDecimais(2, anterior - liberado);
}

// Measures the discount both ways and tests each range against the measure of its kind; the first
// that holds it ends the search. For 80 down to 70 the measures are 12.5 percent and 10 in money,
// so an amount range of 0 to 10 accepts it and a percentage range of 0 to 10 does not. The
// permission callback is called at most once, and not at all when a range accepts.
VerificacaoFaixa VerificaFaixaLiberacao(double anterior, double liberado, const std::function<bool()>& permiteForaDaFaixa,
    const QStringList& sqlFaixas)
{
    const double p = PercentualDesconto(anterior, liberado);
    const double v = ValorDesconto(anterior, liberado);
    db::Query faixas;
    faixas.setSQL(sqlFaixas);
    faixas.Open();
    VerificacaoFaixa r;
    // Asks for the permission and, if granted, marks the result as both accepted and outside the
    // ranges. It returns whether that happened, so the caller writes a refusal text only on a no.
    const auto foraDaFaixa = [&] {
        if (!permiteForaDaFaixa())
            return false;
        r.aceita = true;
        r.foraDaAlcada = true;
        return true;
    };
    // Handled apart from the loop, which would not run at all without rows and would leave neither
    // an acceptance nor a reason.
    if (faixas.IsEmpty()) {
        if (!foraDaFaixa())
            r.recusa = QStringLiteral("Usuário não tem permissão para liberação de preço.");
        return r;
    }
    const QString abertura = QStringLiteral("Usuário não tem permissão de liberação de preço de ");
    int visitadas = 0;
    for (faixas.First(); !faixas.Eof(); faixas.Next()) {
        ++visitadas;
        // Only an exact "V" compares by amount; any other content of TIPO_FAIXA compares by
        // percentage.
        const bool porValor = faixas.FieldByName(QStringLiteral("TIPO_FAIXA")).AsString() == QLatin1String("V");
        const double x = porValor ? v : p;
        const db::Field& minimo = faixas.FieldByName(QStringLiteral("PERCENTUAL_MINIMO"));
        const db::Field& maximo = faixas.FieldByName(QStringLiteral("PERCENTUAL_MAXIMO"));
        // Both bounds belong to the range. A range with a null bound holds nothing, and the search
        // goes on to the next.
        if (!minimo.IsNull() && !maximo.IsNull() && minimo.AsFloat() <= x && x <= maximo.AsFloat()) {
            r.aceita = true;
            return r;
        }
        // Reached when this range has failed too, so at the last row none has held the discount
        // and the permission is asked. The wording follows the kind of that last range: for an
        // amount it shows the released price, for a percentage the discount. With a grant, r is
        // already filled in and the loop simply ends.
        if (visitadas == faixas.RecordCount() && !foraDaFaixa())
            r.recusa = porValor ? abertura + frame::FormatFloat(QStringLiteral("R$ ##,###,##0.0000"), liberado)
                                : abertura + frame::FloatToStr(p) + QLatin1Char('%');
    }
    return r;
}

// Gives the current table price for a product, or nothing when the table has no row for it, which
// the caller must tell apart from a price of 0. VENDA_LIBERADA is passed on as a variant, so a
// null in it is not turned into a number.
std::optional<PrecoAnterior> BuscaPrecoAnterior(const QVariant& tabela, const QVariant& produto, const QVariant& condicao,
    double unidade, bool copiaDoEditor)
{
    db::Query q;
    q.setSQL(SqlPrecoAnterior(copiaDoEditor));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setValue(tabela);
    q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto);
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(chaveOuZero(condicao));
    q.ParamByName(QStringLiteral("UNIDADE")).setAsFloat(unidade);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return PrecoAnterior{q.FieldByName(QStringLiteral("PRECO")).AsFloat(), q.FieldByName(QStringLiteral("PRECO_CUSTO")).AsFloat(),
        q.FieldByName(QStringLiteral("VENDA_LIBERADA")).Value()};
}

// The existence of a row is the whole answer. A null condition is looked up as 0 and so is not
// permitted; AplicaRegrasLiberacao therefore deals with 'UN' tables, which go without a condition,
// before it asks.
bool CondicaoPermitida(const QVariant& cliente, const QVariant& tabela, const QVariant& condicao)
{
    db::Query q;
    q.setSQL(SqlCondicaoPermitida);
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    q.ParamByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setValue(tabela);
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(chaveOuZero(condicao));
    q.Open();
    return !q.IsEmpty();
}

// Takes the record through the rules from top to bottom. It writes to fields as it goes, so the
// record must be open for insert or edit, and what an earlier step has set stays set when a later
// one refuses. The list window supplies two settings: whether the user may release outside the
// ranges, and whether price tables are kept per company.
void AplicaRegrasLiberacao(TF_LiberacaoPreco& lista, db::Query& registro)
{
    // Decoded as UTF-8 for the accented field names, such as "Número Tabela".
    const auto campo = [&registro](const char* nome) -> db::Field& { return registro.FieldByName(QString::fromUtf8(nome)); };

    exigeEntidadeAtiva(campo("CODIGO_ENTIDADE_CLIENTE"), "Cliente");
    exigeEntidadeAtiva(campo("CODIGO_ENTIDADE_REPRESENTANTE"), "Agente");
    // The internal key is tested and not the typed code, so a code without a key is refused as
    // well. This refusal and the next two do not go through recusa, because the focus has to be
    // set between the message and the Abort.
    if (campo("SEQUENCIAL_PRODUTO").IsNull()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o produto. Por favor, verifique!"), MessageKind::Error, ui::mbOK);
        focaNoEditor("DBEdit2");
        ui::Abort();
    }
    if (campo("Preço Liberado").IsNull()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"), MessageKind::Error, ui::mbOK);
        focaNoEditor("DBEdit4");
        ui::Abort();
    }
    // A release without a date is valid on no day: no order would ever find it.
    if (campo("Data").IsNull()) {
        ui::MessageDlg(QStringLiteral("Não foi informada a Data. Por favor, verifique!"), MessageKind::Error, ui::mbOK);
        focaNoEditor("AdrockDBDateTimeEdit1");
        ui::Abort();
    }
    // Reset before the check, so a record once released outside the ranges loses its mark when its
    // new price no longer needs that permission.
    campo("LIBERADO_PRECO_FORA_ALCADA").setValue(0);

    const double anterior = valorOuZero(campo("Preço Anterior"));
    const double liberado = campo("Preço Liberado").AsFloat();
    if (anterior > liberado) {
        const VerificacaoFaixa faixa = VerificaFaixaLiberacao(anterior, liberado, [&lista] { return lista.PermiteForaDaFaixa(); });
        if (!faixa.aceita)
            recusa(faixa.recusa, MessageKind::Warning);
        // The user is recorded when the price lies below the previous one and has been accepted;
        // in the other cases the field keeps its value.
        campo("Usuário Liberação").setValue(frame::GetUsuarioBanco());
        if (faixa.foraDaAlcada)
            campo("LIBERADO_PRECO_FORA_ALCADA").setValue(1);
    }

    {
        db::Query tabela;
        tabela.setSQL({QStringLiteral("SELECT /*PRG#295*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO"),
            QStringLiteral("  FROM TAROK_VEN.TABELA_PRECO"), QStringLiteral(" WHERE NUMERO_TABELA = :NUMERO_TABELA")});
        // With tables kept per company, the same number may belong to several of them, so the
        // record's company joins the search.
        if (lista.TabelaPrecoDescentralizada())
            tabela.addSQL(QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA "));
        tabela.ParamByName(QStringLiteral("NUMERO_TABELA")).setAsString(campo("Número Tabela").AsString());
        // The parameter exists only when the line above was added. FindParam gives null otherwise,
        // which skips the binding.
        if (db::Param* empresa = tabela.FindParam(QStringLiteral("CODIGO_EMPRESA")))
            empresa->setValue(campo("CODIGO_EMPRESA").Value());
        tabela.Open();
        if (tabela.IsEmpty())
            recusa(QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "), MessageKind::Error);
    }

    // Read once for two uses: choosing the quantity for the price lookup, and requiring a quantity
    // at the end.
    const bool variaPorUnidade = campo("VARIACAO_UNIDADE_VENDIDA").AsInteger() == 1;
    const auto mudou = [&](const char* nome) {
        const db::Field& f = campo(nome);
        return frame::VarToStr(f.Value()) != frame::VarToStr(f.OldValue());
    };
    // The previous prices are read for a new record or when its product or table has changed. An
    // edit of other fields, such as the commission, keeps the stored ones, even if the table has
    // moved since.
    if (registro.State() == db::DataSetState::Insert || mudou("SEQUENCIAL_PRODUTO") || mudou("SEQUENCIAL_TABELA_PRECO")) {
        // Without prices by quantity the 0 has no effect, because the statement then takes
        // PRECO_ORIGINAL whatever UNIDADE says.
        const double unidade = variaPorUnidade ? valorOuZero(campo("PESO_MINIMO_LIBERACAO")) : 0.0;
        // When the lookup finds no row, both previous prices stay as they are.
        if (const auto preco = BuscaPrecoAnterior(campo("SEQUENCIAL_TABELA_PRECO").Value(), campo("SEQUENCIAL_PRODUTO").Value(),
                campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(), unidade)) {
            campo("Preço Anterior").setValue(preco->preco);
            campo("PRECO_CUSTO_ANTERIOR").setValue(preco->precoCusto);
        }
    }

    {
        // A table of type 'UN' works without a payment condition, so one left in the record is
        // cleared and no permission is checked. For the other types the condition must be
        // permitted for both client and table; an empty one is refused.
        db::Query unitaria;
        unitaria.setSQL({QStringLiteral("SELECT /*PRG#295*/ 1 FROM TAROK_VEN.TABELA_PRECO TP"),
            QStringLiteral(" WHERE TP.TIPO_PRECO              = 'UN'"),
            QStringLiteral("   AND TP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO ")});
        unitaria.ParamByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setValue(campo("SEQUENCIAL_TABELA_PRECO").Value());
        unitaria.Open();
        if (!unitaria.IsEmpty())
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        else if (!CondicaoPermitida(campo("CODIGO_CLIENTE").Value(), campo("SEQUENCIAL_TABELA_PRECO").Value(),
                     campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()))
            recusa(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                MessageKind::Warning);
    }

    // Null, zero and negative quantities are all refused here, null because valorOuZero turns it
    // into 0. Tables without prices by quantity may leave it empty.
    if (variaPorUnidade && valorOuZero(campo("PESO_MINIMO_LIBERACAO")) <= 0)
        recusa(QStringLiteral("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."),
            MessageKind::Error);
}

} // namespace tarok::pricerelease
