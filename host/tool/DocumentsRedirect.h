#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tool
{
/** Makes the user's Documents folder, as the plug-in and the readers find it, another folder for
    the object's lifetime.

    On Linux JUCE takes the Documents folder from HOME ("~/Documents", unless
    ~/.config/user-dirs.dirs says otherwise). With a folder given, HOME points at a fresh
    temporary folder holding only "Documents", a symbolic link to the given folder, so that
    everything that reads Documents, "~" in the host's files included, sees that folder. The
    temporary folder is removed and HOME restored afterwards. Without a folder nothing changes.

    On Windows the Documents folder comes from the shell and cannot be redirected: a folder
    given there is refused.
*/
class DocumentsRedirect
{
public:
    /** Throws std::runtime_error when the folder is not an existing folder or the temporary one
        cannot be made. */
    explicit DocumentsRedirect(const std::optional<std::string>& documentsFolder);
    ~DocumentsRedirect();
    DocumentsRedirect(const DocumentsRedirect&) = delete;
    DocumentsRedirect& operator=(const DocumentsRedirect&) = delete;

    /** A path as the user should read it: a path through the link shows the given folder. */
    std::string shown(const std::string& path) const;

    /** A text, such as a line of the plug-in's log, with every path through the link in it shown
        as shown() shows it. */
    std::string shownIn(const std::string& text) const;

    /** Whether a folder was given. */
    bool active() const { return !temporaryHome.empty(); }

private:
    std::filesystem::path temporaryHome;
    std::string linkPath;    ///< temporaryHome/Documents
    std::string givenFolder; ///< absolute
    std::optional<std::string> previousHome;
};
} // namespace tool
