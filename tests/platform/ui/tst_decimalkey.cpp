// The keypad's decimal key in the data-aware controls: over a number field it types the
// settings' decimal mark whatever the keyboard's map gives it; over a text field it types
// the map's own character, and a product code "1.5" is saved as typed.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DecimalKey.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBTableView.h"
#include "tests/platform/db/HostSession.h"
#include "tests/support/UiFixture.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tarok;

namespace {

class TeclaDecimal : public test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        db.setHandle(host.handle());
        host.exec("CREATE TABLE PRODUTO (CODIGO VARCHAR2(10), PRECO NUMBER)");
        host.exec("INSERT INTO PRODUTO VALUES ('100', 1)");
        q.setSQLText("SELECT CODIGO, PRECO FROM PRODUTO");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);

        window = std::make_unique<ui::TForm>(nullptr);
        auto* layout = new QVBoxLayout(window.get());
        codigo = new ui::DBEdit(window.get());
        preco = new ui::DBEdit(window.get());
        grade = new ui::GridDBTableView(window.get());
        for (QWidget* w : std::initializer_list<QWidget*>{codigo, preco, grade})
            layout->addWidget(w);
        q.Open();
        codigo->setDataSet(&q);
        codigo->setDataField("CODIGO");
        preco->setDataSet(&q);
        preco->setDataField("PRECO");
        grade->setDataSet(&q);
        grade->setColumns({{"Codigo", "CODIGO", "Código"}, {"Preco", "PRECO", "Preço"}});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        ui::setDecimalMark({});
        UiFixture::TearDown();
    }

    // "1", the keypad's decimal key as the map gives it, "5", over the whole text.
    static void digita(QWidget* w, Qt::Key teclaDecimal)
    {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_1);
        QTest::keyClick(w, teclaDecimal, Qt::KeypadModifier);
        QTest::keyClick(w, Qt::Key_5);
    }
    // The editor of a cell of the grid, opened as a click on the current cell opens it.
    QLineEdit* celula(const char* coluna)
    {
        grade->setFocus();
        const QModelIndex i = grade->model()->index(0, grade->columnIndex(QString::fromLatin1(coluna)));
        grade->setCurrentIndex(i);
        static_cast<QAbstractItemView*>(grade)->edit(i); // the view hides the public overload
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    HostSession host;
    db::Database db{"Data_Base"};
    db::UpdateSQL upd;
    db::Query q;
    std::unique_ptr<ui::TForm> window;
    ui::DBEdit* codigo;
    ui::DBEdit* preco;
    ui::GridDBTableView* grade;
};

struct Caso {
    const char* mapa;
    Qt::Key tecla;  // what the map makes of the keypad's decimal key
    QChar marca;    // the settings' decimal mark
    const char* noCodigo;
    const char* noPreco;
};

const Caso kCasos[] = {
    {"us, Brazil's settings", Qt::Key_Period, u',', "1.5", "1,5"},
    {"abnt2, Brazil's settings", Qt::Key_Comma, u',', "1,5", "1,5"},
    {"us, US settings", Qt::Key_Period, u'.', "1.5", "1.5"},
    {"abnt2, US settings", Qt::Key_Comma, u'.', "1,5", "1.5"},
};

TEST_F(TeclaDecimal, ATextEditKeepsTheKeysCharacterANumberEditTakesTheMark)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.mapa);
        ui::setDecimalMark([m = c.marca] { return m; });
        codigo->setFocus();
        digita(codigo, c.tecla);
        EXPECT_EQ(codigo->text(), QString::fromLatin1(c.noCodigo));
        preco->setFocus(); // leaving the code writes it
        digita(preco, c.tecla);
        EXPECT_EQ(preco->text(), QString::fromLatin1(c.noPreco));
        q.Cancel();
        codigo->Reset();
        preco->Reset();
    }
    ui::setDecimalMark([] { return QChar(u','); });
    codigo->setFocus();
    digita(codigo, Qt::Key_Period);
    preco->setFocus();
    q.Post();
    EXPECT_EQ(q.FieldByName("CODIGO").AsString(), "1.5") << "the code saved as typed";
}

TEST_F(TeclaDecimal, ATextCellKeepsTheKeysCharacterANumberCellTakesTheMark)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.mapa);
        ui::setDecimalMark([m = c.marca] { return m; });
        QLineEdit* cod = celula("Codigo");
        ASSERT_TRUE(cod) << "no editor in the code cell";
        digita(cod, c.tecla);
        EXPECT_EQ(cod->text(), QString::fromLatin1(c.noCodigo));
        grade->discardEditor();
        QLineEdit* pre = celula("Preco");
        ASSERT_TRUE(pre) << "no editor in the price cell";
        digita(pre, c.tecla);
        EXPECT_EQ(pre->text(), QString::fromLatin1(c.noPreco));
        grade->discardEditor();
        q.Cancel();
    }
    ui::setDecimalMark([] { return QChar(u','); });
    QLineEdit* cod = celula("Codigo");
    ASSERT_TRUE(cod);
    digita(cod, Qt::Key_Period);
    ASSERT_TRUE(grade->commitEditor());
    q.Post();
    EXPECT_EQ(q.FieldByName("CODIGO").AsString(), "1.5") << "the code saved as typed";
}

} // namespace
