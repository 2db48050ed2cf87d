/*
 * Maps type descriptors to XML names and back, and class names to descriptors. Registrations all
 * pass through add(), which appends an entry and fills the lookup tables; these keep the first
 * registration when a later one claims the same key. Public methods take the mutex around the
 * shared tables, while member and item types are looked up by name once and then cached in the
 * descriptor itself. The registry stores plain pointers to types registered from outside, so those
 * descriptors must live as long as they can be looked up.
 */
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/SoapError.h"

namespace soap {

TypeRegistry::TypeRegistry()
{
    static const std::pair<const char*, Builtin> builtins[] = {
        {"string", Builtin::String},   {"int", Builtin::Int},         {"long", Builtin::Long},
        {"short", Builtin::Short},     {"unsignedByte", Builtin::UnsignedByte},
        {"boolean", Builtin::Boolean}, {"double", Builtin::Double},   {"decimal", Builtin::Decimal},
        {"dateTime", Builtin::DateTime}, {"anyType", Builtin::AnyType}, {"schema", Builtin::XmlDocument}};
    // No lock is needed here, since no other thread can reach the object before its constructor
    // ends. m_builtins is not changed afterwards, which lets builtin() read it unlocked.
    for (auto [name, b] : builtins) {
        m_builtins.push_back(TypeInfo::makeBuiltin(QLatin1String(name), b));
        add(*m_builtins.back(), QString::fromUtf16(XmlSchemaNamespace), QLatin1String(name), {}, true, 0);
    }
}

TypeRegistry::~TypeRegistry() = default;

// The caller holds m_mutex. An empty namespace becomes "urn:" plus the type's unit, and an empty
// name becomes the type's own name.
void TypeRegistry::add(const TypeInfo& type, QString ns, QString name, const QString& externalName, bool scalar,
                       int multiRef)
{
    if (ns.isEmpty())
        ns = QStringLiteral("urn:") + type.unit();
    if (name.isEmpty())
        name = type.name();
    // The same type under the same name is dropped, even if the namespace or external name
    // differs. Under another name it gets a further entry.
    for (auto it = m_all.constFind(&type); it != m_all.constEnd() && it.key() == &type; ++it)
        if (m_entries[*it].name == name)
            return;
    // The tables keep indexes, not pointers, because m_entries may reallocate as it grows.
    const size_t index = m_entries.size();
    m_entries.push_back({&type, std::move(ns), std::move(name), externalName, scalar, multiRef, {}});
    const TypeEntry& e = m_entries.back();
    m_all.insert(&type, index);
    // Lookups answer with the first registration.
    if (!m_first.contains(&type))
        m_first.insert(&type, index);
    // The line break in the key keeps the two parts apart: "ab" with "c" and "a" with "bc" would
    // otherwise give the same key.
    const QString xml = key(e.ns, e.xmlName());
    if (!m_byXmlName.contains(xml))
        m_byXmlName.insert(xml, index);
    if (!m_byName.contains(type.name()))
        m_byName.insert(type.name(), &type);
}

void TypeRegistry::registerClass(const TypeInfo& type, const QString& ns, const QString& name,
                                 const QString& externalName, bool scalar, int multiRef)
{
    QMutexLocker lock(&m_mutex);
    add(type, ns, name, externalName, scalar, multiRef);
}

void TypeRegistry::registerSimpleType(const TypeInfo& type, const QString& ns, const QString& name,
                                      const QString& externalName)
{
    QMutexLocker lock(&m_mutex);
    add(type, ns, name, externalName, false, 0);
}

void TypeRegistry::registerElementText(const TypeInfo& type, const QString& element, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_first.constFind(&type);
    if (it == m_first.constEnd())
        return;
    m_entries[*it].elementTexts.emplace_back(element, text);
}

TypeRegistry::QualifiedName TypeRegistry::xmlName(const TypeInfo& type)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_first.constFind(&type);
    if (it == m_first.constEnd()) {
        // Calls add() directly because the mutex is already held and is not recursive;
        // registerClass() would deadlock here.
        add(type, {}, {}, {}, false, 0);
        it = m_first.constFind(&type);
    }
    const TypeEntry& e = m_entries[*it];
    return {e.ns, e.xmlName()};
}

const TypeInfo* TypeRegistry::typeOf(QStringView ns, QStringView xmlName) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_byXmlName.constFind(key(ns, xmlName));
    return it == m_byXmlName.constEnd() ? nullptr : m_entries[*it].type;
}

QString TypeRegistry::elementText(const TypeInfo& type, QStringView element) const
{
    QMutexLocker lock(&m_mutex);
    // Walks from the type up to its root base, so the nearest text wins. A twin without texts of
    // its own thus answers with those of the type it stands for.
    for (const TypeInfo* t = &type; t; t = t->base()) {
        auto it = m_first.constFind(t);
        if (it == m_first.constEnd())
            continue;
        for (const auto& [name, text] : m_entries[*it].elementTexts)
            if (name == element)
                return text;
    }
    return {};
}

QString TypeRegistry::itemName(const TypeInfo& owner, int member) const
{
    // The index is not checked, so it must be below owner.memberCount(). The lock is taken inside
    // elementText() and must not be held here.
    const TypeInfo::Member& m = owner.members()[size_t(member)];
    return AttributeText::parse(elementText(*m.declaring, m.element->name)).value(u"ArrayItemName");
}

const TypeInfo* TypeRegistry::findByName(QStringView name) const
{
    QMutexLocker lock(&m_mutex);
    return m_byName.value(name.toString(), nullptr);
}

const TypeInfo* TypeRegistry::memberType(const TypeInfo& owner, int member) const
{
    // The lock is taken only while the cell is empty. A failed lookup is not cached, so a type
    // registered later is still found; threads that race store the same pointer, because a name in
    // m_byName is never remapped.
    return owner.resolved(member, [this](const QString& n) { return findByName(n); });
}

const TypeInfo* TypeRegistry::itemType(const TypeInfo& array) const
{
    return array.resolved(array.memberCount(), [this](const QString& n) { return findByName(n); });
}

const TypeInfo& TypeRegistry::requiredMemberType(const TypeInfo& owner, int member) const
{
    if (const TypeInfo* t = memberType(owner, member))
        return *t;
    const auto& element = *owner.members()[size_t(member)].element;
    throw SoapError(QStringLiteral("type '%1' of element '%2' in '%3' is not registered")
                        .arg(element.type, element.name, owner.name()));
}

const TypeInfo& TypeRegistry::requiredItemType(const TypeInfo& array) const
{
    if (const TypeInfo* t = itemType(array))
        return *t;
    throw SoapError(QStringLiteral("item type '%1' of '%2' is not registered").arg(array.itemType(), array.name()));
}

const TypeInfo& TypeRegistry::builtin(Builtin b) const
{
    for (const auto& t : m_builtins)
        if (t->builtin() == b)
            return *t;
    throw std::logic_error("TypeRegistry::builtin: unknown built-in");
}

std::vector<TypeEntry> TypeRegistry::entries() const
{
    // Returns a copy, so the caller can walk it while other threads go on registering.
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

size_t TypeRegistry::entryCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.size();
}

TypeRegistry& soapTypeRegistry()
{
    // The language makes this first-use construction thread-safe.
    static TypeRegistry registry;
    return registry;
}

} // namespace soap
