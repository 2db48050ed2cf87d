/*
 * Runs the shared print of a mid-size document and supplies the values its data blocks show. A
 * layout builds ImpressaoMedia with its constants, assigns blocoDados, then calls imprimeItens,
 * enchimento, an observation method and fechamento in that order; each sets fase, which a data
 * block may test. The running sums and the last item's line are kept in itens, which prints on the
 * same report object. Campo and the functions built on it read the current row of Q_RelatorioFrig,
 * so first-row values have to be gathered after First and before the item loop moves the cursor.
 */
#include "printing/midsize/ProcedimentoMedio.h"
#include "frame/DateTime.h"
#include "frame/FormatSettings.h"
#include "frame/Rotinas.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/StatementTrace.h"
#include "printing/Ambiente.h"
#include "printing/PrintDatabase.h"
#include "printing/TextosCliente.h"
#include <stdexcept>

namespace tarok::printing::medio {

// The member pointer in the constants picks the printer, and r and itens both get it, so items and
// data block go to the same report. The callbacks capture this, so the object must stay where it
// was built. The footer callback tests blocoDados when it runs, which lets a layout assign it
// after construction.
ImpressaoMedia::ImpressaoMedia(Contexto& contexto, const ConstantesMedias& constantes)
    : c(contexto), k(constantes), r(contexto.*constantes.relatorio),
      itens(contexto, contexto.*constantes.relatorio,
            GeometriaItens{constantes.linhaInicial, constantes.itensPorPagina, constantes.colDescricao,
                           constantes.colPeso, constantes.colQuantidade, constantes.larguraQuantidade,
                           constantes.colNatureza, 64})
{
    itens.rodape = [this] {
        if (blocoDados)
            blocoDados(*this);
    };
    if (!k.marca.isEmpty())
        itens.marcaQuebra = [this] {
            imp(itens.ultimaLinhaItem + k.deslocamentoLinhaMarca, k.colMarca, k.marca, k.fonteMarca);
        };
}

void ImpressaoMedia::imp(int linha, int coluna, const QString& texto, int fonte)
{
    if (fonte == FontePadrao)
        r.Imp(linha, coluna, texto);
    else
        r.ImpF(linha, coluna, texto, quint16(fonte));
}

void ImpressaoMedia::imprimeItens()
{
    HostQuery& q = c.Q_RelatorioFrig;
    fase = Fase::Itens;
    while (!q.Eof()) {
        // The page test comes before the row is printed, so a data block run from it finds sums
        // covering just the items already printed, while the cursor is on the row still to come.
        testaPagina();
        QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        if (k.larguraDescricao > 0)
            descricao = descricao.left(k.larguraDescricao);
        const double peso = q.FieldByName(QStringLiteral("PESO")).AsFloat();
        const double quantidade = q.FieldByName(QLatin1String(k.campoQuantidade)).AsFloat();
        impAqui(k.colDescricao, descricao, k.fonteDescricao);
        impAqui(k.colPeso, frame::AlinhaDireita(frame::FormatFloat(QStringLiteral(",0.000"), peso), k.larguraPeso),
                k.fonteNumeros);
        impAqui(k.colQuantidade, FormataQuantidade(quantidade, k.larguraQuantidade), k.fonteNumeros);
        impAqui(k.colNatureza, q.FieldByName(QLatin1String(k.campoNatureza)).AsString(), k.fonteNumeros);
        itens.quantidade += quantidade;
        itens.peso += peso;
        q.Next();
        // Stored before avanca moves on, because marcaQuebra places the mark relative to this
        // line.
        itens.ultimaLinhaItem = linha();
        avanca();
        // Called after Next, so the cursor is on the following row, or at the end of the query
        // after the last item.
        AtualizaConsignatarioDestino(c);
    }
}

void ImpressaoMedia::enchimento(bool haObservacao)
{
    fase = Fase::Enchimento;
    // A full page with no observation to follow ends without a filler, so no page is started just
    // for it. Otherwise testaPagina runs first, and a page that has just begun gets no filler
    // either. In the remaining case Pemrin, for one, prints 73 asterisks from column 9.
    if (!haObservacao && itens.paginaCheia())
        return;
    testaPagina();
    if (itens.noInicioDaPagina())
        return;
    impAqui(k.colEnchimento, frame::RepeteCaractere(QLatin1Char('*'), k.larguraEnchimento), k.fonteEnchimento);
    avanca();
}

int ImpressaoMedia::fatias(int medido, const QString& texto, int largura, int maximo, int coluna, int fonte)
{
    fase = Fase::Observacao;
    int impressas = 0;
    for (int i = 0; i < maximo; ++i) {
        // medido decides how many slices print and texto supplies them. The first needs more than
        // one character, and slice i needs more than i times largura: with largura 126, a medido
        // of 252 gives two lines and 253 gives three, if maximo allows.
        if (medido <= (i == 0 ? 1 : i * largura))
            break;
        testaPagina();
        impAqui(coluna, RetiraQuebrasLinha(c, frame::Trim(texto.mid(i * largura, largura))), fonte);
        avanca();
        ++impressas;
    }
    return impressas;
}

void ImpressaoMedia::fatiasAteOFim(const QString& texto, int coluna, int fonte)
{
    fase = Fase::Observacao;
    constexpr int largura = 126;
    QString resto = texto;
    // The body runs before the test, so an empty text still prints one line. A text of 300
    // characters is cut into 126, 126 and 48, and a blank remainder ends the loop.
    do {
        testaPagina();
        impAqui(coluna, RetiraQuebrasLinha(c, frame::Trim(resto.left(largura))), fonte);
        avanca();
        resto.remove(0, largura);
    } while (!frame::Trim(resto).isEmpty());
}

void ImpressaoMedia::linhasMemo(const QStringList& linhas, int colRotulo, int colTexto, int fonte,
                                const std::function<QString(const QString&)>& formata)
{
    fase = Fase::Observacao;
    for (int i = 0; i < linhas.size(); ++i) {
        // The page test must precede the label test: noInicioDaPagina can then report a page just
        // begun, and OBS: is repeated on its first line.
        testaPagina();
        if (i == 0 || itens.noInicioDaPagina())
            impAqui(colRotulo, QStringLiteral("OBS:"), fonte);
        impAqui(colTexto, QLatin1Char(' ') + formata(linhas[i]), fonte);
        avanca();
    }
}

void ImpressaoMedia::fechamento()
{
    // Set before the call because a block may depend on it: the Vostri certificate prints its
    // totals in this phase alone.
    fase = Fase::Fechamento;
    if (blocoDados)
        blocoDados(*this);
}

void ImpressaoMedia::impData(int linha, const QDate& data, int colDia, int colMes, int colAno, int digitosAno, int fonte)
{
    imp(linha, colDia, Dia(data), fonte);
    imp(linha, colMes, Mes(data), fonte);
    // A digitosAno other than 4 gives two digits, so 2007 prints as 07.
    imp(linha, colAno, digitosAno == 4 ? Ano4(data) : Ano2(data), fonte);
}

// --- Values ------------------------------------------------------------------

QString Campo(const Contexto& c, const char* coluna)
{
    return c.Q_RelatorioFrig.FieldByName(QLatin1String(coluna)).AsString();
}

QString Primeiros(const QString& texto, int n)
{
    return texto.left(n);
}

QString EditOuColuna(const Contexto& c, const TEdit& edit, const char* coluna)
{
    // Blanks count as no entry, but a real entry is returned as typed, with its spaces.
    return frame::Trim(edit.Text).isEmpty() ? Campo(c, coluna) : edit.Text;
}

QString DiversosOu(const Contexto& c, const QString& valor)
{
    // The flag is read at each call, so a change to Diversos during the item loop shows in the
    // blocks printed after it.
    return c.Diversos ? QStringLiteral("DIVERSOS") : valor;
}

QString DestinoOuDiversos(const Contexto& c)
{
    return DiversosOu(c, Campo(c, "DESTINO"));
}

QString Split(const Contexto& c, const TEdit& edit, const QString& valor)
{
    return c.CheckBox2.Checked ? edit.Text : valor;
}

QString HoraLacreSempre(const Contexto& c)
{
    return frame::TimeToStr(c.AdrockDateTimeEdit3.Time);
}

QString LacreComSif(const Contexto& c)
{
    return Campo(c, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + Campo(c, "SIF");
}

QString Dia(const QDate& d)
{
    return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString Ano2(const QDate& d)
{
    return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

QString Ano4(const QDate& d)
{
    return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString Mes(const QDate& d)
{
    return frame::NomeMes(uint8_t(d.month()));
}

QDate DataDe(double diaContado)
{
    return frame::DateTimeToQt(diaContado).date();
}

QDate EmissaoOu(const Contexto& c, const QDate& alternativa)
{
    return c.edit_data_emissao.Date > 0 ? DataDe(c.edit_data_emissao.Date) : alternativa;
}

namespace {
// A date column as the connection hands it over: a date, a date-time, or its text.
QDate dataDoValor(const QVariant& v)
{
    // Null gives day zero of the day count, neither an error nor today's date.
    if (v.isNull())
        return DataDe(0);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString texto = v.toString();
    // The whole text has to match, so a date without a time fails the first pattern and passes the
    // second. A text that fits neither throws, and DataFaturamento answers that with today's date
    // and a trace entry.
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(texto, QLatin1String(formato));
        if (dt.isValid())
            return dt.date();
    }
    throw std::runtime_error("DataFaturamento: not a date: " + texto.toStdString());
}
} // namespace

QDate DataFaturamento(const Contexto& c, bool usaValor)
{
    // Declared outside the try so that the last handler can still copy its SQL and binds into the
    // trace.
    SqlStep step;
    try {
        step.sql << QStringLiteral("SELECT Tarok_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento ")
                 << QStringLiteral("  FROM dual ");
        // The company code is bound, never pasted into the text.
        step.binds << qMakePair(QStringLiteral("CODIGO_EMPRESA"),
                                QVariant(qint64(c.Q_RelatorioFrig.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger())));
        const auto rows = printDatabase().Open(step);
        if (rows.empty())
            return Hoje();
        // With usaValor false the returned value is ignored; that a row came back is enough to use
        // the report's DATA_EMISSAO.
        if (!usaValor)
            return DataDe(c.Q_RelatorioFrig.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime());
        return dataDoValor(rows.front().empty() ? QVariant() : rows.front().front());
    } catch (const db::DatabaseError&) {
        // The query itself already wrote its failure to the trace.
        return Hoje();
    } catch (const std::exception& e) {
        // The document prints with today's date; the failure stays on record.
        db::TracedStatement t;
        t.sql = step.sql.join(QLatin1Char('\n'));
        t.binds = step.binds;
        t.ok = false;
        t.error = QString::fromUtf8(e.what());
        db::StatementTrace::record(t);
        return Hoje();
    }
}

QString EstendeMemo(Contexto& c)
{
    // The caller gets the text from before the change and must write it back. A blank observation
    // leaves the memo alone, and the outer Trim removes the leading space when the memo was empty.
    const QString guardado = c.Memo1.Text();
    const QString observacao = Campo(c, "OBSERVACAO_CERTIFICADO");
    if (!frame::Trim(observacao).isEmpty())
        c.Memo1.setText(frame::Trim(frame::Trim(c.Memo1.Text()) + QLatin1Char(' ') + observacao));
    return guardado;
}

Inicio LeInicio(Contexto& c, const RegraInicio& regra)
{
    using Observacao = RegraInicio::Observacao;
    Inicio i;
    const QString consignatario = frame::Trim(c.edit_consignatario.Text);
    // The trimmed copy tests whether anything was typed; the rule then decides whether that copy
    // or the text as typed is printed.
    i.consignatario = consignatario.isEmpty()          ? Campo(c, "CONSIGNATARIO")
                      : regra.consignatarioAparado ? consignatario
                                                   : c.edit_consignatario.Text;
    i.remetente = EditOuColuna(c, c.edit_remetente, "REMETENTE");
    if (regra.colunaEmbarcador)
        i.embarcador = EditOuColuna(c, c.edit_embarcador, regra.colunaEmbarcador);
    // EstendeMemo rewrites the memo and hands back the old text, taking the observation from the
    // report row. DoPedido leaves the memo alone and takes it from Q_Pedidos.
    if (regra.observacao == Observacao::EstendeMemo)
        i.memoGuardado = EstendeMemo(c);
    else if (regra.observacao == Observacao::DoPedido)
        i.observacao = frame::Trim(c.Memo1.Text() + QLatin1Char(' ')
                                   + c.Q_Pedidos.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO")).AsString());
    // The server is asked for the billing date only when the operator typed no date.
    if (c.edit_data_emissao.Date > 0)
        i.emissao = DataDe(c.edit_data_emissao.Date);
    else if (regra.emissaoFaturada)
        i.emissao = DataFaturamento(c, true);
    else
        i.emissao = DataDe(c.Q_RelatorioFrig.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime());
    return i;
}

RemetenteEmbarcador PalavraPlanta(const Contexto& c)
{
    const TextosCliente textos = TextosCliente::carrega();
    RemetenteEmbarcador r;
    // The comparison is exact, so case and spaces count. On a mismatch the caller uses the row's
    // own columns.
    if (Campo(c, "REMETENTE") != textos.PalavraPlanta)
        return r;
    bool ok = false;
    qint64 empresa = textos.EmpresaRemetente.trimmed().toLongLong(&ok);
    // An empty or non-numeric setting falls back to company 3.
    if (!ok)
        empresa = 3;
    SqlStep step;
    step.sql << QStringLiteral("SELECT RAZAO_SOCIAL") << QStringLiteral("  FROM TAROK_FIS.EMPRESA")
             << QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    step.binds << qMakePair(QStringLiteral("CODIGO_EMPRESA"), QVariant(empresa));
    const auto rows = printDatabase().Open(step);
    // Set even when the query returns no row; remetente then stays empty and the caller does not
    // fall back to the column. A database error is not caught here and reaches the layout.
    r.planta = true;
    if (!rows.empty() && !rows.front().empty())
        r.remetente = rows.front().front().toString();
    r.embarcador = textos.TextoFirma;
    return r;
}

} // namespace tarok::printing::medio
