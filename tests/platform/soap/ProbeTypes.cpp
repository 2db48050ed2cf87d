/*
 * Describes a small made-up SOAP service to the type registry, with an enum, arrays, classes and
 * one port, and finds its types by name. Asking for a type registers the whole set first, so a
 * test that goes through type() needs no setup of its own.
 */
#include "tests/platform/soap/ProbeTypes.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeTable.h"
#include <stdexcept>

namespace probe {

using namespace Qt::Literals::StringLiterals;
namespace F = soap::F;

void registerProbe()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The table and the port below are static and so last until the process ends, well beyond this
    // call.
    static soap::TypeTable t(u"Probe"_s);
    t.add(soap::EnumDef{ns, u"Cor"_s, {u"Azul"_s, u"Poupança"_s, u"Verde"_s}});
    // Entries refer to each other by name, so an array may be added before the class of its
    // elements.
    t.add(soap::ArrayDef{ns, u"ArrayOfInner"_s, u"Inner"_s});
    t.add(soap::ArrayDef{ns, u"ArrayOfCor"_s, u"Cor"_s});
    t.add(soap::ArrayDef{ns, u"ArrayOfTexto"_s, u"string"_s});
    t.add(soap::ClassDef{ns, u"Inner"_s, {{u"Codigo"_s, u"int"_s, F::o}, {u"Nome"_s, u"string"_s, F::on}}});
    // The members cover simple types, an enum, a class and arrays under differing flags. Itens and
    // Mais share an array type, but only Itens also names its element.
    t.add(soap::ClassDef{ns, u"Outer"_s,
                         {{u"A"_s, u"Inner"_s, F::on},
                          {u"Dec"_s, u"decimal"_s, F::on},
                          {u"Itens"_s, u"ArrayOfInner"_s, F::on, u"Inner"_s},
                          {u"Quando"_s, u"dateTime"_s, F::on},
                          {u"Texto"_s, u"string"_s, 0},
                          {u"Numero"_s, u"double"_s, F::o},
                          {u"Flag"_s, u"boolean"_s, F::o},
                          {u"Cor"_s, u"Cor"_s, F::o},
                          {u"Mais"_s, u"ArrayOfInner"_s, F::ounq},
                          {u"Qualquer"_s, u"anyType"_s, F::o},
                          {u"Grande"_s, u"long"_s, F::o},
                          {u"Byte"_s, u"unsignedByte"_s, F::o},
                          {u"Curto"_s, u"short"_s, F::o},
                          {u"Cores"_s, u"ArrayOfCor"_s, F::on, u"Cor"_s},
                          {u"Livre"_s, u"string"_s, F::oq},
                          {u"Textos"_s, u"ArrayOfTexto"_s, F::on, u"string"_s}}});
    // Uses types that Outer has too, with other flags.
    t.add(soap::ClassDef{ns, u"Holder"_s, {{u"Inner"_s, u"Inner"_s, F::o}, {u"Quando"_s, u"dateTime"_s, F::o}}});
    t.add(soap::ClassDef{ns, u"RetornoProbe"_s, {{u"Objeto"_s, u"string"_s, F::on}, {u"Status"_s, u"boolean"_s, F::o}}});
    static auto port = soap::registerPort(
        soap::PortDef{u"IProbe"_s, u"{00000000-0000-0000-0000-000000000001}"_s, u"Probe"_s, portNs, u"utf-8"_s,
                      portNs + u"IProbe/%operationName%"_s, ns, F::on},
        {{u"Ping"_s,
          {{u"texto"_s, u"string"_s, {}, F::n},
           {u"numero"_s, u"int"_s},
           {u"outer"_s, u"Outer"_s, ns, F::n},
           {u"lista"_s, u"ArrayOfTexto"_s, ns, F::n, u"string"_s}},
          u"RetornoProbe"_s}});
}

// Searches the whole registry, not just the types above. An unknown name throws with that name as
// its message, so a misspelling in a test shows at once and no null is dereferenced.
const soap::TypeInfo& type(const char* name)
{
    registerProbe();
    const soap::TypeInfo* t = soap::soapTypeRegistry().findByName(QString::fromLatin1(name));
    if (!t)
        throw std::logic_error(name);
    return *t;
}

} // namespace probe
