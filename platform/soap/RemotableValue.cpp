/*
 * Stores the elements of a complex value as its type descriptor lays them out, and checks each
 * access by name against that descriptor. A setter finds the element's index, compares the
 * declared type with the kind it writes and stores through slot, which gives an element storage on
 * its first write. Getters read through the const slot, so they add no storage. A setter given a
 * wrong name, type or range throws std::logic_error before the element's content changes.
 */
#include "platform/soap/RemotableValue.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include <stdexcept>

namespace soap {

namespace {

[[noreturn]] void misuse(const char* method, const QString& what)
{
    throw std::logic_error(QStringLiteral("RemotableValue::%1: %2").arg(QLatin1String(method), what).toStdString());
}

bool holdsObjects(const SoapArray& a)
{
    for (const Item& item : a)
        if (std::holds_alternative<std::unique_ptr<Remotable>>(item))
            return true;
    return false;
}

} // namespace

// Keeps a pointer to the descriptor, which must therefore outlive the value.
RemotableValue::RemotableValue(const TypeInfo& type) : m_type(&type), m_where(size_t(type.memberCount()))
{
    if (type.kind() != TypeKind::Class)
        misuse("RemotableValue", QStringLiteral("'%1' is not a class").arg(type.name()));
    // m_where keeps place + 1 in 16 bits. With 65535 members the last place is stored as 65535;
    // one member more could need 65536, which wraps to 0 and would read as never written.
    if (type.memberCount() > 0xFFFF)
        misuse("RemotableValue", QStringLiteral("'%1' has more elements than a value can hold").arg(type.name()));
}

const Slot& RemotableValue::emptySlot()
{
    static const Slot empty;
    return empty;
}

// Zero in m_where means no storage, hence the offset of one: if member 3 is the first one written,
// m_where[3] becomes 1 and the slot is m_used[0]. Growing m_used may move the slots, so a
// reference from an earlier call must not be used after another element is first written.
Slot& RemotableValue::slot(int i)
{
    quint16& at = m_where[size_t(i)];
    if (!at) {
        m_used.emplace_back();
        at = quint16(m_used.size());
    }
    return m_used[at - 1u];
}

std::unique_ptr<RemotableValue> RemotableValue::create(QStringView typeName)
{
    const TypeInfo* t = soapTypeRegistry().findByName(typeName);
    if (!t || t->kind() != TypeKind::Class)
        misuse("create", QStringLiteral("no class '%1' is registered").arg(typeName));
    return std::make_unique<RemotableValue>(*t);
}

RemotableValue::~RemotableValue()
{
    // Arrays of objects first, in declaration order, each item from first to
    // last with its slot cleared before the item goes; then single objects.
    // Declaration order, whatever order the elements were written in.
    for (const quint16 at : m_where) {
        if (!at)
            continue;
        Slot& s = m_used[at - 1u];
        if (!holdsObjects(s.array))
            continue;
        for (Item& item : s.array) {
            // The pointer is moved out and the item reset first, so code run by the object's
            // destruction, such as the release observer, would find this item already empty.
            Item taken = std::move(item);
            item = std::monostate{};
        }
        s.array.clear();
    }
    for (const quint16 at : m_where) {
        if (!at)
            continue;
        Slot& s = m_used[at - 1u];
        if (auto* p = std::get_if<std::unique_ptr<Remotable>>(&s.value)) {
            std::unique_ptr<Remotable> taken = std::move(*p);
            s.value = std::monostate{};
        }
    }
}

// Turns an element name into an index usable with m_where and members(); the method argument only
// names the caller in the error text.
int RemotableValue::require(QStringView element, const char* method) const
{
    const int i = m_type->memberIndex(element);
    if (i < 0)
        misuse(method, QStringLiteral("type '%1' has no element '%2'").arg(m_type->name(), element));
    return i;
}

// The type is looked up on each use and not in the constructor, so a value can be created before
// the types of its elements are registered.
const TypeInfo& RemotableValue::memberType(int i) const
{
    const TypeInfo* t = soapTypeRegistry().memberType(*m_type, i);
    if (!t)
        misuse("memberType", QStringLiteral("type '%1' of element '%2' is not registered")
                                 .arg(m_type->members()[size_t(i)].element->type, m_type->members()[size_t(i)].element->name));
    return *t;
}

const TypeInfo& RemotableValue::arrayItemType(int i) const
{
    const TypeInfo& array = memberType(i);
    if (array.kind() != TypeKind::Array)
        misuse("arrayItemType", QStringLiteral("element '%1' is no array").arg(m_type->members()[size_t(i)].element->name));
    const TypeInfo* item = soapTypeRegistry().itemType(array);
    if (!item)
        misuse("arrayItemType", QStringLiteral("item type '%1' of '%2' is not registered").arg(array.itemType(), array.name()));
    return *item;
}

// Marks the element as specified even when the value equals the default, such as 0 or a null
// object; this is how an optional element gets sent with such a content.
void RemotableValue::store(int i, Item value)
{
    Slot& s = slot(i);
    s.value = std::move(value);
    s.specified = true;
}

// An optional element that was never written reads the shared empty slot and gives false.
bool RemotableValue::isSpecified(QStringView element) const
{
    const int i = require(element, "isSpecified");
    return !(m_type->members()[size_t(i)].element->flags & Optional) || slot(i).specified;
}

// Relies on locals named element and i at the place of use. The last argument must be a string
// literal, because it is joined to the literal before it. The message is built only on failure.
#define SOAP_EXPECT(cond, method, what)                                                                  \
    if (!(cond))                                                                                       \
    misuse(method, QStringLiteral("element '%1' of '%2' is %3, not " what)                           \
                       .arg(element, m_type->name(), m_type->members()[size_t(i)].element->type))

void RemotableValue::setText(QStringView element, QString value)
{
    const int i = require(element, "setText");
    SOAP_EXPECT(memberType(i).builtin() == Builtin::String || memberType(i).builtin() == Builtin::XmlDocument, "setText",
                "a string");
    store(i, std::move(value));
}

void RemotableValue::setInteger(QStringView element, qint64 value)
{
    const int i = require(element, "setInteger");
    const Builtin b = memberType(i).builtin();
    SOAP_EXPECT(b == Builtin::Int || b == Builtin::Long || b == Builtin::Short || b == Builtin::UnsignedByte,
                "setInteger", "an integer");
    // Every width is stored as qint64, so the declared range has to be checked here: 300 for an
    // UnsignedByte or 40000 for a Short is refused, while a Long takes any value.
    const bool fits = b == Builtin::Long || (b == Builtin::Int && value >= INT32_MIN && value <= INT32_MAX)
        || (b == Builtin::Short && value >= INT16_MIN && value <= INT16_MAX)
        || (b == Builtin::UnsignedByte && value >= 0 && value <= 255);
    if (!fits)
        misuse("setInteger", QStringLiteral("%1 is out of range for element '%2'").arg(value).arg(element));
    store(i, value);
}

void RemotableValue::setBoolean(QStringView element, bool value)
{
    const int i = require(element, "setBoolean");
    SOAP_EXPECT(memberType(i).builtin() == Builtin::Boolean, "setBoolean", "a boolean");
    store(i, value);
}

void RemotableValue::setDouble(QStringView element, double value)
{
    const int i = require(element, "setDouble");
    SOAP_EXPECT(memberType(i).builtin() == Builtin::Double, "setDouble", "a double");
    store(i, value);
}

void RemotableValue::setEnum(QStringView element, QStringView valueName)
{
    const int i = require(element, "setEnum");
    const TypeInfo& t = memberType(i);
    SOAP_EXPECT(t.kind() == TypeKind::Enumeration, "setEnum", "an enumeration");
    const int index = t.valueIndex(valueName);
    if (index < 0)
        misuse("setEnum", QStringLiteral("'%1' is no value of '%2'").arg(valueName, t.name()));
    store(i, EnumValue{index});
}

void RemotableValue::setEnumIndex(QStringView element, int index)
{
    const int i = require(element, "setEnumIndex");
    const TypeInfo& t = memberType(i);
    SOAP_EXPECT(t.kind() == TypeKind::Enumeration, "setEnumIndex", "an enumeration");
    if (index < 0 || index >= t.values().size())
        misuse("setEnumIndex", QStringLiteral("%1 is out of range for '%2'").arg(index).arg(t.name()));
    store(i, EnumValue{index});
}

void RemotableValue::setVariant(QStringView element, QVariant value)
{
    const int i = require(element, "setVariant");
    SOAP_EXPECT(memberType(i).builtin() == Builtin::AnyType, "setVariant", "an anyType");
    store(i, std::move(value));
}

std::unique_ptr<Remotable> RemotableValue::setObject(QStringView element, std::unique_ptr<Remotable> object)
{
    const int i = require(element, "setObject");
    const TypeInfo& t = memberType(i);
    SOAP_EXPECT(t.isObjectType(), "setObject", "an object type");
    // A null object passes and clears the element; any other must pass isA for the declared type.
    // On refusal the element keeps its object, and the one passed in is destroyed with the
    // parameter.
    if (object && !object->typeInfo().isA(t))
        misuse("setObject", QStringLiteral("a '%1' does not fit element '%2' of type '%3'")
                                .arg(object->typeInfo().name(), element, t.name()));
    Slot& s = slot(i);
    std::unique_ptr<Remotable> previous;
    if (auto* p = std::get_if<std::unique_ptr<Remotable>>(&s.value))
        previous = std::move(*p);
    // The old object has already moved to previous; otherwise this assignment would destroy it
    // instead of handing it to the caller.
    store(i, std::move(object));
    return previous;
}

// Every item is checked before anything is stored, so a refused array leaves the element's content
// as it was.
SoapArray RemotableValue::setArray(QStringView element, SoapArray items)
{
    const int i = require(element, "setArray");
    const TypeInfo& item = arrayItemType(i);
    for (const Item& it : items) {
        const auto* obj = std::get_if<std::unique_ptr<Remotable>>(&it);
        const bool wantObject = item.isObjectType();
        // For object items an entry may be monostate, a null pointer or an object that passes isA;
        // for other item types it must hold no object pointer.
        if (obj ? (!wantObject || (*obj && !(*obj)->typeInfo().isA(item))) : wantObject && !std::holds_alternative<std::monostate>(it))
            misuse("setArray", QStringLiteral("an item does not fit the items '%1' of element '%2'").arg(item.name(), element));
    }
    Slot& s = slot(i);
    SoapArray previous = std::move(s.array);
    s.array = std::move(items);
    s.specified = true;
    return previous;
}

// Content of another alternative, like an element never written, reads as empty text; an unknown
// element name throws. integer, boolean, number, enumIndex and variant do the same with their own
// defaults.
QString RemotableValue::text(QStringView element) const
{
    const auto* v = std::get_if<QString>(&slot(require(element, "text")).value);
    return v ? *v : QString();
}

qint64 RemotableValue::integer(QStringView element) const
{
    const auto* v = std::get_if<qint64>(&slot(require(element, "integer")).value);
    return v ? *v : 0;
}

bool RemotableValue::boolean(QStringView element) const
{
    const auto* v = std::get_if<bool>(&slot(require(element, "boolean")).value);
    return v && *v;
}

double RemotableValue::number(QStringView element) const
{
    const auto* v = std::get_if<double>(&slot(require(element, "number")).value);
    return v ? *v : 0.0;
}

int RemotableValue::enumIndex(QStringView element) const
{
    const auto* v = std::get_if<EnumValue>(&slot(require(element, "enumIndex")).value);
    return v ? v->index : 0;
}

QString RemotableValue::enumName(QStringView element) const
{
    const int i = require(element, "enumName");
    const TypeInfo& t = memberType(i);
    // Refusing an empty enumeration keeps index 0, the default of an unwritten element, valid for
    // the list.
    if (t.kind() != TypeKind::Enumeration || t.values().isEmpty())
        misuse("enumName", QStringLiteral("element '%1' is no enumeration").arg(element));
    return t.values()[enumIndex(element)];
}

QVariant RemotableValue::variant(QStringView element) const
{
    const auto* v = std::get_if<QVariant>(&slot(require(element, "variant")).value);
    return v ? *v : QVariant();
}

const Remotable* RemotableValue::object(QStringView element) const
{
    const auto* v = std::get_if<std::unique_ptr<Remotable>>(&slot(require(element, "object")).value);
    return v ? v->get() : nullptr;
}

const RemotableValue* RemotableValue::value(QStringView element) const
{
    return dynamic_cast<const RemotableValue*>(object(element));
}

// as_const selects the const overload; without it the call would recurse without end. Casting
// const away is allowed because the object is owned through a non-const pointer.
RemotableValue* RemotableValue::value(QStringView element)
{
    return const_cast<RemotableValue*>(std::as_const(*this).value(element));
}

const XsDecimal* RemotableValue::decimal(QStringView element) const
{
    return dynamic_cast<const XsDecimal*>(object(element));
}

const XsDateTime* RemotableValue::dateTime(QStringView element) const
{
    return dynamic_cast<const XsDateTime*>(object(element));
}

// Returns a reference and no copy: a first write to another element may invalidate it, and for an
// element never written it is the shared empty array, which a later write does not fill.
const SoapArray& RemotableValue::array(QStringView element) const
{
    return slot(require(element, "array")).array;
}

} // namespace soap
