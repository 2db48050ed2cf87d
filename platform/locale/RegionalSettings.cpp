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
    return RegionalLocale(QLocale()); // the system's, unless the program chose one for itself
}

} // namespace tarok::regional
