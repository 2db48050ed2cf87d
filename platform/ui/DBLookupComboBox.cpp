/*
 * Fills a combo box from a list query and keeps the chosen row's key in step with that query's
 * current record. Box row i, m_keys[i] and record i + 1 belong together, which is why fill
 * rebuilds them in one pass. Choices by key press, by closing the list and by code all end in
 * setKeyValue.
 */
#include "platform/ui/DBLookupComboBox.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include <QAbstractItemView>

namespace tarok::ui {

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Keys in a closed box move the choice as the list does; the list query follows.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!view()->isVisible() && index >= 0 && index < m_keys.size())
            setKeyValue(m_keys[index]);
    });
}

DBLookupComboBox::~DBLookupComboBox() = default;

void DBLookupComboBox::setListSource(db::Query* list, const QString& keyField, const QString& listField)
{
    m_keyField = keyField;
    m_listField = listField;
    m_link.setDataSet(list);
    fill();
}

void DBLookupComboBox::dataEvent(db::DataEvent event)
{
    if (event == db::DataEvent::ActiveChanged || event == db::DataEvent::DataSetChanged || event == db::DataEvent::Destroyed)
        fill();
}

void DBLookupComboBox::fill()
{
    // While this is set, hidePopup neither takes a key from the half-built list nor calls
    // OnCloseUp.
    m_filling = true;
    clear();
    m_keys.clear();
    db::Query* list = listSource();
    if (list && list->Active()) {
        const db::Field& key = list->FieldByName(m_keyField);
        const db::Field& text = list->FieldByName(m_listField);
        for (int r = 0; r < list->RecordCount(); ++r) {
            m_keys.append(list->storedValue(r, key.Index()));
            addItem(text.DisplayTextAt(r));
        }
    }
    // m_key itself is left alone, so a choice that vanishes when the list query closes comes back
    // when it reopens with that key.
    setCurrentIndex(rowOf(m_key));
    m_filling = false;
}

int DBLookupComboBox::rowOf(const QVariant& key) const
{
    if (key.isNull() || !key.isValid())
        return -1;
    for (int i = 0; i < m_keys.size(); ++i)
        if (!m_keys[i].isNull() && m_keys[i].toString() == key.toString())
            return i;
    // A second pass by number finds keys whose texts differ: "5.0" matches a stored 5. In both
    // passes the first matching row wins.
    bool ok = false;
    const double wanted = key.toDouble(&ok);
    if (ok)
        for (int i = 0; i < m_keys.size(); ++i)
            if (!m_keys[i].isNull() && m_keys[i].toDouble() == wanted)
                return i;
    return -1;
}

void DBLookupComboBox::setKeyValue(const QVariant& key)
{
    const int row = rowOf(key);
    m_key = row >= 0 ? key : QVariant();
    m_filling = true;
    setCurrentIndex(row);
    m_filling = false;
    db::Query* list = listSource();
    // RecNo counts from 1. A query already on the row is not moved again.
    if (row >= 0 && list && list->Active() && list->RecNo() != row + 1)
        list->setRecNo(row + 1);
}

void DBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (m_filling)
        return;
    const int index = currentIndex();
    if (index >= 0 && index < m_keys.size())
        setKeyValue(m_keys[index]);
    if (OnCloseUp)
        Application::guard([this] { OnCloseUp(this); });
}

} // namespace tarok::ui
