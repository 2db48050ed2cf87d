/*
 * Binds a label and a check box to one field of a query's current record. Events from the query
 * link, and a change of query or field, lead to show, which reads the field again; a missing field
 * or closed query shows as empty or unchecked. The check box also writes back on a click.
 */
#include "platform/ui/DBText.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

namespace tarok::ui {

DBText::DBText(QWidget* parent) : QLabel(parent) {}

void DBText::setDataSet(db::Query* query)
{
    m_link.setDataSet(query);
    show();
}

void DBText::setDataField(const QString& field)
{
    m_field = field;
    show();
}

void DBText::show()
{
    db::Query* q = m_link.dataSet();
    db::Field* f = q && q->Active() ? q->FindField(m_field) : nullptr;
    setText(f ? f->DisplayText() : QString());
}

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_showing)
            return;
        Application::guard([&] {
            db::Query* q = m_link.dataSet();
            if (q && q->Active()) {
                // Entering edit can make show put the stored value back in the box; the write
                // below still uses `checked`, taken at the click.
                if (q->State() == db::DataSetState::Browse)
                    q->Edit();
                q->FieldByName(m_field).setValue(checked ? ValueChecked : ValueUnchecked);
            }
            // Runs after the write, and also when no query is open; a write that throws skips it.
            if (OnClick)
                OnClick(this);
        });
    });
}

void DBCheckBox::setDataSet(db::Query* query)
{
    m_link.setDataSet(query);
    show();
}

void DBCheckBox::setDataField(const QString& field)
{
    m_field = field;
    show();
}

void DBCheckBox::show()
{
    db::Query* q = m_link.dataSet();
    db::Field* f = q && q->Active() ? q->FindField(m_field) : nullptr;
    m_showing = true;
    setChecked(f && f->AsString() == ValueChecked);
    m_showing = false;
}

} // namespace tarok::ui
