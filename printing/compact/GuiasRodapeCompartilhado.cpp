// The Welnor, Sorvane and Velmar transit guides: the compact skeleton with body-line
// observations and a footer chosen by the company's print parameters.
#include "printing/MecanicaImpressao.h"
#include "frame/U_TAROK.h"
#include "frame/Rotinas.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"

namespace tarok::printing {

namespace {

constexpr quint16 F16 = 16;

// Says whether the first consignee is the row's text, the edit exactly as typed, or the edit
// trimmed. The last two fall back to the row when the edit is blank.
enum class PrimeiroConsignatario { Linha, EditNaoBranco, EditAparado };

// Holds what differs between the guides that imprimeGuia prints. rodapeProprio is the guide's own
// footer, which rodapeEscolhido replaces with the plain one when the company's parameters ask for
// it.
struct DescricaoGuia {
    GeometriaItens g;
    PrimeiroConsignatario consignatario;
    int colunaSeparador;
    void (*rodapeProprio)(Contexto&);
};

// The plain footer when the company prints its data (1) without the freight sum (0).
void rodapeEscolhido(Contexto& c, void (*proprio)(Contexto&))
{
    const HostQuery& q = c.Q_Verifica_Imprime_Dados;
    if (q.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).AsFloat() == 1
        && q.FieldByName(QStringLiteral("SOMA_FRETE_NOTA")).AsFloat() == 0)
        ImprimeRodapeGuiaSemDados(c);
    else
        proprio(c);
}

QString primeiroConsignatario(const Contexto& c, PrimeiroConsignatario regra)
{
    const QString linha = Coluna(c, QStringLiteral("CONSIGNATARIO"));
    const QString& edit = c.edit_consignatario.Text;
    switch (regra) {
    case PrimeiroConsignatario::Linha: return linha;
    // Blankness is judged on the trimmed text, but the edit is returned untouched: "  Abc " keeps
    // its blanks here and becomes "Abc" under EditAparado.
    case PrimeiroConsignatario::EditNaoBranco: return frame::Trim(edit).isEmpty() ? linha : edit;
    case PrimeiroConsignatario::EditAparado: return frame::Trim(edit).isEmpty() ? linha : frame::Trim(edit);
    }
    return linha;
}

// The consignee and destination are read while the query stands on its first row, before the items
// are printed. The footer is chosen anew each time the callback runs, and the call at the end
// closes the last page.
void imprimeGuia(Contexto& c, const DescricaoGuia& d)
{
    HostQuery& q = c.Q_RelatorioFrig;
    q.First();
    const QString consignatario = primeiroConsignatario(c, d.consignatario);
    const QString destino = Coluna(c, QStringLiteral("DESTINO"));
    if (!q.IsEmpty())
        AtualizaDocumentoLote(c);

    ImpressaoItens itens(c, c.RDprint1, d.g);
    itens.rodape = [&] { rodapeEscolhido(c, d.rodapeProprio); };
    itens.imprimeItens(consignatario, destino);
    const QStringList linhas = c.Memo1.Lines();
    itens.separador(!linhas.isEmpty(), QLatin1Char('*'), 73, d.colunaSeparador, F16);
    itens.observacaoLinhasCorpo(linhas, 6, F16);
    itens.rodape();
}

const DescricaoGuia Welnor{{11, 12, 10, 68, 92, 9, 108}, PrimeiroConsignatario::Linha, 8, ImprimeRodapeGuiaWelnor};
const DescricaoGuia Sorvane{{13, 9, 10, 71, 92, 9, 108}, PrimeiroConsignatario::EditNaoBranco, 8,
                            ImprimeRodapeGuiaSorvane};

} // namespace

void ImprimeGuiaTransitoWelnor(VariavelContexto variavel)
{
    imprimeGuia(*variavel, Welnor);
}

void ImprimeGuiaTransitoSorvane(VariavelContexto variavel)
{
    imprimeGuia(*variavel, Sorvane);
}

// No page break: rows run on from line 15 and late ones share lines with the footer.
// The memo is lent the first row's observation and left joined on one line.
void ImprimeGuiaTransitoVelmar(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    HostQuery& q = c.Q_RelatorioFrig;
    q.First();
    const QString consignatario = primeiroConsignatario(c, PrimeiroConsignatario::EditAparado);
    const QString destino = Coluna(c, QStringLiteral("DESTINO"));

    // Taken before the memo is changed below, so that the text can be put back after printing.
    const QString memoGuardado = frame::JuntaLinhas(c.Memo1.Text());
    const QString observacao = Coluna(c, QStringLiteral("OBSERVACAO_CERTIFICADO"));
    // A blank observation leaves the memo alone. Otherwise "A" and "B" become "A B", and the outer
    // Trim drops the joining blank when the memo was empty.
    if (!frame::Trim(observacao).isEmpty())
        c.Memo1.setText(frame::Trim(frame::Trim(c.Memo1.Text()) + QLatin1Char(' ') + observacao));
    if (!q.IsEmpty())
        AtualizaDocumentoLote(c);

    // No footer callback is set, because the footer is printed once, after the observation.
    ImpressaoItens itens(c, c.RDprint1, {15, 0, 7, 80, 101, 9, 117});
    itens.imprimeItens(consignatario, destino);
    const QStringList linhas = c.Memo1.Lines();
    // Three items without a memo get the row of asterisks, nine without a memo do not, and twelve
    // with a memo do. With no items there is none, whatever the memo holds.
    if (itens.itensImpressos > 0 && (!linhas.isEmpty() || itens.itensImpressos < 9)) {
        itens.imprime(6, frame::RepeteCaractere(QLatin1Char('*'), 73), F16);
        // Moves below the asterisks by hand, so the observation does not overprint them.
        ++itens.linhaAtual;
    }
    itens.observacaoLinhasCorpo(linhas, 6, F16);
    ImprimeRodapeGuiaVelmar(c);
    // Must stay after the last use of the memo in this print.
    c.Memo1.setText(frame::JuntaLinhas(memoGuardado));
}

} // namespace tarok::printing
