/*
 * Builds type descriptors and answers name lookups on them. Every factory leads to finish(), which
 * flattens inherited and own elements into one member list and allocates the cells that cache
 * resolved types. Once a factory has returned, only those atomic cells still change, through
 * resolved(), so the searches here read without a lock.
 */
#include "platform/soap/TypeInfo.h"

namespace soap {

std::unique_ptr<TypeInfo> TypeInfo::makeClass(QString name, QString unit, std::vector<ElementInfo> elements,
                                              const TypeInfo* base)
{
    std::unique_ptr<TypeInfo> t(new TypeInfo);
    t->m_kind = TypeKind::Class;
    t->m_name = std::move(name);
    t->m_unit = std::move(unit);
    t->m_base = base;
    t->m_own = std::move(elements);
    t->finish();
    return t;
}

std::unique_ptr<TypeInfo> TypeInfo::makeTwin(const TypeInfo& of, QString name)
{
    // The empty element list leaves the twin with exactly the members of `of`, still declared by
    // `of`, so their namespaces do not change.
    auto t = makeClass(std::move(name), of.unit(), {}, &of);
    t->m_twin = true;
    return t;
}

std::unique_ptr<TypeInfo> TypeInfo::makeEnumeration(QString name, QString unit, QStringList values)
{
    std::unique_ptr<TypeInfo> t(new TypeInfo);
    t->m_kind = TypeKind::Enumeration;
    t->m_name = std::move(name);
    t->m_unit = std::move(unit);
    t->m_values = std::move(values);
    t->finish();
    return t;
}

std::unique_ptr<TypeInfo> TypeInfo::makeArray(QString name, QString unit, QString itemType)
{
    std::unique_ptr<TypeInfo> t(new TypeInfo);
    t->m_kind = TypeKind::Array;
    t->m_name = std::move(name);
    t->m_unit = std::move(unit);
    t->m_itemType = std::move(itemType);
    t->finish();
    return t;
}

std::unique_ptr<TypeInfo> TypeInfo::makeBuiltin(QString xmlName, Builtin builtin, QString unit)
{
    std::unique_ptr<TypeInfo> t(new TypeInfo);
    t->m_unit = std::move(unit);
    t->m_kind = TypeKind::Builtin;
    t->m_builtin = builtin;
    t->m_name = std::move(xmlName);
    t->finish();
    return t;
}

void TypeInfo::finish()
{
    // Copied entries point into the base's m_own, so the base must be finished first and must
    // outlive this type. A base with a and b plus an own c gives indexes 0, 1 and 2.
    if (m_base)
        m_members = m_base->m_members;
    for (const ElementInfo& e : m_own)
        m_members.push_back({&e, this});
    // The extra cell holds the array item type; an array has no members, so its item sits in cell
    // 0.
    const size_t cells = m_members.size() + 1;
    m_resolved = std::make_unique<std::atomic<const TypeInfo*>[]>(cells);
    for (size_t i = 0; i < cells; ++i)
        m_resolved[i].store(nullptr, std::memory_order_relaxed);
}

bool TypeInfo::isA(const TypeInfo& other) const
{
    for (const TypeInfo* t = this; t; t = t->m_base)
        if (t == &other)
            return true;
    return false;
}

int TypeInfo::memberIndex(QStringView name, int hint) const
{
    const int n = memberCount();
    if (n == 0)
        return -1;
    // Goes round the list once from the hint, so a wrong hint costs time but not the match: with n
    // = 3 and hint = 2 it tries 2, 0, 1. The hint must not be negative.
    for (int k = 0; k < n; ++k) {
        const int i = (hint + k) % n;
        if (m_members[i].element->name == name)
            return i;
    }
    return -1;
}

int TypeInfo::valueIndex(QStringView name) const
{
    for (int i = 0; i < m_values.size(); ++i)
        if (m_values[i] == name)
            return i;
    return -1;
}

Builtin builtinByName(QStringView n)
{
    static const std::pair<const char16_t*, Builtin> names[] = {
        {u"string", Builtin::String},   {u"int", Builtin::Int},         {u"long", Builtin::Long},
        {u"short", Builtin::Short},     {u"unsignedByte", Builtin::UnsignedByte},
        {u"boolean", Builtin::Boolean}, {u"double", Builtin::Double},   {u"decimal", Builtin::Decimal},
        {u"dateTime", Builtin::DateTime}, {u"anyType", Builtin::AnyType}};
    for (auto [name, b] : names)
        if (n == QStringView(name))
            return b;
    return Builtin::None;
}

} // namespace soap
