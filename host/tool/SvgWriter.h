#pragma once

#include "geometry/AreaPolygon.h"

#include <string>
#include <vector>

/** The pieces an SVG document is written from, each markup text that the next piece takes in:
    numbers and lengths as SVG reads them, attributes and text escaped for XML (xmlEscaped),
    elements, groups and tooltips, and rings as point lists and path data. */
namespace tool::svg
{
/** A number as SVG reads it: the shortest text that reads back as the same float. */
std::string number(double value);

/** A layout length, to a tenth of a unit. */
std::string length(double value);

/** ` name="value"`, the value escaped: as it follows an element's name or another attribute. */
std::string attribute(const std::string& name, const std::string& value);

/** An element of the attributes, as attribute() writes them, around the content, which is markup:
    text in it is escaped already. Without content it is an empty element, "<name .../>". */
std::string element(const std::string& name, const std::string& attributes,
                    const std::string& content = {});

/** A "text" element that shows the text, escaped. */
std::string text(const std::string& attributes, const std::string& shown);

/** A "g" element of the class and the other attributes, its content starting on a line of its
    own, and a line break after it. */
std::string group(const std::string& className, const std::string& content,
                  const std::string& attributes = {});

/** An element's tooltip: a "title" of the lines, escaped, one below another. */
std::string title(const std::vector<std::string>& lines);

/** A polygon's "points": the ring's corners as "x,y" pairs apart by spaces. */
std::string pointList(const Ring& ring);

/** A path's "d": one closed subpath per ring, "M" and its points to "Z"; empty rings left out. */
std::string pathData(const std::vector<Ring>& rings);

/** A whole document: the XML declaration and an "svg" element in the SVG and XLink namespaces,
    of the attributes, around the content, with a line break after each. */
std::string document(const std::string& attributes, const std::string& content);
} // namespace tool::svg
