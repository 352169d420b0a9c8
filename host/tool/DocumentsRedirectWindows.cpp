// Windows: JUCE, and so the plug-in, asks the shell for the Documents folder, which a program
// cannot point elsewhere for itself alone; the tool reads the user's own Documents folder there.

#include "host/tool/DocumentsRedirect.h"

#include <stdexcept>

namespace tool
{
DocumentsRedirect::DocumentsRedirect(const std::optional<std::string>& documentsFolder)
{
    if (documentsFolder)
        throw std::runtime_error("--documents works on Linux only; on Windows the plug-in reads "
                                 "the Documents folder that the shell reports, and so does this "
                                 "tool");
}

DocumentsRedirect::~DocumentsRedirect() = default;

std::string DocumentsRedirect::shown(const std::string& path) const
{
    return path;
}

std::string DocumentsRedirect::shownIn(const std::string& text) const
{
    return text;
}
} // namespace tool
