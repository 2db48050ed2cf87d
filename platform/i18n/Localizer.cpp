/*
 * Reads translations from a sectioned text file and looks them up by name. After loading, a
 * language must be selected and the localizer made active before text returns anything but the
 * built-in wording.
 */
#include "platform/i18n/Localizer.h"
#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace tarok::i18n {

void Localizer::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    // Cleared only once the file is open, so a failed open keeps the earlier languages.
    m_languages.clear();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            m_languages.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        // Lines without a name or before the first section are skipped. "A = B" stores " B" under
        // "A"; a repeated name replaces the earlier text.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !m_languages.empty())
            m_languages.back().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    m_index = -1;
}

QStringList Localizer::languageNames() const
{
    QStringList names;
    for (const Language& l : m_languages)
        names << l.name;
    return names;
}

void Localizer::setLanguageIndex(int index)
{
    // With three languages, 7 becomes 2 and -5 becomes 0.
    m_index = m_languages.empty() ? -1 : std::clamp(index, 0, int(m_languages.size()) - 1);
}

QString Localizer::text(const QString& name, const QString& builtIn) const
{
    if (!m_active || m_index < 0)
        return builtIn;
    return m_languages[size_t(m_index)].texts.value(name, builtIn);
}

} // namespace tarok::i18n
