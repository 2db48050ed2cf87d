/*
 * Feeds Hoje() a table of TAROK_HOJE values while the clock is fixed at one day, so each result
 * shows whether the variable or the clock supplied the date.
 */
#include "frame/LocalClock.h"
#include "printing/Ambiente.h"
#include <gtest/gtest.h>

using tarok::printing::Hoje;

// The day a document is dated with: TAROK_HOJE where it is a date "YYYY-MM-DD" and nothing
// more, the computer's date otherwise.
TEST(Hoje, TakesTarokHojeOnlyWhereItIsAWholeDate)
{
    const QDate relogio(2026, 12, 18);
    // The lambda holds relogio by reference, so the clock has to get an empty function again
    // before this test returns.
    tarok::frame::LocalClock::set([&] { return QDateTime(relogio, QTime(9, 30)); });
    const struct { const char* valor; QDate dia; } casos[] = {
        {"2026-03-02", QDate(2026, 3, 2)},
        {"2028-02-29", QDate(2028, 2, 29)},
        {"9999-12-31", QDate(9999, 12, 31)},
        {"2026-03-02x", relogio},
        {"2026-03-02T10:00", relogio},
        {"2026-03-02 ", relogio},
        {" 2026-03-02", relogio},
        {"2026-3-2", relogio},
        {"2026-02-29", relogio},
        {"2026-13-01", relogio},
        {"0000-01-01", relogio},
        {"+026-03-02", relogio},
        {"", relogio},
    };
    for (const auto& c : casos) {
        qputenv("TAROK_HOJE", c.valor);
        EXPECT_EQ(Hoje().toString(Qt::ISODate).toStdString(), c.dia.toString(Qt::ISODate).toStdString())
            << '"' << c.valor << '"';
    }
    // The variable must not outlive the test, and its absence is a case too.
    qunsetenv("TAROK_HOJE");
    EXPECT_EQ(Hoje(), relogio);
    tarok::frame::LocalClock::set({});
}
