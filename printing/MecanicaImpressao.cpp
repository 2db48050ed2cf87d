/*
 * Runs the database and printing steps that the certificate and guide layouts share. An
 * ImpressaoItens walks Q_RelatorioFrig row by row, prints at linhaAtual, adds up page totals and
 * copies them to the window object, where footer callbacks can read them. A full page is closed
 * only when another line is due, and its footer runs before the line counter and totals are reset.
 * Separator, observation and filler routines carry on from the same linhaAtual, so they must be
 * called in printing order. Steps built as an SqlStep go through printDatabase(), while
 * Q_RelatorioFrig and Q_SIF are the window's own queries.
 */
#include "printing/MecanicaImpressao.h"
#include <algorithm>
#include <limits>
#include "platform/ui/Abort.h"
#include "frame/DateTime.h"
#include "frame/FormatSettings.h"
#include "platform/ui/MessageService.h"
#include "printing/PrintDatabase.h"
#include "frame/U_TAROK.h"
#include "frame/Rotinas.h"

namespace tarok::printing {

// --- Shared routines -------------------------------------------------------

bool MetodoC()
{
    return printDatabase().GetConfiguracao(QStringLiteral("calculo_faturamento")).toString()
        == QLatin1String("METODO_C");
}

// Refreshes the current pair from the row the query stands on, but decides Diversos only once,
// until DiversosVerificado is cleared. imprimeItens calls this after Next, so when two or more
// rows exist the deciding comparison uses the second one.
void AtualizaConsignatarioDestino(Contexto& c)
{
    // Under METODO_C the starting pair comes from the first item, so the caller must have stored
    // that item beforehand; otherwise the Inicial values already in the window are compared.
    if (MetodoC()) {
        c.ConsignatarioInicial = c.ConsignatarioPrimeiroItem;
        c.DestinoInicial = c.DestinoPrimeiroItem;
    }
    c.ConsignatarioAtual = c.Q_RelatorioFrig.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString();
    c.DestinoAtual = c.Q_RelatorioFrig.FieldByName(QStringLiteral("DESTINO")).AsString();
    if (c.DiversosVerificado)
        return;
    // Both names must differ and there must be at least two orders: A/X against B/Y with 2 orders
    // gives true, A/X against B/X gives false.
    c.Diversos = c.ConsignatarioInicial != c.ConsignatarioAtual && c.DestinoInicial != c.DestinoAtual
        && c.QuantidadePedidos >= 2;
    c.DiversosVerificado = true;
}

namespace {
QString retiraQuebras(const QString& texto)
{
    QString out = texto;
    // The trimmed length never exceeds the full one, so the index stays in range. Each CR or LF
    // becomes one space, so a CRLF pair leaves two and the text keeps its length.
    const int n = int(frame::Trim(texto).size());
    for (int i = 0; i < n; ++i)
        if (out.at(i) == QChar(13) || out.at(i) == QChar(10))
            out[i] = QLatin1Char(' ');
    return out;
}
} // namespace

QString RetiraQuebrasLinha(Contexto&, const QString& texto)
{
    return retiraQuebras(texto);
}

QString RetiraQuebrasLinhaAvulsa(TF_CertificadoInspecaoAvulsa&, const QString& texto)
{
    return retiraQuebras(texto);
}

namespace {
// Both probes end here. Only the first column of the first row is read, and only 1 counts as
// edible; the NVL in their SQL turns a null flag into 0. The EAbort passes through the probe, so
// code after a call runs only when a row was found.
bool comestivel(const SqlStep& step)
{
    const auto rows = printDatabase().Open(step);
    if (rows.empty()) {
        ui::showMessage({ui::MessageKind::Error, QString(), QStringLiteral("Não há produtos para imprimir!"), ui::mbOK, {}});
        throw ui::EAbort();
    }
    return !rows.front().empty() && rows.front().front().toInt() == 1;
}
} // namespace

bool VerificaComestivel(const QString& tagPrg)
{
    SqlStep step;
    step.sql << QStringLiteral("SELECT %1 DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ").arg(tagPrg)
             << QStringLiteral("  FROM TAROK_MAT.NOTA_SAIDA         NOTA,")
             << QStringLiteral("       TAROK_VEN.ITEM_SAIDA_PRODUTO ITEM,")
             << QStringLiteral("       TAROK_VEN.PRODUTO            PROD")
             << QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA")
             << QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO")
             << QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE=0)");
    return comestivel(step);
}

