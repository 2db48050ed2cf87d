#pragma once
#include "platform/soap/Remotable.h"
#include "platform/soap/TypeInfo.h"
#include <QString>
#include <QVariant>
#include <memory>
#include <variant>
#include <vector>

namespace soap {

class XsDecimal;
class XsDateTime;

// An enumeration value by its position in the enumeration's list.
struct EnumValue {
    int index = 0;
    bool operator==(const EnumValue&) const = default;
};

// One element's content or one array item. Numbers of every width are kept
// as qint64; monostate is the default of the element's kind (zero, false,
// empty text, first enumeration value, no object).
using Item = std::variant<std::monostate, QString, qint64, bool, double, EnumValue, QVariant, std::unique_ptr<Remotable>>;
using SoapArray = std::vector<Item>;

struct Slot {
    Item value;
    SoapArray array;
    bool specified = false;
};

// A value of a complex type, built from its type's table of elements.
// It owns every object it holds; writing an object or array element hands
// back what the element held before, which then belongs to the caller.
class RemotableValue final : public Remotable {
public:
    explicit RemotableValue(const TypeInfo& type);
    // A new value of the class registered under that name; throws std::logic_error if none.
    static std::unique_ptr<RemotableValue> create(QStringView typeName);
    ~RemotableValue() override;

    const TypeInfo& typeInfo() const override { return *m_type; }

    // The stored-test: the specified flag of an optional element, true for any other.
    bool isSpecified(QStringView element) const;

    void setText(QStringView element, QString value);
    void setInteger(QStringView element, qint64 value);
    void setBoolean(QStringView element, bool value);
    void setDouble(QStringView element, double value);
    void setEnum(QStringView element, QStringView valueName);
    void setEnumIndex(QStringView element, int index);
    void setVariant(QStringView element, QVariant value);
    [[nodiscard]] std::unique_ptr<Remotable> setObject(QStringView element, std::unique_ptr<Remotable> object);
    [[nodiscard]] SoapArray setArray(QStringView element, SoapArray items);

    QString text(QStringView element) const;
    qint64 integer(QStringView element) const;
    bool boolean(QStringView element) const;
    double number(QStringView element) const;
    QString enumName(QStringView element) const;
    int enumIndex(QStringView element) const;
    QVariant variant(QStringView element) const;
    const Remotable* object(QStringView element) const;
    const RemotableValue* value(QStringView element) const;
    RemotableValue* value(QStringView element);
    const XsDecimal* decimal(QStringView element) const;
    const XsDateTime* dateTime(QStringView element) const;
    const SoapArray& array(QStringView element) const;

    // Member access by index, for the message converter. An element never
    // written has no storage of its own and reads as a default slot; the
    // non-const access gives it storage.
    int indexOf(QStringView element) const { return m_type->memberIndex(element); }
    const Slot& slot(int i) const
    {
        const quint16 at = m_where[size_t(i)];
        return at ? m_used[at - 1u] : emptySlot();
    }
    Slot& slot(int i);
    // Gives back storage reserved beyond the elements written so far.
    void squeeze() { m_used.shrink_to_fit(); }
    // The member's type as registered; throws std::logic_error if not registered yet.
    const TypeInfo& memberType(int i) const;
    const TypeInfo& arrayItemType(int i) const;

private:
    int require(QStringView element, const char* method) const;
    void store(int i, Item value);

    static const Slot& emptySlot();

    const TypeInfo* m_type;
    // Records carry many elements and responses fill few of them: storage
    // goes only to the elements written, in the order they were written.
    std::vector<quint16> m_where; // per member: 1 + its place in m_used, 0 when never written
    std::vector<Slot> m_used;
};

} // namespace soap
