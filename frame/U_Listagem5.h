#pragma once
#include "frame/U_Relatorio_Default5.h"
#include <memory>

namespace tarok::ui {
class DataGrid;
class GridTableView;
class GridBandedTableView;
}

namespace tarok::frame {

// A columnar listing built from a grid on the screen: one header label and one data field
// per grid column, landscape when the columns do not fit, columns that still do not fit
// left out.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    explicit TF_Listagem5(QObject* owner = nullptr);
    ~TF_Listagem5() override;

    report::Band& ColumnHeaderBand1() { return report().bandNamed(QStringLiteral("ColumnHeaderBand1")); }
    report::Band& DetailBand1() { return report().bandNamed(QStringLiteral("DetailBand1")); }

    void CriaRelatorio(ui::DataGrid& Grid);
    void CriaRelatorio(ui::GridTableView& cxGridTV);
    void CriaRelatorio(ui::GridBandedTableView& cxGridBDTV);

    // Distance the footer's right-hand elements move when the page turns to landscape.
    static constexpr double DeslocamentoPaisagem = 328;

private:
    enum class Origem { Grade, Visao };
    void cria(ui::DataGrid& grid, Origem origem, bool soVisiveis);
    void AdicionaColuna(const QString& campo, const QString& titulo, int largura, bool direita);

    class FonteDados;
    std::unique_ptr<FonteDados> m_fonte;
    int m_colunas = 0;
    double m_bordaColunas = 0; // right edge of the last column kept on the listing
};

} // namespace tarok::frame
