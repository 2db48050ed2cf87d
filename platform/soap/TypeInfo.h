#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

namespace soap {

enum class TypeKind { Builtin, Class, Enumeration, Array };

// The XML Schema built-ins the run time maps element types to.
// XmlDocument is no XML Schema type: an element that holds a whole XML
// document (the global element "schema" of a data set), kept as its text.
enum class Builtin { None, String, Int, Long, Short, UnsignedByte, Boolean, Double, Decimal, DateTime, AnyType, XmlDocument };

// One element of a value class, as its type table lists it.
struct ElementInfo {
    QString name;
    QString type;       // an XML Schema built-in ("string", "int", ...) or a registered type's name
    unsigned flags = 0;
    QString item = {};  // item name of an array element, registered as its element text
};

// The "class" of a value: a complex type, an enumeration, an array type or a
// built-in. Descriptors are created once and never move; the registries map
// them to namespaces and XML names.
class TypeInfo {
public:
    struct Member {
        const ElementInfo* element;
        const TypeInfo* declaring; // the type whose namespace qualifies the element
    };

    static std::unique_ptr<TypeInfo> makeClass(QString name, QString unit, std::vector<ElementInfo> elements,
                                               const TypeInfo* base = nullptr);
    // The member-less subtype that stands for the global element of the same name.
    static std::unique_ptr<TypeInfo> makeTwin(const TypeInfo& of, QString name);
    static std::unique_ptr<TypeInfo> makeEnumeration(QString name, QString unit, QStringList values);
    static std::unique_ptr<TypeInfo> makeArray(QString name, QString unit, QString itemType);
    static std::unique_ptr<TypeInfo> makeBuiltin(QString xmlName, Builtin builtin, QString unit = {});

    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeKind kind() const { return m_kind; }
    Builtin builtin() const { return m_builtin; }
    const QString& name() const { return m_name; }
    const QString& unit() const { return m_unit; }
    const TypeInfo* base() const { return m_base; }
    bool isTwin() const { return m_twin; }
    bool isA(const TypeInfo& other) const;

    // Class: own elements in declaration order, and every member, the base's first.
    const std::vector<ElementInfo>& ownElements() const { return m_own; }
    const std::vector<Member>& members() const { return m_members; }
    int memberCount() const { return int(m_members.size()); }
    // Index of the member of that name; `hint` is tried first (wire order makes it the usual hit).
    int memberIndex(QStringView name, int hint = 0) const;

    // Enumeration.
    const QStringList& values() const { return m_values; }
    int valueIndex(QStringView name) const;

    // Array.
    const QString& itemType() const { return m_itemType; }

    // Resolved type of member i (or, for i == memberCount(), of the array item),
    // cached once found; `resolve` maps a type name to its registered descriptor.
    template <class Resolve>
    const TypeInfo* resolved(int i, Resolve&& resolve) const
    {
        const TypeInfo* t = m_resolved[i].load(std::memory_order_acquire);
        if (!t) {
            t = resolve(i == memberCount() ? m_itemType : m_members[i].element->type);
            if (t)
                m_resolved[i].store(t, std::memory_order_release);
        }
        return t;
    }

    // True when a value of this type owns objects (complex values, decimals,
    // date-times or arrays of them): only then its destructor has work.
    bool isObjectType() const { return m_kind == TypeKind::Class || m_builtin == Builtin::Decimal || m_builtin == Builtin::DateTime; }

private:
    TypeInfo() = default;
    void finish();

    TypeKind m_kind = TypeKind::Class;
    Builtin m_builtin = Builtin::None;
    QString m_name;
    QString m_unit;
    const TypeInfo* m_base = nullptr;
    bool m_twin = false;
    std::vector<ElementInfo> m_own;
    std::vector<Member> m_members;
    QStringList m_values;
    QString m_itemType;
    std::unique_ptr<std::atomic<const TypeInfo*>[]> m_resolved;
};

// The XML Schema built-in of that name, or Builtin::None.
Builtin builtinByName(QStringView xmlName);

} // namespace soap
