/*
 * Unwinds the caller by throwing EAbort, which Application::HandleException drops without a
 * message.
 */
#include "platform/ui/Abort.h"

namespace tarok::ui {

const char* EAbort::what() const noexcept
{
    return "Operation aborted";
}

void Abort()
{
    throw EAbort();
}

} // namespace tarok::ui
