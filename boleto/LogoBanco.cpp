/*
 * Looks a bank up by its three-digit code and draws its logo as a small picture of its name. One
 * constant table serves both the list and the lookup, while the pictures are kept by legend text
 * in a cache that lives as long as the process.
 */
#include "boleto/LogoBanco.h"
#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPainter>

namespace tarok::boleto {

namespace {

const LogoBanco kLogos[] = {
    {"399", "", "HSBC"},
    {"356", "Real", "Banco Real"},
    {"748", "Sicredi", "Sicredi"},
    {"341", "Itau", "Itaú"},
    {"653", "Voiter", "Voiter"},
    {"033", "Santander", "Santander"},
    {"246", "ABC", "ABC Brasil"},
    {"212", "Original", "Original"},
    {"756", "Sicoob", "Sicoob"},
    {"707", "Daycoval", "Daycoval"},
    {"224", "Fibra", "Fibra"},
    {"643", "Pine", "Pine"},
    {"329", "QI", "QI SCD"},
    {"604", "Industrial", "Industrial"},
    {"457", "UY3", "UY3"},
    {"094", "Finaxis", "Finaxis"},
};

} // namespace

std::span<const LogoBanco> LogosBoleto()
{
    return kLogos;
}

// Gives null for a code outside the table, such as "004"; otherwise the pointer stays valid, as
// the table is static.
const LogoBanco* LogoDoBanco(const QString& codigo)
{
    for (const LogoBanco& l : kLogos)
        if (codigo == QLatin1String(l.codigo))
            return &l;
    return nullptr;
}

QImage FiguraLogo(const QString& legenda)
{
    static QMutex guarda;
    static QHash<QString, QImage> figuras;
    const QMutexLocker trava(&guarda);
    auto it = figuras.constFind(legenda);
    if (it != figuras.cend())
        return *it;
    QImage figura(136, 30, QImage::Format_RGB32);
    figura.fill(Qt::white);
    {
        // The inner block ends the painter before the image is copied into the cache.
        QPainter p(&figura);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setBold(true);
        fonte.setPixelSize(18);
        p.setFont(fonte);
        p.setPen(Qt::black);
        p.drawText(figura.rect(), Qt::AlignCenter, legenda);
    }
    figuras.insert(legenda, figura);
    return figura;
}

} // namespace tarok::boleto
