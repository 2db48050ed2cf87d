/*
 * Describes one search window as data: forma2 fills a settings record, the constructor hands it to
 * JanelaPesquisa, and Open forwards to the base class's abre. A change of captions, operators or
 * switches belongs in the record; the searching itself is the base class's work.
 */
#include "frame/U_PesquisaGlobal2.h"

namespace tarok::frame {

static FormaPesquisa forma2()
{
    FormaPesquisa f;
    f.nome = QStringLiteral("F_PesquisaGlobal2");
    f.botaoPesquisa = QStringLiteral("B_Pesquisa");
    f.legendaPesquisa = QStringLiteral("&Pesquisar");
    f.botaoNoPainel = true;
    f.barraFerramentas = QStringLiteral("ToolBar1");
    f.operadores = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    f.radios = {"RadioMinuscula", "RadioMaiuscula", "RadioIdentico"};
    f.legendaPesquisar1 = QStringLiteral("&Pesquisar");
    f.legendaLocalizar1 = QStringLiteral("&Localizar");
    f.escondeRowId = false;
    f.acertoUnico = false;
    f.linhaOrdem = false;
    f.lembraEstilo = false;
    f.habilitaPorTexto = false; // its change handler is bound to nothing
    f.enterNaGrade = true;
    return f;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : JanelaPesquisa(owner, forma2()) {}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // The empty last argument stands where TF_PesquisaGlobal5 passes its OrderField.
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

} // namespace tarok::frame
