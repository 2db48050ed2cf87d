/*
 * Maintains the list of standard products, the rows of liberacao_preco_produto, in a read-only
 * grid with one button to add and one to delete. Showing the window loads the list. Adding takes a
 * product code from the search window, and deleting takes the product of the grid's current row.
 * Both write through a short-lived query of their own, then call releQuery so the shared
 * Q_ProdutosPadrao, and with it the grid, follows the table.
 */
#include "pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include "frame/Library.h"
#include "frame/U_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>

namespace tarok::pricerelease {

TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao = nullptr;

// NOT EXISTS leaves out products already on the list, so the search does not offer a duplicate.
// B_AdicionaClick looks the product up again by its code.
QString SqlProdutosForaDoPadrao()
{
    return QStringList{
        "SELECT p.codigo_produto \"Código\",",
        "       p.descricao \"Descrição\"",
        "  FROM tarok_ven.produto p",
        " WHERE NOT EXISTS (SELECT 1",
        "                     FROM tarok_ven.liberacao_preco_produto l",
        "                    WHERE l.sequencial_produto = p.sequencial_produto)",
    }.join(u'\n');
}

namespace {

QToolButton* flatButton(const QString& name, QStyle::StandardPixmap glyph, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(28, 28);
    b->setIcon(parent->style()->standardIcon(glyph));
    // Without focus on click, the keyboard stays where it was, for instance in the grid.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoProdutoPadrao"));
    setCaption(QStringLiteral("Produtos Padrão"));
    resize(675, 406);

    // The join keeps only products on the list. "ordem" makes a number of at most 50 characters of
    // so_numero's result, so 9 sorts before 10, where text order would put 10 first.
    Q_ProdutosPadrao.setSQL({
        "SELECT p.sequencial_produto,",
        "       p.codigo_produto,",
        "       p.descricao,",
        "       to_number(substr(tarok.so_numero(p.codigo_produto), 1, 50)) ordem",
        "  FROM tarok_ven.produto p,",
        "       tarok_ven.liberacao_preco_produto l",
        " WHERE p.sequencial_produto = l.sequencial_produto",
        "order by ordem",
    });

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSet(&Q_ProdutosPadrao);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // A 28-pixel button plus the 3-pixel margin on either side makes 34.
    Panel2->setFixedWidth(34);
    auto* buttons = new QVBoxLayout(Panel2);
    buttons->setContentsMargins(3, 3, 3, 3);
    B_Adiciona = flatButton(QStringLiteral("B_Adiciona"), QStyle::SP_FileDialogNewFolder, Panel2);
    B_Exclui = flatButton(QStringLiteral("B_Exclui"), QStyle::SP_TrashIcon, Panel2);
    buttons->addWidget(B_Adiciona);
    buttons->addWidget(B_Exclui);
    buttons->addStretch();
    row->addWidget(DBGrid1, 1);
    row->addWidget(Panel2);
    clientLayout()->addLayout(row);

    connect(B_Adiciona, &QToolButton::clicked, this, [this] { ui::Application::guard([this] { B_AdicionaClick(B_Adiciona); }); });
    connect(B_Exclui, &QToolButton::clicked, this, [this] { ui::Application::guard([this] { B_ExcluiClick(B_Exclui); }); });
}

TF_LiberacaoPrecoProdutoPadrao::~TF_LiberacaoPrecoProdutoPadrao() = default;

void TF_LiberacaoPrecoProdutoPadrao::releQuery()
{
    // An open query still holds the rows it read earlier; closing it first makes Open run the
    // select again.
    Q_ProdutosPadrao.Close();
    Q_ProdutosPadrao.Open();
    // Only the code and the description are shown.
    const QStringList names = Q_ProdutosPadrao.fieldNames();
    // Columns are matched by field name, not position, so the select can be reordered. A field
    // added there stays hidden until it gets a branch here. The hidden sequencial_produto must
    // stay in the select, because B_ExcluiClick reads it.
    for (int c = 0; c < names.size(); ++c) {
        if (names[c] == QLatin1String("CODIGO_PRODUTO")) {
            DBGrid1->setColumnCaption(c, QStringLiteral("Produto"));
            DBGrid1->setColumnWidth(c, 79);
        } else if (names[c] == QLatin1String("DESCRICAO")) {
            DBGrid1->setColumnCaption(c, QStringLiteral("Descrição"));
            DBGrid1->setColumnWidth(c, 386);
        } else {
            DBGrid1->setColumnVisible(c, false);
        }
    }
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    releQuery();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(QObject*)
{
    const QVariant codigo = frame::F_PesquisaGlobal5->Open(SqlProdutosForaDoPadrao(), 1, 2, 1, frame::pgWordSearch, QString());
    // Null means no product was chosen, so nothing is written or reloaded.
    if (codigo.isNull())
        return;
    {
        db::Query insere;
        // One statement turns the code into sequencial_produto and draws the new id from the
        // sequence. A code matching no product inserts no row.
        insere.setSQL({
            "INSERT INTO tarok_ven.liberacao_preco_produto(id_liberacao_preco_produto, sequencial_produto)",
            "SELECT tarok_ven.sq_liberacao_preco_produto.nextval, sequencial_produto",
            "  FROM tarok_ven.produto",
            " WHERE codigo_produto = :codigo_produto",
        });
        insere.ParamByName(QStringLiteral("codigo_produto")).setAsString(codigo.toString());
        insere.ExecSQL();
    }
    releQuery();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(QObject*)
{
    // Any answer other than Yes keeps the row.
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MessageKind::Confirmation, ui::mbYes | ui::mbNo)
        != ui::mbYes)
        return;
    {
        db::Query exclui;
        exclui.setSQL({"DELETE tarok_ven.liberacao_preco_produto", " WHERE sequencial_produto = :sequencial_produto"});
        // The key comes from the current row, so it must be read before releQuery closes the
        // query. Deletion goes by product, not by row id, and leaves the product itself in
        // produto.
        exclui.ParamByName(QStringLiteral("sequencial_produto"))
            .setAsFloat(Q_ProdutosPadrao.FieldByName(QStringLiteral("sequencial_produto")).AsFloat());
        exclui.ExecSQL();
    }
    releQuery();
}

} // namespace tarok::pricerelease