// The order number is read from the current report row at the time of the call, so Q_RelatorioFrig
// must be open and standing on the wanted row.
bool VerificaComestivelPedido(Contexto& c, const QString& tagSelect)
{
    SqlStep step;
    step.sql << (tagSelect.isEmpty()
                     ? QStringLiteral("SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ")
                     : QStringLiteral("SELECT %1 DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ").arg(tagSelect))
             << QStringLiteral("  FROM TAROK_MAT.NOTA_SAIDA NOTA ")
             << QStringLiteral("     , TAROK_VEN.ITEM_SAIDA_PRODUTO ITEM ")
             << QStringLiteral("     , TAROK_VEN.PRODUTO PROD")
             << QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA")
             << QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ")
             << QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO");
    step.binds << qMakePair(QStringLiteral("SEQUENCIAL_PEDIDO"),
                            QVariant(qint64(c.Q_RelatorioFrig.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger())));
    return comestivel(step);
}

void ReabreComSQL(HostQuery& consulta, const QStringList& linhas)
{
    consulta.Close();
    consulta.SQL.clear();
    for (const QString& linha : linhas)
        consulta.SQL << linha;
    consulta.Open();
}

QString TipoDocumento(const Contexto& c)
{
    return c.AdrockRadioGroup1.ItemIndex == 0 ? QStringLiteral("G") : QStringLiteral("C");
}

namespace {
// Builds a PL/SQL block that loops over the matching lots and stamps each with the document type
// and number. The parenthesis opened in forma.linha2 is closed by the last line of filtroPedido,
// so a filter must end with ")". The loop record must stay named REG and select ID_LOTE_ENTRADA,
// because the UPDATE finds its row through it.
SqlStep blocoLote(Contexto& c, const FormaLote& forma, const QStringList& filtroPedido)
{
    const QString tipo = TipoDocumento(c);
    SqlStep step;
    step.sql << QStringLiteral("BEGIN") << forma.linha2
             << QStringLiteral("              FROM TAROK_FIS.EMPRESA E,")
             << QStringLiteral("                   TAROK_VEN.PEDIDO P,")
             << QStringLiteral("                   TAROK_VEN.ITEM_PEDIDO IP,")
             << QStringLiteral("                   TAROK_VEN.ITEM_PEDIDO_LOTE IPL,")
             << QStringLiteral("                   TAROK_PCP.LOTE_ENTRADA LE")
             << QStringLiteral("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA")
             << QStringLiteral("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO")
             << QStringLiteral("               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO")
             << QStringLiteral("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE")
             << QStringLiteral("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF")
             << filtroPedido
             << QStringLiteral(" LOOP") << forma.linha15
             << QStringLiteral("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,")
             << QStringLiteral("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO")
             << QStringLiteral("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;")
             << QStringLiteral(" END LOOP;") << QStringLiteral("END;");
    step.binds << qMakePair(QStringLiteral("TIPO_DOCUMENTO"), QVariant(tipo))
               << qMakePair(QStringLiteral("NUMERO_DOCUMENTO"), QVariant(qint64(c.NumeroDocumento)));
    return step;
}
} // namespace

