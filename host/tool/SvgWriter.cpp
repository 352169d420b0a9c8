/*
 * Builds SVG markup by joining strings: each function returns text that the next takes in as
 * attributes or content. Escaping happens once, where plain text enters, in attribute, text and
 * title. The functions that wrap markup, element, group and document, paste what they are given
 * unchanged, so raw text handed to them would end up as markup.
 */
#include "host/tool/SvgWriter.h"

#include "host/tool/XmlText.h"

#include <charconv>
#include <cmath>

namespace tool::svg
{
std::string number(double value)
{
    char text[32];
    // The cast to float keeps the text short: 0.1 gives "0.1", without digits only a double needs.
    // to_chars writes no terminating null, hence the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
    return std::string(text, end);
}

std::string length(double value)
{
    // 12.34 becomes 123.4, then 123, then "12.3".
    return number(std::round(value * 10.0) / 10.0);
}

std::string attribute(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + xmlEscaped(value) + "\"";
}

std::string element(const std::string& name, const std::string& attributes,
                    const std::string& content)
{
    return "<" + name + attributes + (content.empty() ? "/>" : ">" + content + "</" + name + ">");
}

std::string text(const std::string& attributes, const std::string& shown)
{
    return element("text", attributes, xmlEscaped(shown));
}

std::string group(const std::string& className, const std::string& content,
                  const std::string& attributes)
{
    return element("g", attribute("class", className) + attributes, "\n" + content) + "\n";
}

std::string title(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const auto& line : lines)
        joined += (joined.empty() ? "" : "\n") + line;
    // Escaping turns the joining line feeds into character references, which an XML reader turns
    // back into line breaks.
    return element("title", "", xmlEscaped(joined));
}

std::string pointList(const Ring& ring)
{
    std::string list;
    for (const auto& point : ring)
        list += (list.empty() ? "" : " ") + number(point.x) + "," + number(point.y);
    return list;
}

std::string pathData(const std::vector<Ring>& rings)
{
    std::string data;
    // After "M" the further pairs are implicit line-to points, and "Z" draws the closing edge.
    for (const auto& ring : rings)
        if (!ring.empty())
            data += (data.empty() ? "M" : " M") + pointList(ring) + "Z";
    return data;
}

std::string document(const std::string& attributes, const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           element("svg",
                   attribute("xmlns", "http://www.w3.org/2000/svg") +
                       attribute("xmlns:xlink", "http://www.w3.org/1999/xlink") + attributes,
                   "\n" + content) +
           "\n";
}
} // namespace tool::svg
