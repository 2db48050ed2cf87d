/*
 * Builds the editor of a single price release as three stacked panels: the keys with their search
 * buttons and names, the expected quantity, and the prices with commission. The constructor
 * creates, names and places the controls but gives them no data. Calling ligaAoRegistro afterwards
 * points each data control at a field of the given query, and from then on they show that record.
 * The object names are part of the contract, because the release rules look up controls by name to
 * put the focus on a missing value.
 */
#include "pricerelease/C_LiberacaoPrecoDetalhe.h"
#include "frame/DataDigitada.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include <QGridLayout>
#include <QHBoxLayout>

namespace tarok::pricerelease {

namespace {

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// its member in one expression. The name is read as Latin-1, which suits the plain ASCII names
// used here.
template <typename T>
T* nomeado(T* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// The caption beside an edit, tied to it: a refusal of what is typed names the field by it.
QLabel* legenda(const QString& texto, QWidget* edit, QWidget* pai)
{
    auto* label = new QLabel(texto, pai);
    label->setBuddy(edit);
    return label;
}

// The button takes no focus: a click leaves the cursor in the edit beside it, and Tab passes over
// it. The hint is decoded as UTF-8 because some of the hints carry accents.
QToolButton* pesquisa(QWidget* pai, const char* nome, const char* dica)
{
    auto* b = nomeado(new QToolButton(pai), nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QString::fromUtf8(dica));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TCF_LiberacaoPrecoDetalhe::TCF_LiberacaoPrecoDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner)
{
    resize(640, 520);
    Panel1 = nomeado(new QFrame(this), "Panel1");
    auto* g = new QGridLayout(Panel1);
    int linha = 0;
    // Lays one key row in four columns: caption, code edit, search button, name text. The controls
    // go back to the members through the reference parameters, so each member is set once its row
    // has been laid. The edit has to exist before the caption, which takes it as its buddy. The
    // row counter is captured by reference and moves on at the end, which lets the single rows
    // between the calls share it.
    const auto chave = [&](const char* rotulo, ui::DBEdit*& edit, const char* nomeEdit, QToolButton*& botao, const char* nomeBotao,
                           const char* dica, ui::DBText*& texto, const char* nomeTexto) {
        edit = nomeado(new ui::DBEdit(Panel1), nomeEdit);
        botao = pesquisa(Panel1, nomeBotao, dica);
        texto = nomeado(new ui::DBText(Panel1), nomeTexto);
        g->addWidget(legenda(QString::fromUtf8(rotulo), edit, Panel1), linha, 0);
        g->addWidget(edit, linha, 1);
        g->addWidget(botao, linha, 2);
        g->addWidget(texto, linha, 3);
        ++linha;
    };
    chave("Representante", DBEdit3, "DBEdit3", SpeedButton2, "SpeedButton2", "Pesquisa Representantes", DBText3, "DBText3");
    chave("Cliente", DBEdit1, "DBEdit1", SpeedButton8, "SpeedButton8", "Pesquisa Clientes", DBText1, "DBText1");
    ckhLiberarRede = nomeado(new ui::DBCheckBox(QStringLiteral("Liberar Rede"), Panel1), "ckhLiberarRede");
    g->addWidget(ckhLiberarRede, linha++, 1);
    chave("Tabela de Preço", DBEdit5, "DBEdit5", SpeedButton3, "SpeedButton3", "Pesquisa Tabela de Preços", DBText5, "DBText5");
    chave("Condição", DBEdit6, "DBEdit6", SpeedButton4, "SpeedButton4", "Pesquisa Condições de Pagamento", DBText6, "DBText6");
    chave("Produto", DBEdit2, "DBEdit2", SpeedButton1, "SpeedButton1", "Pesquisa Produtos", DBText2, "DBText2");
    AdrockDBDateTimeEdit1 = nomeado(new ui::DBEdit(Panel1), "AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setPlaceholderText(frame::FormatoDataDigitada()); // as a date mask shows it
    g->addWidget(legenda(QStringLiteral("Data"), AdrockDBDateTimeEdit1, Panel1), linha, 0);
    g->addWidget(AdrockDBDateTimeEdit1, linha++, 1);
    AcordoComercial = nomeado(new QGroupBox(QStringLiteral("Acordo Comercial"), Panel1), "AcordoComercial");
    auto* a = new QHBoxLayout(AcordoComercial);
    dblblDescontoFixo = nomeado(new QLabel(AcordoComercial), "dblblDescontoFixo");
    lblVlrValorTabela = nomeado(new QLabel(QStringLiteral("000,00"), AcordoComercial), "lblVlrValorTabela");
    chkDescontoAcrescido = nomeado(new QCheckBox(QStringLiteral("Desconto Acrescido"), AcordoComercial), "chkDescontoAcrescido");
    // Disabled from the start, so the user can read the box but not tick it.
    chkDescontoAcrescido->setEnabled(false);
    a->addWidget(new QLabel(QStringLiteral("Desconto Fixo"), AcordoComercial));
    a->addWidget(dblblDescontoFixo);
    a->addWidget(new QLabel(QStringLiteral("%"), AcordoComercial));
    a->addWidget(new QLabel(QStringLiteral("Valor Tabela"), AcordoComercial));
    a->addWidget(lblVlrValorTabela);
    a->addWidget(chkDescontoAcrescido);
    AcordoComercial->setMinimumHeight(48);
    // The group starts hidden but already holds its grid row across all four columns, so showing
    // it later needs no change to the layout.
    AcordoComercial->hide();
    g->addWidget(AcordoComercial, linha++, 0, 1, 4);
    clientLayout()->addWidget(Panel1);

    Panel2 = nomeado(new QFrame(this), "Panel2");
    auto* p2 = new QHBoxLayout(Panel2);
    DBEdit9 = nomeado(new ui::DBEdit(Panel2), "DBEdit9");
    p2->addWidget(legenda(QStringLiteral("Quantidade Prevista"), DBEdit9, Panel2));
    p2->addWidget(DBEdit9);
    clientLayout()->addWidget(Panel2);

    Panel3 = nomeado(new QFrame(this), "Panel3");
    auto* p3 = new QGridLayout(Panel3);
    DBText4 = nomeado(new ui::DBText(Panel3), "DBText4");
    DBEdit4 = nomeado(new ui::DBEdit(Panel3), "DBEdit4");
    // This caption is kept in a member, unlike the others made by legenda, so code outside the
    // constructor can reach it.
    LabelPrecoLiberado = legenda(QStringLiteral("Preço Liberado"), DBEdit4, Panel3);
    DBChk_VendaLiberada = nomeado(new ui::DBCheckBox(QStringLiteral("Forçar Venda Liberada"), Panel3), "DBChk_VendaLiberada");
    DBChk_VendaLiberada->setToolTip(
        QStringLiteral("A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    DBText8 = nomeado(new ui::DBText(Panel3), "DBText8");
    DBEdit8 = nomeado(new ui::DBEdit(Panel3), "DBEdit8");
    cxDBCheckBox1 = nomeado(new ui::DBCheckBox(QStringLiteral("Altera Preço Custo"), Panel3), "cxDBCheckBox1");
    DBEdit7 = nomeado(new ui::DBEdit(Panel3), "DBEdit7");
    AdrockDBCheckBox1 = nomeado(new ui::DBCheckBox(QStringLiteral("Altera Comissão"), Panel3), "AdrockDBCheckBox1");
    DBText7 = nomeado(new ui::DBText(Panel3), "DBText7");
    p3->addWidget(new QLabel(QStringLiteral("Preço Anterior"), Panel3), 0, 0);
    p3->addWidget(DBText4, 0, 1);
    p3->addWidget(LabelPrecoLiberado, 1, 0);
    p3->addWidget(DBEdit4, 1, 1);
    p3->addWidget(DBChk_VendaLiberada, 1, 2);
    p3->addWidget(new QLabel(QStringLiteral("Preço Custo Anterior"), Panel3), 2, 0);
    p3->addWidget(DBText8, 2, 1);
    p3->addWidget(legenda(QStringLiteral("Preço Custo Liberado"), DBEdit8, Panel3), 3, 0);
    p3->addWidget(DBEdit8, 3, 1);
    p3->addWidget(cxDBCheckBox1, 3, 2);
    p3->addWidget(legenda(QStringLiteral("Comissão"), DBEdit7, Panel3), 4, 0);
    p3->addWidget(DBEdit7, 4, 1);
    p3->addWidget(AdrockDBCheckBox1, 4, 2);
    p3->addWidget(new QLabel(QStringLiteral("Usuário Liberação"), Panel3), 5, 0);
    p3->addWidget(DBText7, 5, 1);
    clientLayout()->addWidget(Panel3);

    // Tab order as the rows run, the representative first.
    QWidget* ordem[] = {DBEdit3, DBEdit1, ckhLiberarRede, DBEdit5, DBEdit6, DBEdit2, AdrockDBDateTimeEdit1, DBEdit9, DBEdit4,
        DBChk_VendaLiberada, DBEdit8, cxDBCheckBox1, DBEdit7, AdrockDBCheckBox1};
    // Each call links one control to the one before it, hence the start at 1: the 14 controls need
    // 13 links. They all sit in this window by now, which setTabOrder requires. A new input has to
    // be added to the array as well, or it falls outside this order.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // The designed active control: the base's create handler takes it as the first field.
    setActiveControl(DBEdit3);
}

// The pairs below are the one place where controls and field names meet. Several names contain
// accents and blanks, such as "Preço Liberado", so they are decoded as UTF-8 and must match the
// query's column names.
void TCF_LiberacaoPrecoDetalhe::ligaAoRegistro(db::Query* registro)
{
    const std::pair<ui::DBEdit*, const char*> edits[] = {{DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE"},
        {DBEdit1, "CODIGO_ENTIDADE_CLIENTE"}, {DBEdit5, "Número Tabela"}, {DBEdit6, "CODIGO_CONDICAO_PAGAMENTO"},
        {DBEdit2, "CODIGO_PRODUTO"}, {AdrockDBDateTimeEdit1, "Data"}, {DBEdit9, "PESO_MINIMO_LIBERACAO"},
        {DBEdit4, "Preço Liberado"}, {DBEdit8, "PRECO_CUSTO_LIBERADO"}, {DBEdit7, "COMISSAO"}};
    for (auto [edit, campo] : edits) {
        edit->setDataSet(registro);
        edit->setDataField(QString::fromUtf8(campo));
    }
    // The read-only side of the record: the names belonging to the codes above, then the previous
    // prices and the releasing user. AplicaRegrasLiberacao writes those last three itself, so they
    // can change while the record is being checked.
    const std::pair<ui::DBText*, const char*> textos[] = {{DBText3, "Representante"}, {DBText1, "Cliente"},
        {DBText5, "Tabela Preço"}, {DBText6, "Condição Pagamento"}, {DBText2, "Produto"}, {DBText4, "Preço Anterior"},
        {DBText8, "PRECO_CUSTO_ANTERIOR"}, {DBText7, "Usuário Liberação"}};
    for (auto [texto, campo] : textos) {
        texto->setDataSet(registro);
        texto->setDataField(QString::fromUtf8(campo));
    }
    // The flags next to the prices and the client, each bound to a field of its own, apart from
    // the value it stands beside.
    const std::pair<ui::DBCheckBox*, const char*> caixas[] = {{ckhLiberarRede, "REDE"}, {DBChk_VendaLiberada, "VENDA_LIBERADA"},
        {cxDBCheckBox1, "ALTERA_PRECO_CUSTO"}, {AdrockDBCheckBox1, "ALTERA_COMISSAO"}};
    for (auto [caixa, campo] : caixas) {
        caixa->setDataSet(registro);
        caixa->setDataField(QString::fromUtf8(campo));
    }
}

} // namespace tarok::pricerelease
