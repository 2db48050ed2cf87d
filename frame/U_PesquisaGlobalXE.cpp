#include "frame/U_PesquisaGlobalXE.h"

namespace tarok::frame {

static FormaPesquisa formaXE()
{
    FormaPesquisa f;
    f.nome = QStringLiteral("F_PesquisaGlobalXE");
    f.botaoPesquisa = QStringLiteral("B_Localiza");
    f.legendaPesquisa = QStringLiteral("&Localizar");
    f.barraFerramentas = QStringLiteral("ToolBar2");
    f.operadores = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    f.radios = {"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"};
    f.legendaPesquisar1 = QStringLiteral("&Localizar");
    f.legendaLocalizar1 = QStringLiteral("Localizar");
    return f;
}

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner) : JanelaPesquisa(owner, formaXE()) {}

QVariant TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

} // namespace tarok::frame
