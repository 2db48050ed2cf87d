#pragma once
#include <functional>

namespace soap {

class TypeInfo;

// The remotable base of every object a value can hold: complex values,
// decimal values and date-time values. Each one joins its thread's data
// context while it lives.
class Remotable {
public:
    Remotable();
    virtual ~Remotable();
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;

    // The descriptor of this object's type (a class, or the decimal or dateTime built-in).
    virtual const TypeInfo& typeInfo() const = 0;
};

// Per-thread bookkeeping of the objects alive on that thread.
class DataContext {
public:
    static long liveObjects();
    // Called with each object as it is released, before its members go; a
    // diagnostic hook for checking release order. Pass an empty function to stop.
    static void setReleaseObserver(std::function<void(const Remotable&)> observer);

private:
    friend class Remotable;
    static void enter();
    static void leave(const Remotable& object);
};

} // namespace soap
