#pragma once
#include "frame/C_Form5.h"
#include "frame/RelatorioInconsistencia.h"
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <memory>

namespace tarok::db { class Query; }

namespace tarok::frame {

// The list of accounting inconsistencies the database recorded for a failed online
// accounting, with its printed report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QToolButton* B_Imprime;
    std::unique_ptr<db::Query> Q_Inconsistencia;
    QTableView* cxGrid1;
    QLabel* cxGrid1Footer; // the footer's row count
    RelatorioInconsistencia Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(QObject* Sender);

    // The rows of Q_Inconsistencia, as the grid and the report read them.
    QList<Inconsistencia> rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshGrid();
    QStandardItemModel* m_model;
};

// The list window last created by the error window.
extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace tarok::frame
