#pragma once
#include "platform/db/QueryLink.h"
#include <QCheckBox>
#include <QLabel>

namespace tarok::ui {

// The data-aware text: shows one field of its query's current record, as the field's
// display format gives it; empty while the query is closed.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
    void setDataSet(db::Query* query);
    void setDataField(const QString& field);
    QString DataField() const { return m_field; }

private:
    void show();
    db::QueryLink m_link{[this](db::DataEvent) { show(); }};
    QString m_field;
};

// The data-aware check box: checked while the field holds ValueChecked; a click writes
// ValueChecked or ValueUnchecked into the field (putting the query into edit).
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(const QString& caption, QWidget* parent = nullptr);
    void setDataSet(db::Query* query);
    void setDataField(const QString& field);
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    std::function<void(QObject* sender)> OnClick;

private:
    void show();
    db::QueryLink m_link{[this](db::DataEvent event) {
        if (event != db::DataEvent::UpdateRecord)
            show();
    }};
    QString m_field;
    bool m_showing = false;
};

} // namespace tarok::ui
