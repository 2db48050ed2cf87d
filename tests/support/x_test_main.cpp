// The main of the test binaries that work windows at a real X display: the process starts
// its own server first, then Qt on it. Listing the tests (discovery at build time) needs no
// server; a server that cannot start makes every test skip with the reason.
#include "tests/support/XDisplay.h"
#include <QApplication>
#include <gtest/gtest.h>

// The xcb platform's keyboard library copies the server's counted names with strndup; the
// sanitizers' strict string checks read those up to a NUL they never have. Only these
// binaries load that library. (Read by AddressSanitizer builds; options given in
// ASAN_OPTIONS still come after it.)
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_strndup=0";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QString why = QStringLiteral("only listing the tests");
    std::unique_ptr<tarok::test::XDisplay> display;
    // The screen a binary's tests are written for (a laptop's 1366x768 with TAROK_X_SCREEN).
    QSize screen(1024, 768);
    if (const QByteArray asked = qgetenv("TAROK_X_SCREEN"); !asked.isEmpty()) {
        const QList<QByteArray> sides = asked.split('x');
        screen = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
    }
    if (!screen.isValid() || screen.isEmpty())
        why = QStringLiteral("TAROK_X_SCREEN is no WIDTHxHEIGHT: ") + QString::fromLocal8Bit(qgetenv("TAROK_X_SCREEN"));
    else if (!::testing::GTEST_FLAG(list_tests))
        display = tarok::test::XDisplay::start(screen, &why);
    if (display) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display->name().toLocal8Bit());
        // Dead keys compose in Qt's own input context, as on a desktop without an input method server.
        qputenv("QT_IM_MODULE", "compose");
        // The hosts a test starts open the same display through the same keyboard library.
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", (asan.isEmpty() ? QByteArray() : asan + ':') + "intercept_strndup=0");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tarok::test::XDisplay::setCurrent(display.get(), why);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    tarok::test::XDisplay::setCurrent(nullptr, why);
    return result;
}
