#pragma once

// Windows only: the user's Documents folder as the shell reports it, which is where JUCE, and so
// the plug-in, looks for the host's files there; HOME plays no part on Windows.

#include "tests/support/DocumentsTree.h"

namespace fixtures
{
/** The shell's Documents folder with the host version 7 application folder in it, which the
    object owns: it must not exist when the object is made (the constructor throws
    std::runtime_error rather than touch a real user's setup), and is removed with everything in
    it when the object ends. Files written elsewhere in Documents are left behind. */
class WindowsDocuments : public DocumentsTree
{
public:
    WindowsDocuments();
    ~WindowsDocuments();
    WindowsDocuments(const WindowsDocuments&) = delete;
    WindowsDocuments& operator=(const WindowsDocuments&) = delete;
};
} // namespace fixtures
