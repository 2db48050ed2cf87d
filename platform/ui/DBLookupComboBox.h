#pragma once
#include "platform/db/QueryLink.h"
#include <QComboBox>
#include <QVariant>
#include <functional>

namespace tarok::ui {

// The lookup box without a data field: lists one field of its list query's rows and keeps
// the key field of the row chosen. Choosing a row, or setting the key, moves the list
// query to that row; a key no row holds leaves the box empty and the query where it was.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    void setListSource(db::Query* list, const QString& keyField, const QString& listField);
    db::Query* listSource() const { return m_link.dataSet(); }

    QVariant KeyValue() const { return m_key; }
    void setKeyValue(const QVariant& key);

    using Handler = std::function<void(QObject* sender)>;
    // When the drop-down list closes, whether or not the choice changed.
    Handler OnCloseUp;

    void hidePopup() override;

private:
    void dataEvent(db::DataEvent event);
    void fill();
    int rowOf(const QVariant& key) const;
    db::QueryLink m_link{[this](db::DataEvent event) { dataEvent(event); }};
    QString m_keyField;
    QString m_listField;
    QVariantList m_keys;
    QVariant m_key;
    bool m_filling = false;
};

} // namespace tarok::ui
