/*
 * Collects rows of text and writes them as aligned columns. Nothing is measured until write, which
 * goes over the rows twice: first for the column widths, then for the output, since a later row
 * may widen a column.
 */
#include "host/tool/TextTable.h"

#include <algorithm>
#include <cstdio>

namespace tool
{
namespace
{
/** How many characters (Unicode code points) a UTF-8 text holds. */
std::size_t characterCount(const std::string& text)
{
    // Every character has one byte that is not a continuation byte (10xxxxxx).
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(),
                      [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}
} // namespace

void TextTable::addRow(std::vector<std::string> cells)
{
    rows.push_back(std::move(cells));
}

void TextTable::write(std::ostream& out, const std::string& indent) const
{
    std::vector<size_t> widths;
    for (const auto& row : rows)
    {
        // Rows may differ in length; the widths only ever grow, so a short row drops no column.
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], characterCount(row[column]));
    }

    for (const auto& row : rows)
    {
        std::string line = indent;
        for (size_t column = 0; column < row.size(); ++column)
        {
            line += row[column];
            // The last cell of a row gets no padding, so lines gain no trailing spaces. With a
            // column width of 4, "ab" is followed by 4 - 2 + 2 = 4 spaces.
            if (column + 1 < row.size())
                line += std::string(widths[column] - characterCount(row[column]) + 2, ' ');
        }
        out << line << "\n";
    }
}

std::string formatNumber(float value)
{
    char text[32];
    // "%g" keeps six significant digits and drops trailing zeros: a third gives "0.333333".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace tool