void AtualizaDocumentoLote(Contexto& c, const FormaLote& forma)
{
    printDatabase().ExecSQL(blocoLote(
        c, forma,
        {QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO IN (select numero from tarok.clausula_in where chave = 0))")}));
}

void AtualizaDocumentoLoteItem(Contexto& c, const FormaLote& forma)
{
    SqlStep step = blocoLote(c, forma,
                             {QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                              QStringLiteral("               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)")});
    // Binds in the order of the text: the order and product come first.
    const HostQuery& q = c.Q_RelatorioFrig;
    // The product is prepended before the order, so the final sequence is order, product, type,
    // number, as in the SQL text.
    step.binds.prepend(qMakePair(QStringLiteral("SEQUENCIAL_PRODUTO"),
                                 QVariant(qint64(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsInteger()))));
    step.binds.prepend(qMakePair(QStringLiteral("SEQUENCIAL_PEDIDO"),
                                 QVariant(qint64(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger()))));
    printDatabase().ExecSQL(step);
}

// --- Item loop ------------------------------------------------------------

QString FormataPeso(double peso)
{
    return frame::AlinhaDireita(frame::FormatFloat(QStringLiteral(",0.000"), peso), 15);
}

QString FormataQuantidade(double quantidade, int largura)
{
    return frame::AlinhaDireita(frame::FormatFloat(QStringLiteral(",0.00"), quantidade), largura);
}

// Keeps references to the window and the report, so both must outlive this object. The first line
// printed is geometria.linhaInicial.
ImpressaoItens::ImpressaoItens(Contexto& c, dotmatrix::TRDprint& r, GeometriaItens geometria)
    : contexto(c), relatorio(r), g(geometria), linhaAtual(geometria.linhaInicial)
{
}

bool ImpressaoItens::paginaCheia() const
{
    return g.itensPorPagina > 0 && linhaAtual - g.linhaInicial >= g.itensPorPagina;
}

// The callbacks run first because they may still need this page's totals and last line. Only the
// line and the totals start again; itensImpressos keeps counting across pages.
void ImpressaoItens::quebraPagina()
{
    if (rodape)
        rodape();
    if (marcaQuebra)
        marcaQuebra();
    linhaAtual = g.linhaInicial;
    relatorio.NovaPagina();
    quantidade = 0;
    peso = 0;
}

// Called before a line is printed, not after, so ten items on a ten-line page do not leave an
// empty page behind them.
void ImpressaoItens::testaPagina()
{
    if (paginaCheia())
        quebraPagina();
}

void ImpressaoItens::imprime(int coluna, const QString& texto, quint16 fonte)
{
    relatorio.ImpF(linhaAtual, coluna, texto, fonte);
}

void ImpressaoItens::imprimeItem()
{
    const HostQuery& q = contexto.Q_RelatorioFrig;
    imprime(g.colDescricao, q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), g.fonte);
    imprime(g.colPeso, FormataPeso(q.FieldByName(QStringLiteral("PESO")).AsFloat()), g.fonte);
    imprime(g.colQuantidade, FormataQuantidade(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), g.larguraQuantidade),
            g.fonte);
    imprime(g.colNatureza, q.FieldByName(QStringLiteral("NATUREZA_VOLUME")).AsString(), g.fonte);
}

// Prints the rows from the query's current position to its end. A break happens at the top of a
// pass, when Next has already moved on, so a footer callback that reads the query sees the first
// row of the coming page, while TotalQuantidade and TotalPeso still hold the finished page.
void ImpressaoItens::imprimeItens(const QString& consignatarioPrimeiro, const QString& destinoPrimeiro)
{
    HostQuery& q = contexto.Q_RelatorioFrig;
    const HostQuery::Field fQuantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
    const HostQuery::Field fPeso = q.FieldByName(QStringLiteral("PESO"));
    while (!q.Eof()) {
        testaPagina();
        imprimeItem();
        ultimaLinhaItem = linhaAtual;
        // Totals are added before Next, because the two fields are read again for the current row
        // on each pass.
        quantidade += fQuantidade.AsFloat();
        peso += fPeso.AsFloat();
        ++itensImpressos;
        q.Next();
        // The first-item pair must be stored before AtualizaConsignatarioDestino, which reads it
        // under METODO_C.
        contexto.ConsignatarioPrimeiroItem = consignatarioPrimeiro;
        contexto.DestinoPrimeiroItem = destinoPrimeiro;
        contexto.TotalQuantidade = quantidade;
        contexto.TotalPeso = peso;
        AtualizaConsignatarioDestino(contexto);
        ++linhaAtual;
    }
}

