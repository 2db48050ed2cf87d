/*
 * Holds a window's texts in three languages and writes the right ones into its objects when the
 * language changes. The tables are filled first; connectTo then links to a dispatcher and applies
 * its current language at once, and later changes arrive through the same apply. Entries added
 * afterwards show only at the next apply.
 */
#include "platform/i18n/Translation.h"
#include "platform/i18n/LangDispatcher.h"
#include <QVariant>

namespace tarok::i18n {

Translation::Translation(QObject* root)
    : m_root(root)
{
}

Translation::~Translation()
{
    // The linked listener captures this, so it must be gone before the object is.
    disconnect();
}

void Translation::disconnect()
{
    // The raw pointer is used only while the lifetime token taken in connectTo has not expired.
    if (m_dispatcher && !m_dispatcherLife.expired())
        m_dispatcher->unlink(m_link);
    m_dispatcher = nullptr;
    m_link = 0;
}

void Translation::addProperty(const QString& component, const char* property, const Texts3& texts)
{
    m_properties.append({component, QByteArray(property), texts});
}

void Translation::addDesignProperty(const QString& component, const char* property, const Texts3& texts)
{
    m_properties.append({component, QByteArray(property), texts, true});
}

void Translation::addString(const QString& key, const Texts3& texts)
{
    m_strings.insert(key, texts);
}

void Translation::addMessageText(ui::MessageKind title, const Texts3& texts)
{
    m_titles.append({title, texts});
}

void Translation::addMessageButton(ui::MessageButton button, const Texts3& texts)
{
    m_buttons.append({button, texts});
}

void Translation::connectTo(LangDispatcher* dispatcher)
{
    // Dropping the old link first keeps the table on one dispatcher at a time.
    disconnect();
    if (!dispatcher)
        return;
    m_dispatcher = dispatcher;
    m_dispatcherLife = dispatcher->lifetime();
    m_link = dispatcher->link([this](int language) { apply(language); });
    apply(dispatcher->ActiveLanguage());
}

// With {"Abrir", "", "Open"}, language 3 gives "Open", while 2 (empty cell) and 7 (out of range)
// give "Abrir".
QString Translation::pick(const Texts3& texts, int language)
{
    if (language >= 2 && language <= 3 && !texts[size_t(language - 1)].isEmpty())
        return texts[size_t(language - 1)];
    return texts[0];
}

QString Translation::GetText(const QString& key) const
{
    const auto it = m_strings.constFind(key);
    // An unknown key gives an empty string.
    return it == m_strings.constEnd() ? QString() : pick(*it, m_language);
}

void Translation::apply(int language)
{
    // Stored first, because installMessageTexts and GetText pick by it.
    m_language = language;
    if (m_root) {
        for (const PropertyEntry& e : std::as_const(m_properties)) {
            QObject* target = e.component.isEmpty() ? m_root.data()
                                                    : m_root->findChild<QObject*>(e.component);
            if (!target)
                continue;
            if (e.designOnly) {
                // With texts "Abrir" and "Open", a caption showing "Open" is translated, but one a
                // descendant set to "Buscar" matches none and stays.
                const QString shown = target->property(e.property.constData()).toString();
                bool own = false;
                for (int l = 1; l <= 3; ++l)
                    own = own || shown == pick(e.texts, l);
                if (!own)
                    continue;
            }
            target->setProperty(e.property.constData(), pick(e.texts, language));
        }
    }
    // A table without message texts leaves the current ones alone.
    if (!m_titles.isEmpty() || !m_buttons.isEmpty())
        installMessageTexts();
}

void Translation::installMessageTexts() const
{
    // Starting from the full Portuguese set keeps texts of an earlier table from lingering where
    // this one has no entry.
    ui::MessageTexts texts = ui::portugueseMessageTexts();
    for (const auto& [type, cells] : m_titles)
        texts.titles[type] = pick(cells, m_language);
    for (const auto& [button, cells] : m_buttons)
        texts.buttons[button] = pick(cells, m_language);
    ui::setMessageTexts(texts);
}

} // namespace tarok::i18n
