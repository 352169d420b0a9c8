/*
 * Prefixes and stores log lines up to a limit, then keeps one closing line that counts the rest.
 */
#include "plugin/LogLines.h"

namespace
{
const std::string prefix = "Lumadrape: ";
} // namespace

void LogLines::add(const std::string& text)
{
    if (leftOut > 0 || written.size() >= mostLines)
    {
        ++leftOut;
        const auto more = prefix + "and " + std::to_string(leftOut) +
                          " more; lumadrape-host explain tells the setup whole";
        // The 11th text adds the closing line with "and 1 more"; the 12th rewrites it as "and 2
        // more".
        if (leftOut == 1)
            written.push_back(more);
        else
            written.back() = more;
        return;
    }
    written.push_back(prefix + text);
}

void LogLines::append(const LogLines& later)
{
    const auto told = later.written.size() - (later.leftOut > 0 ? 1 : 0);
    for (std::size_t index = 0; index < told; ++index)
        add(later.written[index].substr(prefix.size()));
    // A later list that left lines out brought ten texts, so this one is full and the empty texts
    // are only counted.
    for (std::size_t more = 0; more < later.leftOut; ++more)
        add({});
}