// With an observation to follow, a full page is broken here and the separator is dropped, so the
// observation opens the new page. Without one, a full page is left as it is and no new page is
// started just for a separator.
void ImpressaoItens::separador(bool haObservacao, QChar caractere, int largura, int coluna, quint16 fonte)
{
    if (!haObservacao && paginaCheia())
        return;
    testaPagina();
    if (noInicioDaPagina())
        return;
    imprime(coluna, frame::RepeteCaractere(caractere, largura), fonte);
    ++linhaAtual;
}

void ImpressaoItens::observacaoLinhasCorpo(const QStringList& linhas, int coluna, quint16 fonte)
{
    for (int i = 0; i < linhas.size(); ++i) {
        testaPagina();
        // The label is repeated on the first line after a break. The six blanks before the text
        // match the six characters of the label and keep the two apart.
        if (i == 0 || noInicioDaPagina())
            imprime(coluna, QStringLiteral("OBS : "), fonte);
        imprime(coluna, QStringLiteral("      ") + linhas[i], fonte);
        ++linhaAtual;
    }
}

// Prints at most three slices of 126 characters; the rest is dropped. A text of 130 characters
// gives two lines, characters 0 to 125 and 126 to 129. One of 0 or 1 characters prints nothing.
void ImpressaoItens::observacaoFatiasFixas(const QString& texto, int coluna, quint16 fonte)
{
    constexpr int largura = 126;
    const int tamanho = int(frame::Trim(texto).size());
    const int limites[] = {1, 126, 252};
    for (int k = 0; k < 3; ++k) {
        if (tamanho <= limites[k])
            break;
        testaPagina();
        imprime(coluna, RetiraQuebrasLinha(contexto, frame::Trim(texto.mid(k * largura, largura))), fonte);
        ++linhaAtual;
    }
}

void ImpressaoItens::observacaoFontesJuntas(int largura, int coluna, quint16 fonte, const QString& separador)
{
    observacaoFatiasPreenchidas(frame::JuntaLinhas(frame::Trim(contexto.edObsGeral.Text) + separador
                                                   + frame::Trim(contexto.Memo1.Text()) + separador
                                                   + frame::Trim(contexto.DBMemo1.Text())),
                                largura, coluna, fonte);
}

// Takes the text by value because the loop eats it from the front. With largura 10, "ABCDEFG"
// becomes "OBS: ABCDE" and "FG********". The width must be positive, since a width of 0 would
// remove nothing and the loop would not end.
void ImpressaoItens::observacaoFatiasPreenchidas(QString texto, int largura, int coluna, quint16 fonte)
{
    if (!frame::Trim(texto).isEmpty())
        texto.prepend(QStringLiteral("OBS: "));
    while (!texto.isEmpty()) {
        testaPagina();
        QString fatia = texto.left(largura);
        fatia += frame::RepeteCaractere(QLatin1Char('*'), largura - int(fatia.size()));
        texto.remove(0, largura);
        imprime(coluna, fatia, fonte);
        ++linhaAtual;
    }
}

void ImpressaoItens::linhasEnchimento(QChar caractere, int largura, int coluna, quint16 fonte)
{
    if (g.itensPorPagina <= 0)
        return;
    while (linhaAtual - g.linhaInicial < g.itensPorPagina) {
        imprime(coluna, frame::RepeteCaractere(caractere, largura), fonte);
        ++linhaAtual;
    }
}

