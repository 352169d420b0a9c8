#pragma once

#include <cstddef>
#include <string>
#include <vector>

/** Lines for the host's log, each beginning "Lumadrape: ": at most mostLines of them, then one
    that says how many more there were. */
class LogLines
{
public:
    static constexpr std::size_t mostLines = 10;

    void add(const std::string& text);

    /** Adds the later lines after these, counting those past the most as more. */
    void append(const LogLines& later);

    /** Every line to write, the one that counts the lines left out last. */
    const std::vector<std::string>& lines() const { return written; }

    bool isEmpty() const { return written.empty(); }

private:
    std::vector<std::string> written;
    std::size_t leftOut = 0;
};
