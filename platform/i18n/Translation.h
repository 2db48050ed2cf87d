#pragma once
#include "platform/ui/MessageService.h"
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

namespace tarok::i18n {

class LangDispatcher;

// Portuguese, Spanish, English; an empty cell keeps the Portuguese text.
using Texts3 = std::array<QString, 3>;

// One window's table of texts in three languages: component properties (captions, hints,
// the window's caption), stored texts read by key, and the message-box titles and buttons.
// Follows the dispatcher it is connected to.
class Translation {
public:
    explicit Translation(QObject* root);
    ~Translation();
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    // `component` is an object name under the root ("" for the root itself); `property`
    // a Qt property ("text", "toolTip", "windowTitle").
    void addProperty(const QString& component, const char* property, const Texts3& texts);
    // The same for a value a descendant window may replace (a base window's caption): set
    // only while the property still shows one of these texts, so a descendant keeps its own.
    void addDesignProperty(const QString& component, const char* property, const Texts3& texts);
    void addString(const QString& key, const Texts3& texts);
    void addMessageText(ui::MessageKind title, const Texts3& texts);
    void addMessageButton(ui::MessageButton button, const Texts3& texts);

    void connectTo(LangDispatcher* dispatcher);
    int language() const { return m_language; }

    // The stored text in the active language.
    QString GetText(const QString& key) const;
    // Applies a language to the window's components and message texts.
    void apply(int language);
    // Makes this table's message-box texts the current ones.
    void installMessageTexts() const;

    static QString pick(const Texts3& texts, int language);

private:
    void disconnect();

    struct PropertyEntry {
        QString component;
        QByteArray property;
        Texts3 texts;
        bool designOnly = false;
    };
    QPointer<QObject> m_root;
    LangDispatcher* m_dispatcher = nullptr;
    std::weak_ptr<void> m_dispatcherLife;
    int m_link = 0;
    int m_language = 1;
    QList<PropertyEntry> m_properties;
    QHash<QString, Texts3> m_strings;
    QList<QPair<ui::MessageKind, Texts3>> m_titles;
    QList<QPair<ui::MessageButton, Texts3>> m_buttons;
};

} // namespace tarok::i18n
