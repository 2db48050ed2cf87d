#pragma once

class QWidget;

namespace tarok::ui {

// Every window lies within the available area of the screen it opens on (the screen less
// the desktop's panels), its window manager's frame included: one larger than that area is
// sized down to it (no smaller than its contents need), one that sticks out is moved in;
// `centre` puts it on the area's centre first. A window that fits stays where it was put.
// On a platform without a screen anyone sees (offscreen, minimal) windows keep their size
// and are only centred.
void PlaceWithinScreen(QWidget* window, bool centre = false);

// Keeps a window within its screen at every showing: as it shows, again when it is first
// activated after that, once the frame the window manager puts around it is known, and
// whenever it changes size while shown (it grew to show a box: it is moved in, or sized
// down to the area).
void KeepOnScreen(QWidget* window);

} // namespace tarok::ui
