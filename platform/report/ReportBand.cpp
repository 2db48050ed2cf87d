/*
 * Keeps a band's elements in one list searched by name from the front; returned references and
 * pointers go into that list, so a later add or remove can invalidate them.
 */
#include "platform/report/ReportBand.h"
#include <algorithm>
#include <stdexcept>

namespace tarok::report {

Element& Band::add(Element element)
{
    m_elements.append(std::move(element));
    return m_elements.last();
}

Element& Band::addToRight(Element element)
{
    // Moves without resizing: with right edges at 40 and 100, the element starts at 100.
    element.geometry.moveLeft(rightmostEdge());
    return add(std::move(element));
}

bool Band::remove(const QString& name)
{
    const auto it = std::find_if(m_elements.begin(), m_elements.end(),
                                 [&](const Element& e) { return e.name == name; });
    if (it == m_elements.end())
        return false;
    // Names may repeat; one call drops just the first match.
    m_elements.erase(it);
    return true;
}

Element* Band::find(const QString& name)
{
    for (Element& e : m_elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

const Element* Band::find(const QString& name) const
{
    return const_cast<Band*>(this)->find(name);
}

Element& Band::element(const QString& name)
{
    if (Element* e = find(name))
        return *e;
    throw std::out_of_range("Band::element: no element " + name.toStdString() + " on band "
                            + m_name.toStdString());
}

double Band::rightmostEdge() const
{
    // Starting at 0 makes an empty band return 0, its left edge.
    double right = 0;
    for (const Element& e : m_elements)
        right = std::max(right, e.geometry.right());
    return right;
}

} // namespace tarok::report
