#pragma once

namespace tarok::ui {

// The grid and editor pack's life inside a plug-in: initialized by start-up, finalized
// by the library's exit; it refuses to unload unfinalized.
void gridPackInitialize();
void gridPackFinalize();
bool gridPackInitialized();

} // namespace tarok::ui
