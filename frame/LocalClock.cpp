/*
 * Keeps one replaceable time source for the whole process; while it is empty, now() reads the
 * system clock.
 */
#include "frame/LocalClock.h"

namespace tarok::frame {

static std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QDateTime LocalClock::now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void LocalClock::set(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

} // namespace tarok::frame
