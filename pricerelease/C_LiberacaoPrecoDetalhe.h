#pragma once
#include "frame/C_DetailGrid5.h"
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace tarok::ui {
class DBEdit;
class DBText;
class DBCheckBox;
}
namespace tarok::db { class Query; }

namespace tarok::pricerelease {

// The components of the release detail editor, by panel; TF_LiberacaoPrecoDetalhe binds
// them to the list's record and gives them their handlers.
class TCF_LiberacaoPrecoDetalhe : public frame::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_LiberacaoPrecoDetalhe(QWidget* owner);

    QFrame* Panel1;
    ui::DBEdit* DBEdit3; QToolButton* SpeedButton2; ui::DBText* DBText3;
    ui::DBEdit* DBEdit1; QToolButton* SpeedButton8; ui::DBText* DBText1;
    ui::DBCheckBox* ckhLiberarRede;
    ui::DBEdit* DBEdit5; QToolButton* SpeedButton3; ui::DBText* DBText5;
    ui::DBEdit* DBEdit6; QToolButton* SpeedButton4; ui::DBText* DBText6;
    ui::DBEdit* DBEdit2; QToolButton* SpeedButton1; ui::DBText* DBText2;
    ui::DBEdit* AdrockDBDateTimeEdit1;
    QGroupBox* AcordoComercial;
    QLabel* dblblDescontoFixo;
    QLabel* lblVlrValorTabela;
    QCheckBox* chkDescontoAcrescido;
    QFrame* Panel2;
    ui::DBEdit* DBEdit9;
    QFrame* Panel3;
    ui::DBText* DBText4;
    ui::DBEdit* DBEdit4;
    QLabel* LabelPrecoLiberado;
    ui::DBCheckBox* DBChk_VendaLiberada;
    ui::DBText* DBText8;
    ui::DBEdit* DBEdit8;
    ui::DBCheckBox* cxDBCheckBox1;
    ui::DBEdit* DBEdit7;
    ui::DBCheckBox* AdrockDBCheckBox1;
    ui::DBText* DBText7;

    // Binds every data control to the list's record.
    void ligaAoRegistro(db::Query* registro);
};

} // namespace tarok::pricerelease
