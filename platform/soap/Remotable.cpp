#include "platform/soap/Remotable.h"

namespace soap {

namespace {
thread_local long t_live = 0;
thread_local std::function<void(const Remotable&)> t_observer;
}

Remotable::Remotable() { DataContext::enter(); }

Remotable::~Remotable() { DataContext::leave(*this); }

long DataContext::liveObjects() { return t_live; }

void DataContext::setReleaseObserver(std::function<void(const Remotable&)> observer)
{
    t_observer = std::move(observer);
}

void DataContext::enter() { ++t_live; }

void DataContext::leave(const Remotable& object)
{
    --t_live;
    // The most-derived part is gone by now; the observer sees the object's identity only.
    if (t_observer)
        t_observer(object);
}

} // namespace soap
