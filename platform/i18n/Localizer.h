#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace tarok::i18n {

// The grid pack's localizer: a translation file of one section a language, each with
// NAME=text lines; when active, the pack's controls show the selected language's texts.
class Localizer {
public:
    void LoadFromFile(const QString& path); // throws std::runtime_error when unreadable
    int languageCount() const { return int(m_languages.size()); }
    QStringList languageNames() const;
    int LanguageIndex() const { return m_index; }
    void setLanguageIndex(int index);
    bool Active() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    // The active language's text for a resource name, or the built-in text.
    QString text(const QString& name, const QString& builtIn) const;

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> m_languages;
    int m_index = -1;
    bool m_active = false;
};

} // namespace tarok::i18n
