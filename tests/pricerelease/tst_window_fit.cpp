// Every window of the price release, with the search and filter windows it opens, in the
// three languages DBSync may hand over: each text a user reads is whole and nothing lies
// over anything else. Screenshots of each go under the build folder for people to look at.
#include "frame/Library.h"
#include "frame/TNumEdit.h"
#include "frame/U_Erro.h"
#include "platform/db/DatabaseError.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DBEdit.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "tests/support/ModalScript.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace {

using tarok::pricerelease::F_LiberacaoPrecoDetalhe;
using tarok::test::ModalScript;

// The controls whose text a user reads: labels with a text, edits, check boxes, radio
// buttons and buttons with a caption. Parts of compound controls (a grid's cell editor, a
// combo box's edit, a date edit's text) are their owner's to draw.
bool lido(QWidget* w, QWidget* janela)
{
    for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return false;
    if (auto* l = qobject_cast<QLabel*>(w))
        return !l->text().isEmpty();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return !b->text().isEmpty();
    return qobject_cast<QLineEdit*>(w) != nullptr;
}

// Inside a scrolled area a row may lie out of view; that is scrolling, not a cut.
bool rolado(QWidget* w, QWidget* janela)
{
    for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p))
            return true;
    return false;
}

QString nome(QWidget* w)
{
    QString texto;
    if (auto* l = qobject_cast<QLabel*>(w))
        texto = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        texto = b->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        texto = e->text();
    return QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                     : w->objectName(), texto);
}

// What a person would see wrong in the window as it stands.
QStringList faltas(QWidget* janela)
{
    QApplication::processEvents();
    QStringList out;
    QList<QWidget*> controles;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(janela) || !lido(w, janela))
            continue;
        controles << w;
        const QSize tem = w->size();
        int altura = w->sizeHint().height();
        int largura = w->sizeHint().width();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            largura = e->text().isEmpty() ? 0 : e->fontMetrics().horizontalAdvance(e->displayText()) + 6;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap())
            largura = 0;
        if (tem.height() < altura || tem.width() < largura)
            out << QStringLiteral("%1: %2x%3, needs %4x%5").arg(nome(w)).arg(tem.width()).arg(tem.height()).arg(largura).arg(altura);
        if (rolado(w, janela))
            continue;
        // Its whole rectangle lies inside every panel that holds it and inside the window.
        const QRect noJanela(w->mapTo(janela, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p; p = p == janela ? nullptr : p->parentWidget()) {
            const QRect painel(p->mapTo(janela, QPoint(0, 0)), p->size());
            if (!painel.contains(noJanela)) {
                out << QStringLiteral("%1 cut by %2").arg(nome(w), p->objectName());
                break;
            }
        }
    }
    for (int i = 0; i < controles.size(); ++i) {
        const QRect a(controles[i]->mapTo(janela, QPoint(0, 0)), controles[i]->size());
        for (int j = i + 1; j < controles.size(); ++j) {
            if (controles[i]->isAncestorOf(controles[j]) || controles[j]->isAncestorOf(controles[i]))
                continue;
            const QRect b(controles[j]->mapTo(janela, QPoint(0, 0)), controles[j]->size());
            if (a.intersects(b))
                out << QStringLiteral("%1 overlaps %2").arg(nome(controles[i]), nome(controles[j]));
        }
    }
    return out;
}

void idioma(int n)
{
    tarok::frame::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(n);
    QApplication::processEvents();
}

// Checks the window in Portuguese, Spanish and English and keeps a screenshot of each.
void confere(QWidget* janela, const QString& estado)
{
    const QString pasta = QStringLiteral(TAROK_BINARY_DIR "/screenshots/window-fit");
    QDir().mkpath(pasta);
    const char* siglas[] = {"", "pt", "es", "en"};
    for (int n : {1, 2, 3}) {
        idioma(n);
        const QStringList f = faltas(janela);
        EXPECT_TRUE(f.isEmpty()) << estado.toStdString() << " (" << siglas[n] << "):\n  "
                                 << f.join(QStringLiteral("\n  ")).toStdString();
        janela->grab().save(QStringLiteral("%1/%2_%3.png").arg(pasta, estado, QLatin1String(siglas[n])));
    }
    idioma(1);
}