// --- Footer data block fields ---------------------------------------------

QString Coluna(const Contexto& c, const QString& coluna)
{
    return c.Q_RelatorioFrig.FieldByName(coluna).AsString();
}

QString Notas(const Contexto& c)
{
    return c.edit_notas.Text.isEmpty() ? Coluna(c, QStringLiteral("NOTAS")) : c.edit_notas.Text;
}

QString Graus(const Contexto& c)
{
    return c.edGrau1.Text + QLatin1Char(' ') + c.edGrau2.Text;
}

QString Desdobramento(const Contexto& c, const TEdit& edit, const QString& coluna)
{
    return c.CheckBox2.Checked ? edit.Text : Coluna(c, coluna);
}

// What the user typed wins, then "DIVERSOS", then the layout's own value. Destino follows the same
// order, with the row's column last.
QString Consignatario(const Contexto& c, const QString& valorLayout)
{
    if (!c.edit_consignatario.Text.isEmpty())
        return c.edit_consignatario.Text;
    return c.Diversos ? QStringLiteral("DIVERSOS") : valorLayout;
}

QString Destino(const Contexto& c)
{
    if (!c.edit_destino.Text.isEmpty())
        return c.edit_destino.Text;
    return c.Diversos ? QStringLiteral("DIVERSOS") : Coluna(c, QStringLiteral("DESTINO"));
}

QString Vias(const Contexto& c)
{
    return frame::FormatFloat(QStringLiteral("00"), c.edVias.Value());
}

QString HoraLacre(const Contexto& c)
{
    return c.AdrockDateTimeEdit3.Time != 0 ? frame::TimeToStr(c.AdrockDateTimeEdit3.Time) : QString();
}

QStringList FatiasObservacaoLinha(Contexto& c)
{
    constexpr int largura = 82;
    QStringList fatias;
    QString obs = Coluna(c, QStringLiteral("OBSERVACAO_CERTIFICADO"));
    if (frame::Trim(obs).isEmpty())
        return fatias;
    // The text is cut at 82 before trimming, so blanks at a cut do not shift the second slice. Of
    // 200 characters, 0 to 81 and 82 to 163 are kept and the last 36 dropped.
    fatias << RetiraQuebrasLinha(c, frame::Trim(obs.left(largura)));
    obs.remove(0, largura);
    if (!frame::Trim(obs).isEmpty())
        fatias << RetiraQuebrasLinha(c, frame::Trim(obs.left(largura)));
    return fatias;
}

int ColunaDeslocada(int coluna, int deslocamento)
{
    // The sum is made in the wider type, because overflow of a signed int is undefined behaviour.
    const long long soma = static_cast<long long>(coluna) + deslocamento;
    return static_cast<int>(std::clamp<long long>(soma, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

bool ImprimeListaSIF(Contexto& c, dotmatrix::TRDprint& relatorio, int linha, int coluna, const QString& prefixo,
                     quint16 fonte, const std::function<void()>& antes)
{
    HostQuery& sif = c.Q_SIF;
    sif.Close();
    sif.Open();
    if (sif.IsEmpty())
        return false;
    // Saved before antes runs, so a shift that antes sets applies to this list and is undone with
    // the rest. From column 10 with no shift, three rows print at 10, 15 and 20.
    const int salvo = c.DeslocamentoColuna;
    if (antes)
        antes();
    const HostQuery::Field campo = sif.FieldByName(QStringLiteral("SIF"));
    for (sif.First(); !sif.Eof(); sif.Next()) {
        relatorio.ImpF(linha, ColunaDeslocada(coluna, c.DeslocamentoColuna), prefixo + campo.AsString(), fonte);
        c.DeslocamentoColuna = ColunaDeslocada(c.DeslocamentoColuna, 5);
    }
    c.DeslocamentoColuna = salvo;
    return true;
}

} // namespace tarok::printing
