#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tarok::i18n {

// The language dispatcher: one active language number (1 Portuguese, 2 Spanish,
// 3 English) passed on to every translated window linked to it.
class LangDispatcher {
public:
    LangDispatcher();
    int NumOfLanguages() const { return int(m_langNames.size()); }
    QStringList LangNames() const { return m_langNames; }
    int ActiveLanguage() const { return m_active; }
    // Values outside 1..NumOfLanguages are kept as given; windows fall back to Portuguese.
    void setActiveLanguage(int language);
    QString Language() const;

    using Listener = std::function<void(int language)>;
    int link(Listener listener);
    void unlink(int id);

private:
    QStringList m_langNames;
    int m_active = 1;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

} // namespace tarok::i18n
