/*
 * Builds the settings of a search window whose object name is a parameter, so a subclass can keep
 * the rules and change the name. The public constructor delegates to the protected one, which
 * gives the finished record to JanelaPesquisa; Open passes its arguments to abre unchanged.
 */
#include "frame/U_PesquisaGlobal5.h"

namespace tarok::frame {

static FormaPesquisa forma5(const QString& nome)
{
    // Switches not assigned here keep the values FormaPesquisa itself starts with.
    FormaPesquisa f;
    f.nome = nome;
    f.botaoPesquisa = QStringLiteral("B_Localiza");
    f.legendaPesquisa = QStringLiteral("&Localizar");
    f.barraFerramentas = QStringLiteral("ToolBar2");
    f.operadores = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    f.radios = {"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"};
    f.legendaPesquisar1 = QStringLiteral("&Localizar");
    f.legendaLocalizar1 = QStringLiteral("Localizar");
    return f;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TF_PesquisaGlobal5(owner, QStringLiteral("F_PesquisaGlobal5"))
{
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, const QString& nome) : JanelaPesquisa(owner, forma5(nome)) {}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

} // namespace tarok::frame
