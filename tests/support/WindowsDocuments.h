#pragma once

// Windows only: the user's Documents folder as the shell reports it, which is where JUCE, and so
// the plug-in, looks for the host's files there; HOME plays no part on Windows.

#include "tests/support/SetupXml.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fixtures
{
/** The shell's Documents folder with the host version 7 application folder in it, which the
    object owns: it must not exist when the object is made (the constructor throws
    std::runtime_error rather than touch a real user's setup), and is removed with everything in
    it when the object ends. */
class WindowsDocuments
{
public:
    WindowsDocuments();
    ~WindowsDocuments();
    WindowsDocuments(const WindowsDocuments&) = delete;
    WindowsDocuments& operator=(const WindowsDocuments&) = delete;

    std::filesystem::path documents() const { return folder; }

    /** "Documents\Resolume Arena". */
    std::filesystem::path arena() const { return folder / "Resolume Arena"; }

    /** Writes text to a file under the application folder, making the folders on the way. */
    void write(const std::filesystem::path& pathInArena, const std::string& text) const;

    /** Writes "AdvancedOutput.xml" into the preferences folder. */
    void writeSetup(const std::vector<ScreenSpec>& screens) const;

private:
    std::filesystem::path folder;
};
} // namespace fixtures
