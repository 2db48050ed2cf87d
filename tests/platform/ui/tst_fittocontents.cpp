/*
 * Builds small windows in code and checks that fitting gives the controls the room they ask for.
 * FitToContents is one pass over a window as it stands, KeepFitted is set before the window is
 * shown and reacts to later changes, and NeededSize answers for a single control. The expected
 * sizes come from each widget's sizeHint or the layout's totalMinimumSize, so the checks hold for
 * whatever font and style are in use.
 */
#include "platform/ui/FitToContents.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarok::ui;

namespace {

// A window of a fixed size made for smaller fonts: three radio buttons in a panel of 30.
TEST(FitToContents, AFixedWindowAndPanelGrowToWhatTheirControlsNeed)
{
    QWidget janela;
    janela.setFixedSize(200, 60);
    auto* layout = new QVBoxLayout(&janela);
    auto* painel = new QWidget(&janela);
    painel->setFixedHeight(30);
    auto* radios = new QVBoxLayout(painel);
    QList<QRadioButton*> botoes;
    for (const char* t : {"Maiúsculas", "Minúsculas", "Idêntico"})
        radios->addWidget(botoes.emplace_back(new QRadioButton(QString::fromUtf8(t), painel)));
    layout->addWidget(painel);
    FitToContents(&janela);
    janela.show();
    // The layouts place their children while events are handled; before that the heights read
    // below would not be settled.
    QApplication::processEvents();
    for (QRadioButton* b : botoes) {
        EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    EXPECT_GE(painel->height(), radios->totalMinimumSize().height());
    EXPECT_EQ(janela.width(), 200) << "wide enough already";
    EXPECT_GT(janela.height(), 60);
    // setFixedSize makes minimum and maximum equal, so growing the window has to raise both limits
    // together.
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize()) << "still of a fixed size";
}

TEST(FitToContents, AWindowWithRoomKeepsItsSize)
{
    QWidget janela;
    janela.resize(400, 300);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLabel(QStringLiteral("Cliente"), &janela));
    layout->addWidget(new QLineEdit(QStringLiteral("1001"), &janela));
    FitToContents(&janela);
    // The label and the edit need far less than 400x300: the window must be neither grown nor
    // shrunk to its contents.
    EXPECT_EQ(janela.size(), QSize(400, 300));
}

// Controls placed by hand: the one that grows pushes the one below it down, and the panel
// grows by as much; one beside it stays.
TEST(FitToContents, APlacedControlGrowsAndWhatStandsBelowMovesDown)
{
    QWidget janela;
    janela.resize(300, 80);
    auto* caixa = new QCheckBox(QStringLiteral("Desconto Acrescido"), &janela);
    // Too small on purpose: from y 10 with height 8 it ends at 18, just above the label at 20.
    // Grown to 20 high, say, it would reach 30 and cover the label.
    caixa->setGeometry(10, 10, 40, 8);
    auto* abaixo = new QLabel(QStringLiteral("Valor Tabela"), &janela);
    abaixo->setGeometry(10, 20, 200, 40);
    auto* lado = new QLabel(QStringLiteral("%"), &janela);
    lado->setGeometry(200, 0, 20, 20);
    FitToContents(&janela);
    EXPECT_GE(caixa->height(), caixa->sizeHint().height());
    EXPECT_GE(caixa->width(), caixa->sizeHint().width());
    EXPECT_GE(abaixo->y(), caixa->geometry().bottom());
    EXPECT_EQ(lado->pos(), QPoint(200, 0));
    // bottom() is the last pixel row inside the label: with y 32 and height 40 it is 71, and the
    // window has to be 72 high.
    EXPECT_GE(janela.height(), abaixo->geometry().bottom() + 1);
}

// A box shown while the window is open (an agreement found on leaving a field) gets its
// room once the window's layout has taken it in.
TEST(FitToContents, ABoxShownLaterIsGivenItsRoom)
{
    QWidget janela;
    janela.setFixedSize(300, 60);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLabel(QStringLiteral("Produto"), &janela));
    auto* acordo = new QGroupBox(QStringLiteral("Acordo Comercial"), &janela);
    auto* dentro = new QVBoxLayout(acordo);
    auto* fixo = new QLabel(QStringLiteral("Desconto Fixo"), acordo);
    auto* acrescido = new QCheckBox(QStringLiteral("Desconto Acrescido"), acordo);
    dentro->addWidget(fixo);
    dentro->addWidget(acrescido);
    // A hidden box takes no room in the layout, so the window starts out sized for the label
    // alone.
    acordo->hide();
    layout->addWidget(acordo);
    KeepFitted(&janela);
    janela.show();
    QApplication::processEvents();
    acordo->show();
    // Showing the box posts a layout request, and handling it may post more events, so one pass
    // might not be enough.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_GE(acrescido->height(), acrescido->sizeHint().height());
    EXPECT_GE(acordo->height(), dentro->totalMinimumSize().height());
    // The check box's own position is relative to the group box; its bottom edge is mapped to the
    // window to show that it is not cut off.
    EXPECT_LE(acrescido->mapTo(&janela, QPoint(0, acrescido->height())).y(), janela.height());
}

TEST(FitToContents, AnEditNeedsItsHintsHeightAndTheWidthOfItsText)
{
    QLineEdit vazio;
    // With no text the width asked for is 0, which is still a valid size, unlike the answer for
    // the picture label below.
    EXPECT_EQ(NeededSize(&vazio), QSize(0, vazio.sizeHint().height()));
    QLineEdit longo(QStringLiteral("Frigorífico Tarok Ltda - Matriz Campo Grande"));
    EXPECT_GT(NeededSize(&longo).width(), longo.fontMetrics().horizontalAdvance(longo.text()));
    QLabel imagem;
    EXPECT_FALSE(NeededSize(&imagem).isValid()) << "a picture has no text to cut";
}

} // namespace
