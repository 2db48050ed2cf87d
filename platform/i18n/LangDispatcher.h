#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tarok::i18n {

class Translation;

// The language dispatcher: one active language number (1 Portuguese, 2 Spanish,
// 3 English) that every connected translation follows.
class LangDispatcher {
public:
    LangDispatcher();
    ~LangDispatcher();
    LangDispatcher(const LangDispatcher&) = delete;
    LangDispatcher& operator=(const LangDispatcher&) = delete;

    int NumOfLanguages() const { return int(m_names.size()); }
    QStringList LangNames() const { return m_names; }

    int ActiveLanguage() const { return m_active; }
    // Any number is kept; a translation shows Portuguese for one it has no column for.
    void setActiveLanguage(int language);
    // The active language's name, "" outside the table.
    QString Language() const;

    void connect(Translation* translation);
    void disconnect(Translation* translation);

private:
    QStringList m_names;
    int m_active = 1;
    QList<Translation*> m_translations;
};

} // namespace tarok::i18n
