#pragma once
#include <QSize>

class QWidget;

namespace tarok::ui {

// Window sizes and positions are given for another platform's fonts. These keep them where
// the contents fit, and grow what cannot show its text: a control to the size its text
// needs, the panel that holds it (moving what stands below it when the panel places its
// children itself), and the window when it must.

// The size a control needs to show its text whole: a label, button, check box or radio
// button its size hint; an edit its hint's height and the width of the text it holds.
// Invalid for anything else (panels, grids, a label that only holds a picture).
QSize NeededSize(const QWidget* control);

// One pass over a window: grows every visible control, panel and the window itself that is
// smaller than it needs, and nothing that is not.
void FitToContents(QWidget* window);

// Runs FitToContents when the window is shown and whenever its layout asks for room again
// (a box shown or hidden, a text changed): the base windows call it once after building.
void KeepFitted(QWidget* window);

} // namespace tarok::ui
