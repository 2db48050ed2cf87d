#pragma once
#include "platform/db/Query.h"

namespace tarok::db {

// A data-aware control's link to its query: told the query's data events while linked,
// unlinked when the control goes, and left empty (after hearing Destroyed) when the query
// goes first.
class QueryLink {
public:
    explicit QueryLink(Query::DataLink handler) : m_handler(std::move(handler)) {}
    ~QueryLink() { unlink(); }
    QueryLink(const QueryLink&) = delete;
    QueryLink& operator=(const QueryLink&) = delete;

    Query* dataSet() const { return m_query; }
    void setDataSet(Query* query)
    {
        unlink();
        m_query = query;
        if (m_query)
            m_id = m_query->addDataLink([this](DataEvent event) { told(event); });
    }

private:
    void unlink()
    {
        if (m_query && m_id)
            m_query->removeDataLink(m_id);
        m_query = nullptr;
        m_id = 0;
    }
    void told(DataEvent event)
    {
        if (event == DataEvent::Destroyed) {
            m_query = nullptr;
            m_id = 0;
        }
        m_handler(event);
    }

    Query::DataLink m_handler;
    Query* m_query = nullptr;
    int m_id = 0;
};

} // namespace tarok::db
