#include "frame/U_Erro.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyle>

namespace tarok::frame {

namespace {

// The window's background picture: a soft band behind the icon and the text.
QPixmap background(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, 150, 0);
    band.setColorAt(0, QColor(0x1f, 0x3f, 0x7f));
    band.setColorAt(1, QColor(0xdd, 0xe6, 0xf5));
    p.fillRect(QRect(0, 0, 150, size.height()), band);
    p.setPen(QColor(0x1f, 0x3f, 0x7f));
    p.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return pixmap;
}

void runBlock(const QString& text)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSQLText(text);
    q.ExecSQL();
}

// The memo's lines as a string list holds them: a final line break ends the last line.
QStringList memoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TF_Erro::TF_Erro(QWidget* owner)
    : ui::TForm(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    setCaption(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    CentreOnScreen = true;
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(background(size()));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    const QColor navy(0, 0, 0x80);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, navy);
    Memo1->setPalette(memoPalette);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { color: navy; }"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addShortcutAction(Fechar1);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ui::Application::guard([this] { SpeedButton1Click(SpeedButton1); }); });
    connect(Fechar1, &QAction::triggered, this,
            [this] { ui::Application::guard([this] { SpeedButton1Click(Fechar1); }); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            [this] { ui::Application::guard([this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); }); });
    hide();
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    Translate(E);
}

void TF_Erro::Translate(const std::exception& E)
{
    const QString message = ui::Application::messageOf(E);
    if (message.contains(QStringLiteral("CTB_ONLINE"))) {
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
                 + QStringLiteral("END;"));
        bool listed = false;
        std::exception_ptr failure;
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        try {
            F_ProcessarContabilizacaoInconsistencia =
                ui::Application::instance().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
            db::Query& q = *F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
            q.Close();
            q.Open();
            if (!q.IsEmpty()) {
                listed = true;
                F_ProcessarContabilizacaoInconsistencia->ShowModal();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Whatever happened, the list goes away and the recorded rows are cleared.
        if (F_ProcessarContabilizacaoInconsistencia)
            F_ProcessarContabilizacaoInconsistencia->Release();
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  TAROK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                 + QStringLiteral("  DELETE TAROK_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
        if (failure)
            std::rethrow_exception(failure);
        if (listed)
            return;
        // Nothing recorded: the error is reported like any other, never swallowed.
    }

    m_sMensagemTecnica = message;
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSQLText(QStringLiteral("select tarok.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.ParamByName(QStringLiteral("1")).setAsString(message);
        q.Open();
        Memo1->setPlainText(q.FieldByName(QStringLiteral("mensagem")).AsString());
    }
    ShowModal();
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    setModalResult(ui::mrOk);
}

QString TF_Erro::informacoesTecnicas() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("****** Mensagem Exibida ******") + crlf;
    for (const QString& line : memoLines(Memo1->toPlainText()))
        text += line + crlf;
    text += crlf + crlf;
    text += QStringLiteral("****** Mensagem Técnica ******") + crlf;
    text += m_sMensagemTecnica + crlf;
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    ui::Clipboard::setAsText(informacoesTecnicas());
}

} // namespace tarok::frame
