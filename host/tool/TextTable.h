#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tool
{
/** Rows of text cells written with their columns lined up, for the tool's tables. Cells are UTF-8
    text; a column's width is counted in characters, so that names in any script line up. */
class TextTable
{
public:
    void addRow(std::vector<std::string> cells);

    /** Every row on its own line, after the indent, columns two spaces apart. */
    void write(std::ostream& out, const std::string& indent) const;

private:
    std::vector<std::vector<std::string>> rows;
};

/** A number as the tables show it: "1", "0.5", "0.125". */
std::string formatNumber(float value);
} // namespace tool
