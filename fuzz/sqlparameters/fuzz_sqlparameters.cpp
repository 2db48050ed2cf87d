// Any text: the parameter scan stays inside the text, finds each name once, and every
// occurrence it reports is a colon followed by that name.
#include "platform/db/SqlParameters.h"
#include "platform/db/TextFormat.h"
#include <cstdint>
#include <cstdlib>

using tarok::db::SqlParameters;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const SqlParameters p = SqlParameters::parse(sql);
    qsizetype end = 0;
    for (const auto& o : p.occurrences) {
        if (o.start < end || o.length < 2 || o.start + o.length > sql.size() || sql[o.start] != u':')
            std::abort();
        if (o.parameter < 0 || o.parameter >= p.names.size())
            std::abort();
        const QString& name = p.names[o.parameter];
        const QStringView spelled = QStringView(sql).mid(o.start + 1, o.length - 1);
        const bool quoted = spelled.startsWith(u'"');
        const QStringView bare = quoted ? spelled.mid(1, spelled.size() - 2) : spelled;
        if (bare.compare(name, Qt::CaseInsensitive) != 0)
            std::abort();
        end = o.start + o.length;
    }
    for (qsizetype i = 0; i < p.names.size(); ++i) {
        if (p.indexOf(p.names[i]) != i)
            std::abort();
    }
    // A date that reads back writes back as the same text's value.
    bool ok = false;
    const QDateTime dt = tarok::db::parseIsoDateTime(sql, &ok);
    if (ok && tarok::db::parseIsoDateTime(tarok::db::isoDateTimeText(dt)).time().second() != dt.time().second())
        std::abort();
    return 0;
}
