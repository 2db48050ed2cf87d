#include "platform/ui/Printer.h"

namespace tarok::ui {

namespace {
QString g_pdfOutput;
}

std::unique_ptr<QPrinter> Printer::create()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!g_pdfOutput.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(g_pdfOutput);
    }
    return printer;
}

void Printer::setPdfOutput(const QString& path)
{
    g_pdfOutput = path;
}

QString Printer::pdfOutput()
{
    return g_pdfOutput;
}

} // namespace tarok::ui
