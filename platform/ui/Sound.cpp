#include "platform/ui/Sound.h"
#include <QApplication>

namespace tarok::ui {

namespace {
int g_beeps = 0;
std::function<void()> g_sink;
} // namespace

void Sound::Beep()
{
    ++g_beeps;
    if (g_sink)
        g_sink();
    else
        QApplication::beep();
}

int Sound::beepCount()
{
    return g_beeps;
}

void Sound::resetCount()
{
    g_beeps = 0;
}

void Sound::setSink(std::function<void()> sink)
{
    g_sink = std::move(sink);
}

} // namespace tarok::ui
