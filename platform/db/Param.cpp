/*
 * Chooses a parameter's bind type from the variant it is given and passes the value to the
 * matching typed setter, which sets type, value and bound flag together.
 */
#include "platform/db/Param.h"

namespace tarok::db {

void Param::setValue(const QVariant& v)
{
    m_bound = true;
    // A null keeps the type set earlier, so a typed null can still be sent, and it counts as
    // bound.
    if (v.isNull()) {
        m_value = QVariant();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        setAsInteger(v.toLongLong());
        break;
    case QMetaType::Bool:
        setAsInteger(v.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(v.toDouble());
        break;
    case QMetaType::QDateTime:
        setAsDateTime(v.toDateTime());
        break;
    case QMetaType::QDate:
        setAsDateTime(v.toDate().startOfDay());
        break;
    case QMetaType::QByteArray:
        setAsBlob(v.toByteArray());
        break;
    default:
        setAsString(v.toString());
        break;
    }
}

} // namespace tarok::db
