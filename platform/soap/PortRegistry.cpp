/*
 * Keeps the registered ports with the external names, flags, options and SOAP actions that are
 * looked up by port and operation name. Registration finds its port by the address of the
 * PortInfo, so registerPort has to come first: the other registering calls do nothing for a port
 * not yet listed. Lookups go by name and hand out copies of entries, because the vectors may move
 * their contents as they grow. The private finders do not lock and expect the caller to hold the
 * mutex, which is not recursive.
 */
#include "platform/soap/PortRegistry.h"

namespace soap {

const OperationInfo* PortInfo::operation(QStringView n) const
{
    for (const OperationInfo& op : operations)
        if (op.name.compare(n, Qt::CaseInsensitive) == 0)
            return &op;
    return nullptr;
}

const OperationEntry* PortEntry::operation(QStringView n) const
{
    for (const OperationEntry& op : operations)
        if (op.name.compare(n, Qt::CaseInsensitive) == 0)
            return &op;
    return nullptr;
}

PortEntry* PortRegistry::find(const PortInfo& port)
{
    for (PortEntry& p : m_ports)
        if (p.port == &port)
            return &p;
    return nullptr;
}

// Port names must match in letter case, unlike operation and parameter names. If two ports share a
// name, the one registered first answers.
const PortEntry* PortRegistry::find(QStringView name) const
{
    for (const PortEntry& p : m_ports)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Finds or adds, so a parameter may be registered before its operation. The reference holds only
// until the port's next operation is added.
OperationEntry& PortRegistry::operationOf(PortEntry& port, const QString& name)
{
    for (OperationEntry& op : port.operations)
        if (op.name.compare(name, Qt::CaseInsensitive) == 0)
            return op;
    port.operations.push_back({name, {}, {}, 0, {}});
    return port.operations.back();
}

void PortRegistry::registerPort(const PortInfo& port, const QString& ns, const QString& encoding,
                                const QString& documentation, const QString& externalName)
{
    QMutexLocker lock(&m_mutex);
    if (find(port))
        return;
    PortEntry e;
    // Only the pointer is kept, so the PortInfo must outlive its entry.
    e.port = &port;
    e.name = port.name;
    e.unit = port.unit;
    e.encoding = encoding;
    e.documentation = documentation;
    e.externalName = externalName;
    if (!ns.isEmpty()) {
        e.ns = ns;
        e.options |= HasNamespace;
    } else {
        // Unit Rates with port IRates gives "urn:Rates-IRates"; HasNamespace stays unset, so a
        // made-up namespace can be told from a given one.
        e.ns = QStringLiteral("urn:%1-%2").arg(port.unit, port.name);
    }
    m_ports.push_back(std::move(e));
}

void PortRegistry::registerDefaultSoapAction(const PortInfo& port, const QString& actionTemplate)
{
    QMutexLocker lock(&m_mutex);
    if (PortEntry* p = find(port)) {
        p->soapAction = actionTemplate;
        p->options |= HasDefaultSoapAction;
    }
}

void PortRegistry::registerInvokeOption(const PortInfo& port, InvokeOption option)
{
    QMutexLocker lock(&m_mutex);
    if (PortEntry* p = find(port))
        p->options |= option;
}

void PortRegistry::registerOperation(const PortInfo& port, const QString& operation, const QString& externalName,
                                     const QString& resultText, unsigned flags)
{
    QMutexLocker lock(&m_mutex);
    PortEntry* p = find(port);
    if (!p)
        return;
    OperationEntry& op = operationOf(*p, operation);
    op.externalName = externalName;
    op.resultText = resultText;
    // Replaces the flags of an earlier registration, whereas registerParameter adds to them.
    op.flags = flags;
}

void PortRegistry::registerParameter(const PortInfo& port, const QString& operation, const QString& parameter,
                                     const QString& externalName, const QString& text, unsigned flags)
{
    QMutexLocker lock(&m_mutex);
    PortEntry* p = find(port);
    if (!p)
        return;
    OperationEntry& op = operationOf(*p, operation);
    for (ParamEntry& pe : op.params)
        if (pe.name.compare(parameter, Qt::CaseInsensitive) == 0) {
            pe.externalName = externalName;
            pe.text = text;
            // Name and text are overwritten but flags build up: 1 followed by 2 leaves 3, and a
            // later call cannot clear a bit.
            pe.flags |= flags;
            return;
        }
    op.params.push_back({parameter, externalName, text, flags});
}

std::optional<PortEntry> PortRegistry::port(QStringView name) const
{
    QMutexLocker lock(&m_mutex);
    const PortEntry* p = find(name);
    return p ? std::optional<PortEntry>(*p) : std::nullopt;
}

const PortInfo* PortRegistry::portInfo(QStringView name) const
{
    QMutexLocker lock(&m_mutex);
    const PortEntry* p = find(name);
    return p ? p->port : nullptr;
}

QString PortRegistry::soapAction(QStringView port, QStringView operation) const
{
    QMutexLocker lock(&m_mutex);
    const PortEntry* p = find(port);
    if (!p)
        return {};
    if (p->options & HasDefaultSoapAction) {
        // Works on a copy, since replace changes the string in place. The name goes in as the
        // caller spells it: "urn:x/%operationName%" with Get gives "urn:x/Get".
        QString action = p->soapAction;
        return action.replace(QStringLiteral("%operationName%"), operation.toString());
    }
    return QString(p->ns).append(u'#').append(operation);
}

NameLookup PortRegistry::operation(QStringView port, QStringView operation) const
{
    QMutexLocker lock(&m_mutex);
    const PortEntry* p = find(port);
    const OperationEntry* op = p ? p->operation(operation) : nullptr;
    if (!op)
        return {operation.toString(), {}, 0};
    return {op->externalName.isEmpty() ? op->name : op->externalName, op->resultText, op->flags};
}

NameLookup PortRegistry::parameter(QStringView port, QStringView operation, QStringView parameter) const
{
    QMutexLocker lock(&m_mutex);
    const PortEntry* p = find(port);
    const OperationEntry* op = p ? p->operation(operation) : nullptr;
    // An unknown port, operation or parameter is no error: each falls through to the plain name
    // below.
    if (op)
        for (const ParamEntry& pe : op->params)
            if (pe.name.compare(parameter, Qt::CaseInsensitive) == 0)
                return {pe.externalName.isEmpty() ? pe.name : pe.externalName, pe.text, pe.flags};
    return {parameter.toString(), {}, 0};
}

std::vector<PortEntry> PortRegistry::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_ports;
}

PortRegistry& soapPortRegistry()
{
    // Built on first use, so registrations made while other static objects are being initialised
    // find it ready.
    static PortRegistry registry;
    return registry;
}

} // namespace soap
