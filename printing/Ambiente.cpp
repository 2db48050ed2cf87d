#include "printing/Ambiente.h"
#include "frame/FormatSettings.h"
#include "frame/LocalClock.h"
#include <QLocale>

namespace tarok::printing {

namespace {
std::function<QDate()>& relogio()
{
    static std::function<QDate()> r;
    return r;
}

// A harness run may name the locale whose separators the documents use (TAROK_LOCALE);
// the layouts format through the library's settings, so they take it from there.
const bool localidadeAplicada = [] {
    if (qEnvironmentVariableIsSet("TAROK_LOCALE"))
        frame::applyLocaleSeparators(QLocale(qEnvironmentVariable("TAROK_LOCALE")));
    return true;
}();
} // namespace

QDate Hoje()
{
    if (relogio())
        return relogio()();
    // A harness run may pin the day the documents are dated with (TAROK_HOJE=yyyy-mm-dd), read
    // whole: Qt's ISO reading would take "2026-03-02x" for 2 March, its format reading takes none.
    const QDate fixada = QDate::fromString(qEnvironmentVariable("TAROK_HOJE"), QStringLiteral("yyyy-MM-dd"));
    return fixada.isValid() ? fixada : frame::LocalClock::now().date();
}

void setRelogio(std::function<QDate()> hoje)
{
    relogio() = std::move(hoje);
}

} // namespace tarok::printing
