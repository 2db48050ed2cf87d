#include "boleto/CobCodBar.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include <QPainter>

namespace tarok::boleto {

namespace {

const char* const kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

bool somenteDigitos(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

// The four factor digits. Factor 1000 is 2000-07-03; after 9999 (2025-02-21) the
// interbank standard starts the cycle again at 1000, since "0000" means no due date.
QString fatorCodigoBarra(const TTitulo& titulo)
{
    if (!DataDefinida(titulo.DataVencimento))
        return QStringLiteral("0000");
    int fator = FatorVencimento(titulo.DataVencimento);
    if (fator < 1)
        throw ErroCobranca(QStringLiteral("A data de vencimento %1 é anterior a 08/10/1997 e não pode ser "
                                          "representada no código de barras")
                               .arg(QDateDe(titulo.DataVencimento).toString(QStringLiteral("dd/MM/yyyy"))));
    if (fator > 9999)
        fator = (fator - 10000) % 9000 + 1000;
    return FormatarTexto(QString::number(fator), 4, false, QLatin1Char('0'));
}

QString valorCodigoBarra(const TTitulo& titulo)
{
    const std::int64_t centavos = titulo.ValorDocumento.centavos();
    if (centavos < 0)
        throw ErroCobranca(QStringLiteral("O valor do documento não pode ser negativo no código de barras"));
    if (centavos > 9999999999LL)
        throw ErroCobranca(QStringLiteral("O valor do documento excede 99.999.999,99 e não cabe no código de barras"));
    return QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0'));
}

} // namespace

TCobCodBar TTitulo::CodigoBarra()
{
    const QString banco = CodigoBancoTitulo(*this);
    const QString fator = fatorCodigoBarra(*this);
    const QString valor = valorCodigoBarra(*this);
    const QString campoLivre = CampoLivrePorBanco(*this);
    ChaveASBACE = banco == QLatin1String("021") ? campoLivre : QString();
    if (campoLivre.size() != 25 || !somenteDigitos(campoLivre))
        throw ErroCobranca(QStringLiteral("O campo livre do banco %1 deve ter 25 dígitos: \"%2\"")
                               .arg(banco, campoLivre));

    QString codigo43;
    codigo43.reserve(44);
    codigo43 += banco;
    codigo43 += QLatin1Char('9');
    codigo43 += fator;
    codigo43 += valor;
    codigo43 += campoLivre;
    QString dv = Modulo11(codigo43, 9, false);
    if (dv == QLatin1String("0"))
        dv = QStringLiteral("1");
    codigo43.insert(4, dv);
    return TCobCodBar(std::move(codigo43));
}

QString TCobCodBar::LinhaDigitavel() const
{
    const QString& c = Codigo;
    auto campo = [](const QString& t, int antes) {
        const QString comDv = t + Modulo10(t);
        return comDv.left(antes) + QLatin1Char('.') + comDv.mid(antes);
    };
    const QString f1 = c.mid(0, 4) + c.mid(19, 5);
    const QString f2 = c.mid(24, 10);
    const QString f3 = c.mid(34, 10);
    return campo(f1, 5) + QLatin1Char(' ') + campo(f2, 5) + QLatin1Char(' ') + campo(f3, 5)
        + QLatin1Char(' ') + c.mid(4, 1) + QLatin1Char(' ') + c.mid(5, 14);
}

QString TCobCodBar::CodificarBarras() const
{
    QByteArray s;
    s.reserve(Codigo.size() * 5 + 5);
    if (Codigo.size() % 2 != 0)
        s.append(kPadroes[0]);
    for (QChar c : Codigo) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return QStringLiteral("Erro");
        s.append(kPadroes[u - u'0']);
    }
    QString resultado = QStringLiteral("0000");
    resultado.reserve(s.size() + 7);
    for (qsizetype b = 0; b + 10 <= s.size(); b += 10)
        for (int k = 0; k < 5; ++k) {
            resultado += QLatin1Char(s[b + k]);
            resultado += QLatin1Char(s[b + 5 + k]);
        }
    resultado += QLatin1String("100");
    return resultado;
}

QImage TCobCodBar::Imagem() const
{
    const QString padrao = CodificarBarras();
    if (padrao == QLatin1String("Erro")) {
        // A zero-width image cannot hold the text; the caller sees an empty image.
        return QImage();
    }
    int largura = 0;
    for (QChar e : padrao)
        largura += e == QLatin1Char('0') ? 1 : 3;
    QImage imagem(largura, 50, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const int w = padrao[i] == QLatin1Char('0') ? 1 : 3;
        if (i % 2 == 0)
            p.fillRect(x, 0, w, 50, Qt::black);
        x += w;
    }
    return imagem;
}

} // namespace tarok::boleto
