#include "platform/ui/GridPack.h"

namespace tarok::ui {

static bool initialized = false;

void gridPackInitialize() { initialized = true; }
void gridPackFinalize() { initialized = false; }
bool gridPackInitialized() { return initialized; }

} // namespace tarok::ui
