// A box's texts lie in memory of their own: whoever reads them off the box (a host answering
// it) may keep them past the unload of the code that showed it, whose literals they were.
#include "platform/memory/OwnedText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace tarok::ui;
using tarok::memory::ownsItsCharacters;

namespace {

TEST(MessageService, TheBoxKeepsItsTextsInMemoryOfItsOwn)
{
    setMessageHandler({});
    const QString text = QStringLiteral("Não há produtos para imprimir!");
    const QString caption = QStringLiteral("Certificado");
    ASSERT_FALSE(ownsItsCharacters(text));
    QStringList read;
    pushModalStep([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        read << box->text() << box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            read << b->text();
        box->buttons().first()->click();
    });
    EXPECT_EQ(MessageBox(text, caption, MB_YESNO), 6);
    clearModalSteps();
    EXPECT_EQ(read, QStringList({text, caption, QStringLiteral("&Sim"), QStringLiteral("&Não")}));
    for (const QString& t : read)
        EXPECT_TRUE(ownsItsCharacters(t)) << t.toStdString();

    // A handler in the box's place is given the same texts.
    Message given{};
    setMessageHandler([&](const Message& m) {
        given = m;
        return mbOK;
    });
    MessageDlg(text, MessageKind::Error, mbOK);
    setMessageHandler({});
    EXPECT_EQ(given.text, text);
    EXPECT_EQ(given.caption, QStringLiteral("Erro"));
    EXPECT_EQ(given.buttonCaptions, QStringList({QStringLiteral("OK")}));
    for (const QString& t : QStringList{given.text, given.caption} + given.buttonCaptions)
        EXPECT_TRUE(ownsItsCharacters(t)) << t.toStdString();
}

} // namespace
