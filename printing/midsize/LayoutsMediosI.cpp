// The Pemrin certificate, the Pemrin-norte and Lendrio guides and the Harnup certificate:
// one shared procedure; each layout is its constants and its data block.
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include "printing/TextosCliente.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/midsize/ProcedimentoMedio.h"

namespace tarok::printing {

using namespace medio;

namespace {

// These values go to imp as its font argument; anything other than FontePadrao is sent to ImpF,
// while FontePadrao goes to the plain Imp.
constexpr int F64 = 64;
constexpr int F16 = 16;
constexpr int F128 = 128;

const ConstantesMedias Pemrin{&Contexto::RDprint2, 11, 12, 9, 76, 15, 97, 10, 110,
                              "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64,
                              QStringLiteral("CONTINUA..."), 124, 0, F64, 73, 9, F16};

// The mark text is empty, so the constructor installs no break mark and the three values after it
// go unused.
const ConstantesMedias PemrinNorte{&Contexto::RDprint2, 11, 12, 9, 76, 15, 97, 9, 110,
                                   "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64,
                                   {}, 0, 0, F64, 74, 9, F16};

// The item loop reads its quantity from NUMERO_VOLUMES here, so the quantity sum adds up that
// column.
const ConstantesMedias Lendrio{&Contexto::RDprint2, 19, 19, 4, 73, 15, 95, 9, 115,
                               "NUMERO_VOLUMES", "EMBALAGEM", 0, F64, F64,
                               {}, 0, 0, F64, 78, 2, F16};

// The 50 cuts descriptions to 50 characters; the zero in the layouts above leaves them whole. The
// break mark goes one line below the last item at column 4, where Pemrin puts it on the item's own
// line at column 124.
const ConstantesMedias Harnup{&Contexto::RDprint1, 12, 10, 4, 55, 10, 66, 7, 78,
                              "QUANTIDADE", "NATUREZA_VOLUME", 50, F64, FontePadrao,
                              QStringLiteral("CONTINUA..."), 4, 1, FontePadrao, 90, 3, FontePadrao};

} // namespace

void ImprimeCertificadoSanitarioPemrin(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    // Values taken before imprimeItens come from the first row. The Campo calls inside the data
    // block run later and read the row the cursor has reached by then, so moving a read into or
    // out of the lambda can change what is printed.
    c.Q_RelatorioFrig.First();
    const QString consignatario = Campo(c, "CONSIGNATARIO");
    RemetenteEmbarcador inicio = PalavraPlanta(c);
    // PalavraPlanta has filled both names when the first row's REMETENTE equals the plant word;
    // otherwise they come from that row's own columns.
    if (!inicio.planta) {
        inicio.remetente = Campo(c, "REMETENTE");
        inicio.embarcador = Campo(c, "EMBARCADOR");
    }
    const QDate hoje = Hoje();

    ImpressaoMedia m(c, Pemrin);
    // The lambda holds references to the locals above, so they must stay alive until fechamento
    // has made the last call to it.
    m.blocoDados = [&](ImpressaoMedia& m) {
        m.imp(24, 22, Campo(c, "NOTAS"));
        m.imp(24, 52, c.edSerie.Text);
        m.imp(24, 76, FormataPeso(m.totalPeso()));
        m.imp(24, 97, FormataQuantidade(m.totalQuantidade(), 10));
        m.imp(24, 116, Graus(c));
        m.imp(26, 86, Split(c, c.edtRemetente, inicio.remetente));
        m.imp(27, 86, DiversosOu(c, consignatario));
        m.imp(28, 86, Split(c, c.edtEmbarcador, inicio.embarcador));
        m.imp(29, 29, Campo(c, "MEIO_TRANSPORTE"));
        m.imp(29, 86, DestinoOuDiversos(c));
        m.imp(30, 30, HoraLacreSempre(c));
        m.imp(30, 86, Campo(c, "NUMERO_LACRE"));
        m.imp(31, 61, Vias(c));
        m.impData(34, hoje, 76, 86, 126, 2, F16);
    };
    m.imprimeItens();
    m.enchimento(!c.Memo1.Lines().isEmpty());
    // The trimmed length decides how many slices go out: 200 characters exceed 126 but not 252, so
    // two lines are printed. Three slices of 126 reach 378 characters at most.
    m.fatias(int(frame::Trim(c.Memo1.Text()).size()), c.Memo1.Text(), 126, 3, 9, F64);
    m.fechamento();
}

void ImprimeGuiaTransitoPemrinNorte(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    c.Q_RelatorioFrig.First();
    const QString consignatario = Campo(c, "CONSIGNATARIO");
    const QDate hoje = Hoje();

    ImpressaoMedia m(c, PemrinNorte);
    m.blocoDados = [&](ImpressaoMedia& m) {
        m.imp(24, 22, Campo(c, "NOTAS"));
        m.imp(24, 52, c.edSerie.Text);
        m.imp(24, 76, FormataPeso(m.totalPeso()));
        m.imp(24, 96, FormataQuantidade(m.totalQuantidade(), 10));
        m.imp(24, 116, Graus(c));
        m.imp(26, 86, Campo(c, "REMETENTE"));
        m.imp(27, 86, DiversosOu(c, consignatario));
        const QString origem = Campo(c, "ESTABELECIMENTO_ORIGEM");
        // An empty origin prints nothing. Its column depends on the phase set by the shared
        // procedure: 24 while items are printing, 30 in a block printed in another phase.
        if (!origem.isEmpty())
            m.imp(28, m.fase == Fase::Itens ? 24 : 30, origem);
        m.imp(28, 86, Campo(c, "EMBARCADOR"));
        m.imp(29, 28, Campo(c, "MEIO_TRANSPORTE"));
        m.imp(29, 86, DestinoOuDiversos(c));
        m.imp(30, 30, HoraLacreSempre(c));
        m.imp(30, 86, LacreComSif(c));
        m.imp(31, 61, Vias(c));
        m.impData(34, hoje, 78, 88, 128, 2, F16);
    };
    m.imprimeItens();
    m.enchimento(!c.Memo1.Lines().isEmpty());
    // The observation always runs on in " X" to the eighth line; the memo keeps it so.
    c.Memo1.setText(frame::Trim(c.Memo1.Text()) + frame::RepeteTexto(QStringLiteral(" X"), 584));
    // The lines are read back after the padded text is set, so the count tested below includes the
    // padding.
    QStringList linhas = c.Memo1.Lines();
    // With 11 lines, for instance, the last three are dropped and the memo is rewritten with the
    // eight that print. This layout keeps no copy of the earlier text.
    if (linhas.size() > 8) {
        linhas = linhas.mid(0, 8);
        c.Memo1.setText(linhas.join(QStringLiteral("\r\n")));
    }
    m.linhasMemo(linhas, 9, 9, F16, [](const QString& l) { return frame::JustificaLinha(l, 74); });
    m.fechamento();
}

void ImprimeGuiaTransitoLendrio(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    dotmatrix::TRDprint& r = c.RDprint2;
    r.setTamanhoQteLinhas(68);
    r.setPrimeiraOpcaoPagina(1);
    r.setSegundaOpcaoPagina(3);
    c.Q_RelatorioFrig.First();
    const Inicio inicio = LeInicio(c, {.emissaoFaturada = true});
    // Saved before the observation is joined in. The normal end and the catch block both write
    // this text back trimmed, so the joined text does not stay in the host's memo.
    const QString memoGuardado = c.Memo1.Text();
    try {
        // Unlike the other guides, the memo is joined untrimmed.
        const QString observacao = Campo(c, "OBSERVACAO_CERTIFICADO");
        if (!frame::Trim(observacao).isEmpty())
            c.Memo1.setText(frame::Trim(c.Memo1.Text() + QLatin1Char(' ') + observacao));
        const TextosCliente textos = TextosCliente::carrega();

        ImpressaoMedia m(c, Lendrio);
        m.blocoDados = [&](ImpressaoMedia& m) {
            m.imp(39, 19, Campo(c, "NOTAS"));
            m.imp(39, 56, c.edSerie.Text);
            m.imp(39, 73, FormataPeso(m.totalPeso()));
            m.imp(39, 95, FormataQuantidade(m.totalQuantidade(), 10));
            m.imp(42, 23, Campo(c, "PONTO_EMBARQUE"), F128);
            m.imp(42, 84, inicio.remetente, F128);
            m.imp(44, 23, textos.TextoFirma, F128);
            m.imp(44, 88, DiversosOu(c, inicio.consignatario), F128);
            m.imp(46, 33, textos.TextoRegistroPlanta, F128);
            m.imp(46, 88, inicio.embarcador, F128);
            m.imp(48, 26, Campo(c, "MEIO_TRANSPORTE"), F128);
            m.imp(48, 84, DestinoOuDiversos(c), F128);
            m.impSeHouver(50, 23, HoraLacre(c), F128);
            const QString lacre = Campo(c, "NUMERO_LACRE");
            // The test keeps the S.I.F label from printing by itself when there is no seal number;
            // LacreComSif makes no such test.
            if (!lacre.isEmpty())
                m.imp(50, 84, lacre + QStringLiteral(" / S.I.F ") + Campo(c, "SIF"), F128);
            m.imp(51, 71, Vias(c));
            m.imp(54, 66, Primeiros(Campo(c, "CIDADE"), 20));
            m.impData(54, inicio.emissao, 97, 107, 127, 4);
        };
        m.imprimeItens();
        const QStringList linhas = c.Memo1.Lines();
        m.enchimento(!linhas.isEmpty());
        m.linhasMemo(linhas, 4, 8, F64, [](const QString& l) { return frame::JustificaLinha(l, 74); });
        m.fechamento();
    } catch (...) {
        // The memo is restored before the exception goes on to the caller; the two flags below are
        // not touched on this path.
        c.Memo1.setText(frame::Trim(memoGuardado));
        throw;
    }
    // The only layout that clears the flags, once its run ended normally.
    c.DiversosVerificado = false;
    c.Diversos = false;
    c.Memo1.setText(frame::Trim(memoGuardado));
}

void ImprimeCertificadoSanitarioHarnup(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    dotmatrix::TRDprint& r = c.RDprint1;
    r.setTamanhoQteLinhas(44);
    r.setTamanhoQteColunas(94);
    r.setSegundaOpcaoPagina(1);
    c.Q_RelatorioFrig.First();
    // A null colunaEmbarcador makes LeInicio leave embarcador unset, and the block below does not
    // use it. DoPedido joins the memo and the order's text into inicio.observacao without changing
    // the memo, so nothing has to be restored at the end.
    const Inicio inicio = LeInicio(c, {.colunaEmbarcador = nullptr,
                                       .emissaoFaturada = true,
                                       .observacao = RegraInicio::Observacao::DoPedido});
    const TextosCliente textos = TextosCliente::carrega();
    constexpr int P = FontePadrao;

    ImpressaoMedia m(c, Harnup);
    m.blocoDados = [&](ImpressaoMedia& m) {
        m.imp(24, 12, Campo(c, "NOTAS"), P);
        m.imp(24, 45, c.edSerie.Text, P);
        m.imp(24, 75, Graus(c), P);
        m.imp(26, 18, inicio.remetente, P);
        m.imp(26, 56, DiversosOu(c, inicio.consignatario), P);
        m.imp(27, 17, textos.TextoFirma + QStringLiteral(" - SIF ") + Campo(c, "SIF"), P);
        m.imp(28, 23, textos.TextoFirma, P);
        m.imp(28, 56, c.Q_Empresa.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString(), P);
        m.imp(29, 18, Campo(c, "PLACA_VEICULO"), P);
        m.imp(29, 53, DestinoOuDiversos(c), P);
        m.impSeHouver(30, 24, HoraLacre(c), P);
        m.imp(31, 13, Campo(c, "NUMERO_LACRE"), P);
        if (c.edVias.Value() > 0)
            m.imp(32, 55, c.edVias.text(), P);
        m.imp(34, 47, Primeiros(Campo(c, "PONTO_EMBARQUE"), 21), F64);
        m.impData(34, inicio.emissao, 66, 71, 89, 2, P);
    };
    m.imprimeItens();
    m.enchimento(!inicio.observacao.isEmpty());
    // With width 86 a text of 172 characters takes two lines and one of 173 takes three; what lies
    // past 258 characters is not printed.
    m.fatias(int(inicio.observacao.size()), inicio.observacao, 86, 3, 4, P);
    m.fechamento();
}

} // namespace tarok::printing