class WindowFit : public tarok::test::ListaLiberacaoFixture {
protected:
    void SetUp() override
    {
        ListaLiberacaoFixture::SetUp();
        hostExec("SELECT tarok_pkg_tarok_set_empresa(1)");
        abreLista();
    }
    static void digita(QLineEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

TEST_F(WindowFit, TheListAndItsFilterWindow)
{
    const char* insert = "INSERT INTO TAROK_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                         "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, "
                         "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (?, 1, ?, 601, 1, 1, ?, ?, ?, ?)";
    hostExec(insert, {1, 501, 1, 45.9, 44.0, "2026-03-10 00:00:00"});
    hostExec(insert, {2, 502, 2, 1022.5, 1021.0, "2026-03-12 00:00:00"});
    lista->MainTable.Close();
    lista->MainTable.Open();
    confere(lista.get(), QStringLiteral("lista"));
    // "1.021,0000" is wider than the 64 the window gives "Liberado": the column grows.
    QApplication::processEvents();
    auto* grade = lista->DBGrid1;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            const QString texto = grade->model()->index(r, c).data().toString();
            EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(texto)) << texto.toStdString();
        }
    ModalScript script({[&](QWidget* filtro) {
        QTest::mouseClick(filtro->findChild<QAbstractButton*>(QStringLiteral("DBNavigator1Insert")), Qt::LeftButton);
        QTest::mouseClick(filtro->findChild<QAbstractButton*>(QStringLiteral("DBNavigator1Insert")), Qt::LeftButton);
        confere(filtro, QStringLiteral("filtro"));
        // Each heading stands over its column.
        QWidget* linha = filtro->findChild<QWidget*>(QStringLiteral("Linha0"));
        ASSERT_TRUE(linha);
        const auto x = [&](QWidget* w) { return w->mapTo(filtro, QPoint(0, 0)).x(); };
        const std::pair<const char*, const char*> colunas[] = {{"Label1", "DBComboBox1"}, {"Label2", "DBComboBox2"}, {"Label3", "DBEdit1"}};
        for (auto [titulo, controle] : colunas) {
            QWidget* t = filtro->findChild<QWidget*>(QLatin1String(titulo));
            QWidget* c = linha->findChild<QWidget*>(QLatin1String(controle));
            EXPECT_NEAR(x(t), x(c), 4) << titulo;
            EXPECT_LE(t->width(), c->width() + (QLatin1String(titulo) == QLatin1String("Label3") ? c->width() + 8 : 0)) << titulo;
        }
    }});
    QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
    EXPECT_EQ(script.shown, 1);
}

// The editor with an agreement of the client and a table whose price varies by quantity:
// every box it has is shown. Then the client search it opens.
TEST_F(WindowFit, TheDetailEditorWithAnAgreementAndItsSearchWindow)
{
    ModalScript script({[&](QWidget* w) {
        auto* e = F_LiberacaoPrecoDetalhe.data();
        digita(e->DBEdit3, "2001");
        digita(e->DBEdit1, "1001");
        digita(e->DBEdit5, "30");
        digita(e->DBEdit2, "900");
        ASSERT_TRUE(e->AcordoComercial->isVisibleTo(e));
        ASSERT_TRUE(e->Panel2->isVisibleTo(e));
        confere(w, QStringLiteral("editor"));
        QTest::mouseClick(e->SpeedButton8, Qt::LeftButton);
    },
        [&](QWidget* pesquisa) {
            auto* palavra = pesquisa->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
            QTest::keyClicks(palavra, QStringLiteral("o"));
            QTest::keyClick(palavra, Qt::Key_Return);
            confere(pesquisa, QStringLiteral("pesquisa_clientes"));
            // Columns sized to their contents within the window: no name cut short.
            auto* grade = pesquisa->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
            ASSERT_TRUE(grade && grade->model()->rowCount() > 0);
            auto* tabela = qobject_cast<QTableView*>(grade);
            int total = 0;
            for (int c = 0; c < grade->model()->columnCount(); ++c) {
                total += tabela->columnWidth(c);
                for (int r = 0; r < grade->model()->rowCount(); ++r) {
                    const QString texto = grade->model()->index(r, c).data().toString();
                    EXPECT_GE(tabela->columnWidth(c), tabela->fontMetrics().horizontalAdvance(texto)) << texto.toStdString();
                }
            }
            EXPECT_LE(total, tabela->viewport()->width());
        }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(script.shown, 2);
}

// The release sheet with its rows, the standard-product list it opens and that list's search.
TEST_F(WindowFit, TheSheetTheStandardProductsAndTheirSearch)
{
    ModalScript script({[&](QWidget* w) {
        auto* planilha = static_cast<tarok::pricerelease::TF_LiberacaoPrecoProduto*>(w);
        digita(planilha->NumEdit2, "1001");
        ASSERT_GT(planilha->Q_Produtos.RecordCount(), 0);
        confere(w, QStringLiteral("planilha"));
        QTest::mouseClick(planilha->findChild<QAbstractButton*>(QStringLiteral("b_produtos")), Qt::LeftButton);
    },
        [&](QWidget* padrao) {
            confere(padrao, QStringLiteral("produtos_padrao"));
            QTest::mouseClick(padrao->findChild<QAbstractButton*>(QStringLiteral("B_Adiciona")), Qt::LeftButton);
        },
        [&](QWidget* pesquisa) {
            auto* palavra = pesquisa->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
            QTest::keyClicks(palavra, QStringLiteral("S"));
            QTest::keyClick(palavra, Qt::Key_Return);
            confere(pesquisa, QStringLiteral("pesquisa_produtos"));
        }});
    tarok::pricerelease::registerPlanilhaLiberacao();
    QTest::mouseClick(lista->SpeedButton1, Qt::LeftButton);
    tarok::pricerelease::setPlanilhaLiberacao({});
    EXPECT_EQ(script.shown, 3);
}

// The error window as a refused price shows it.
TEST_F(WindowFit, TheErrorWindow)
{
    ModalScript script({[&](QWidget* w) { confere(w, QStringLiteral("erro")); }});
    tarok::frame::F_Erro->Translate(
        tarok::db::ConversionError(QStringLiteral("abc"), QStringLiteral("floating point"), QStringLiteral("PRECO_LIBERADO")));
    EXPECT_EQ(script.shown, 1);
}

} // namespace
