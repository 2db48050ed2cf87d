#include "platform/locale/RegionalSettings.h"

namespace tarok::regional {

QLocale RegionalLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return system;
}

QLocale RegionalLocale()
{
    return RegionalLocale(QLocale::system());
}

} // namespace tarok::regional
