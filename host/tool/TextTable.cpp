#include "host/tool/TextTable.h"

#include <algorithm>
#include <cstdio>

namespace tool
{
void TextTable::addRow(std::vector<std::string> cells)
{
    rows.push_back(std::move(cells));
}

void TextTable::write(std::ostream& out, const std::string& indent) const
{
    std::vector<size_t> widths;
    for (const auto& row : rows)
    {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }

    for (const auto& row : rows)
    {
        std::string line = indent;
        for (size_t column = 0; column < row.size(); ++column)
        {
            line += row[column];
            if (column + 1 < row.size())
                line += std::string(widths[column] - row[column].size() + 2, ' ');
        }
        out << line << "\n";
    }
}

std::string formatNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace tool
