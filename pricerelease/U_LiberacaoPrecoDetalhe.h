#pragma once
#include "platform/db/Query.h"
#include "pricerelease/C_LiberacaoPrecoDetalhe.h"
#include <QDateTime>
#include <QPointer>
#include <vector>

namespace tarok::pricerelease {

// What an order screen hands over for a release it asks for.
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0, CODIGO_EMPRESA = 0, CODIGO_REPRESENTANTE = 0, SEQUENCIAL_TABELA_PRECO = 0;
    QString NUMERO_TABELA;
    double CODIGO_PRODUTO = 0, PRECO_ANTERIOR = 0, PRECO_LIBERADO = 0;
    QDateTime DATA;
    double COMISSAO = 0, ALTERA_COMISSAO = 0, PRECO_CUSTO_ANTERIOR = 0, PRECO_CUSTO_LIBERADO = 0, ALTERA_PRECO_CUSTO = 0,
           VENDA_LIBERADA = 0, LIBERADO_PRECO_FORA_ALCADA = 0, PESO_MINIMO_LIBERACAO = 0, SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    QString CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

// The detail editor of one price release ("Detalhes da Liberação de Preço"), bound to the
// list window's MainTable: leaving a key field checks the code and fills the names, F3 or
// a search button opens the search window, representative and client suggest table and
// condition and show the commercial agreement, leaving the date or the expected quantity
// of a new release looks the previous price up, leaving the released price warns outside
// the user's ranges. Saving posts through the release rules.
class TF_LiberacaoPrecoDetalhe : public TCF_LiberacaoPrecoDetalhe {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoDetalhe(QWidget* owner);
    ~TF_LiberacaoPrecoDetalhe() override;

    db::Query Q_Entidade{QStringLiteral("Data_Base")};
    db::Query qryAcordoComercial{QStringLiteral("data_base")};
    bool Ativo = false;
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::TCloseAction& Action) override;
    void DBEdit3Exit(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit5Exit(QObject* Sender);
    void DBEdit6Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void AdrockDBDateTimeEdit1Exit(QObject* Sender);
    void DBEdit9Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void AdrockDBCheckBox1Click(QObject* Sender);
    void cxDBCheckBox1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton8Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);

    void AtualizaTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void MostraAcordoComercial(const QVariant& representante, const QVariant& cliente, const QVariant& empresa);
    void MostraValorTabela(const QVariant& acrescido, const QVariant& descontoFixo, const QVariant& anterior);
    void HabilitaCondicao(bool habilitado);
    void MostraQuantidadePrevista(bool varia);
    // Fills the release from the first element that an order screen left.
    void PreencheDaTelaPedido();

private:
    db::Query& registro();
    db::Field& campo(const char* nome);
    bool inserindoOuEditando();
    void relePrecoAnterior();
    void mostraValorTabelaDoAcordo();
    void entidade(const char* campoCodigo, const char* tabela, const char* campoChave, const char* naoCadastrado,
        ui::DBEdit* edit, const char* nomeInativo, bool zeroConsulta);
    void editavel(QWidget* w, bool sim);
    // A check box that opens its edit: checked, the edit takes the focus; unchecked while
    // the release is written, the edit's field goes back to 0.
    void marcaLiberaEdit(ui::DBCheckBox& marca, ui::DBEdit& edit, const char* nomeCampo);
    // A search whose rows hang on a key of the record the clerk has not given yet says so
    // and sends him to the edit that gives it, rather than sending a text with a hole in it.
    void exigeAntesDaPesquisa(const char* nomeCampo, ui::DBEdit* edit, const char* aviso);
    void pesquisa(ui::DBEdit* edit, const QString& sql, int resultado, int coluna, int operador, const char* campo,
        void (TF_LiberacaoPrecoDetalhe::*saida)(QObject*));
};

extern QPointer<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

} // namespace tarok::pricerelease
