#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tarok::test {

// What poppler's tools read from a PDF: its page count, its info and the text of a page.
class PdfText {
public:
    explicit PdfText(QString path) : m_path(std::move(path)) {}

    QString info() const { return run("pdfinfo", {m_path}); }
    int pageCount() const
    {
        for (const QString& line : info().split('\n'))
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        return -1;
    }
    QString page(int number) const
    {
        return run("pdftotext", {"-layout", "-f", QString::number(number), "-l", QString::number(number), m_path, "-"});
    }
    QString all() const { return run("pdftotext", {"-layout", m_path, "-"}); }

private:
    static QString run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString m_path;
};

} // namespace tarok::test
