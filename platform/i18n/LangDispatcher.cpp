/*
 * Keeps the active language number and calls the linked listeners, in link order, whenever it is
 * set, even to the same value.
 */
#include "platform/i18n/LangDispatcher.h"

namespace tarok::i18n {

LangDispatcher::LangDispatcher()
    : m_langNames{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}
{
}

void LangDispatcher::setActiveLanguage(int language)
{
    m_active = language;
    const auto listeners = m_listeners; // a listener may unlink itself
    for (const auto& entry : listeners)
        entry.second(language);
}

QString LangDispatcher::Language() const
{
    // Languages count from 1 and the list from 0; a number out of range gives an empty name.
    return m_active >= 1 && m_active <= NumOfLanguages() ? m_langNames.at(m_active - 1) : QString();
}

int LangDispatcher::link(Listener listener)
{
    // Ids are not reused after unlink.
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void LangDispatcher::unlink(int id)
{
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace tarok::i18n
