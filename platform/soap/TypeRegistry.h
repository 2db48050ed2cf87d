#pragma once
#include "platform/soap/AttributeText.h"
#include "platform/soap/TypeInfo.h"
#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>
#include <vector>

namespace soap {

inline constexpr char16_t XmlSchemaNamespace[] = u"http://www.w3.org/2001/XMLSchema";

// One registration of a class or simple type.
struct TypeEntry {
    const TypeInfo* type = nullptr;
    QString ns;
    QString name;
    QString externalName;
    bool scalar = false;
    int multiRef = 0; // the run time's default
    std::vector<std::pair<QString, QString>> elementTexts; // element name, registered text

    const QString& xmlName() const { return externalName.isEmpty() ? name : externalName; }
};

// The type registry: classes, simple types and element texts, one lock over
// every registration and lookup. First registration wins.
class TypeRegistry {
public:
    TypeRegistry(); // registers the XML Schema built-ins
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    void registerClass(const TypeInfo& type, const QString& ns, const QString& name = {},
                       const QString& externalName = {}, bool scalar = false, int multiRef = 0);
    void registerSimpleType(const TypeInfo& type, const QString& ns, const QString& name = {},
                            const QString& externalName = {});
    // Appended to the type's first entry; dropped for a type that is not registered.
    void registerElementText(const TypeInfo& type, const QString& element, const QString& text);

    struct QualifiedName {
        QString ns;
        QString name;
    };
    // From the type's first entry; a class asked for unregistered is registered on the spot.
    QualifiedName xmlName(const TypeInfo& type);
    // The first entry with that namespace and XML name.
    const TypeInfo* typeOf(QStringView ns, QStringView xmlName) const;
    // The type's text for the element, else its ancestors'; empty when none.
    QString elementText(const TypeInfo& type, QStringView element) const;
    // The ArrayItemName of member i of `owner` (from the declaring type's text); empty when none.
    QString itemName(const TypeInfo& owner, int member) const;

    // The first registered type with that class name (element types name their type this way).
    const TypeInfo* findByName(QStringView name) const;
    const TypeInfo* memberType(const TypeInfo& owner, int member) const;
    const TypeInfo* itemType(const TypeInfo& array) const;
    // The same, for a message being written: an unregistered type is a SoapError naming it.
    const TypeInfo& requiredMemberType(const TypeInfo& owner, int member) const;
    const TypeInfo& requiredItemType(const TypeInfo& array) const;
    const TypeInfo& builtin(Builtin b) const;

    std::vector<TypeEntry> entries() const;
    size_t entryCount() const;

private:
    void add(const TypeInfo& type, QString ns, QString name, const QString& externalName, bool scalar, int multiRef);
    static QString key(QStringView ns, QStringView name)
    {
        QString k;
        k.reserve(ns.size() + name.size() + 1);
        k.append(ns).append(u'\n').append(name);
        return k;
    }

    mutable QMutex m_mutex;
    std::vector<TypeEntry> m_entries;
    QHash<const TypeInfo*, size_t> m_first;
    QMultiHash<const TypeInfo*, size_t> m_all;
    QHash<QString, size_t> m_byXmlName;
    QHash<QString, const TypeInfo*> m_byName;
    std::vector<std::unique_ptr<TypeInfo>> m_builtins;
};

// The run time's type registry, created on first use.
TypeRegistry& soapTypeRegistry();

} // namespace soap
