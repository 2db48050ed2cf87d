#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/Translation.h"

namespace tarok::i18n {

LangDispatcher::LangDispatcher()
    : m_names{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}
{
}

LangDispatcher::~LangDispatcher()
{
    for (Translation* t : std::as_const(m_translations))
        t->dispatcherGone();
}

void LangDispatcher::setActiveLanguage(int language)
{
    m_active = language;
    for (Translation* t : std::as_const(m_translations))
        t->apply(language);
}

QString LangDispatcher::Language() const
{
    return m_active >= 1 && m_active <= m_names.size() ? m_names.at(m_active - 1) : QString();
}

void LangDispatcher::connect(Translation* translation)
{
    if (!m_translations.contains(translation))
        m_translations.append(translation);
    translation->apply(m_active);
}

void LangDispatcher::disconnect(Translation* translation)
{
    m_translations.removeAll(translation);
}

} // namespace tarok::i18n
