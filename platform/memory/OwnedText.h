#pragma once
#include <QString>
#include <QStringList>

namespace tarok::memory {

// A text whose characters lie in its own allocation. A literal (QStringLiteral) or a text
// made over raw data keeps its characters where they lie, in the read-only data of the
// shared object that made it: a host that keeps such a text once that object is unloaded
// reads memory that is gone. What a library hands a host passes through here once, as it is
// handed over: such a text is copied, any other is shared as Qt shares it, at no cost.
inline bool ownsItsCharacters(const QString& text)
{
    return text.isNull() || text.data_ptr().isMutable();
}

inline QString ownedText(const QString& text)
{
    return ownsItsCharacters(text) ? text : QString(text.constData(), text.size());
}

inline void ownText(QString& text)
{
    if (!ownsItsCharacters(text))
        text = ownedText(text);
}

// A list is detached only where a text of it is copied: one the host shares (a copy it kept)
// stays shared while every text of it is already in memory of its own.
inline void ownTexts(QStringList& texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!ownsItsCharacters(texts.at(i)))
            texts[i] = ownedText(texts.at(i));
}

} // namespace tarok::memory
