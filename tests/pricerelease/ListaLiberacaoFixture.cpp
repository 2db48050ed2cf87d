/*
 * Opens the price-release list over the sample data, saves its record through the global detail
 * editor, and reads back the boxes shown and the rows stored as plain strings. grava works on the
 * current list, so abreLista has to be called first.
 */
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "tarokdb/StandIn.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace tarok::test {

void ListaLiberacaoFixture::SetUp()
{
    StandInFixture::SetUp();
    sync();
    ui = std::make_unique<UiEnvironment>();
}

void ListaLiberacaoFixture::TearDown()
{
    // The reverse of the setup: the window goes while the UI environment and the data are still
    // there.
    lista.reset();
    ui.reset();
    StandInFixture::TearDown();
}

pricerelease::TF_LiberacaoPreco& ListaLiberacaoFixture::abreLista()
{
    // The list frees the detail editor of the global reference when it goes: the old list
    // goes first, or it would take the new list's editor with it.
    lista.reset();
    lista.reset(tarok::ui::Application::instance().CreateForm<pricerelease::TF_LiberacaoPreco>());
    lista->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
    return *lista;
}

bool ListaLiberacaoFixture::grava()
{
    auto* editor = pricerelease::F_LiberacaoPrecoDetalhe.data();
    EXPECT_NE(editor, nullptr);
    // The editor is pointed at this list's table, so Grava saves the record the test has edited
    // there.
    editor->MainTable = &lista->MainTable;
    try {
        editor->Grava();
        return true;
    } catch (const tarok::ui::EAbort&) {
        // Only the silent abort counts as a refusal; another exception passes on to the test.
        return false;
    }
}

QStringList ListaLiberacaoFixture::mensagens()
{
    // Indexed by the kind's number, so the names must keep the order of MessageKind.
    static const char* const tipos[] = {"Information", "Warning", "Error", "Confirmation", "Custom"};
    QStringList out;
    for (const tarok::ui::Message& m : ui->messages.shown())
        out << QString::fromLatin1(tipos[int(m.kind)]) + u'|' + m.text;
    ui->messages.clear();
    return out;
}

QStringList ListaLiberacaoFixture::liberacoes(const QString& colunas)
{
    QSqlQuery q(session);
    // Column names cannot be bound as parameters, so they are put into the text.
    q.exec(QStringLiteral("SELECT %1 FROM TAROK_VEN.LIBERACAO_PRECO ORDER BY ID_LIBERACAO_PRECO").arg(colunas));
    QStringList out;
    while (q.next()) {
        QStringList v;
        // NULL is spelled out to stay distinct from an empty text: 5 and NULL give "5|<null>".
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << v.join(u'|');
    }
    return out;
}

void ListaLiberacaoFixture::usuario(const char* nome)
{
    tarokdb::SessionControls::setUser(session, QString::fromUtf8(nome));
}

} // namespace tarok::test
