#pragma once
#include "platform/report/RenderedPage.h"
#include <QString>

class QPainter;
class QWidget;

namespace tarok::report {

class Report;

// Draws one laid-out page; the painter's units are report units.
void paintPage(QPainter& painter, const RenderedPage& page);

// Writes the pages as a PDF with the report's paper and orientation. Throws
// std::runtime_error when the file cannot be written.
void writePdf(const Report& report, const QList<RenderedPage>& pages, const QString& path);

// The print preview: a modal window titled with the report's title, maximized and zoomed
// to fit the page, from which the user prints or saves.
void showPreview(Report& report, QWidget* parent = nullptr);

} // namespace tarok::report
