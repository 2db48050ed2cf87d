#include "platform/ui/MessageService.h"
#include "platform/ui/ModalShow.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarok::ui;

namespace {

// The box on the screen: Esc gives Cancel, else No, else OK, as the platform's dialogs do,
// and each button carries its kind as its name in whatever language its caption is.
TEST(MessageService, EscOnTheShownBoxGivesCancelElseNoElseOk)
{
    setMessageHandler({});
    const struct {
        int buttons;
        int esc; // 0: Esc answers nothing
        QStringList names;
    } cases[] = {
        {mbYes | mbNo, mbNo, {"Yes", "No"}},
        {mbYes | mbNo | mbCancel, mbCancel, {"Yes", "No", "Cancel"}},
        {mbOK, mbOK, {"OK"}},
        {mbOK | mbCancel, mbCancel, {"OK", "Cancel"}},
        {mbAbort | mbRetry | mbIgnore, 0, {"Abort", "Retry", "Ignore"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeAnswer(c.buttons), c.esc) << c.buttons;
        QStringList names;
        pushModalStep([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            for (QAbstractButton* b : box->buttons())
                names << b->objectName();
            QTest::keyClick(box, Qt::Key_Escape);
            // Esc left the box open: it has no answer for it.
            if (box->isVisible())
                box->buttons().first()->click();
        });
        const int answer = MessageDlg(QStringLiteral("Pergunta?"), MessageKind::Confirmation, c.buttons);
        EXPECT_EQ(answer, c.esc ? c.esc : mbAbort) << c.buttons;
        EXPECT_EQ(names, c.names);
    }
    clearModalSteps();
}

} // namespace
