/*
 * Checks how a host file is read under a size cap, and how a cheap look at its path tells whether
 * it has changed. Each case puts something real on disk or links to a system file, then compares
 * the state, reason and text that come back. The identity found by reading must equal the one
 * found by looking, since a later look is compared with it to decide on another read. The cases
 * rely on Linux's proc files and devices.
 */
#include "setup/HostFile.h"
#include "tests/support/HostFiles.h"
#include "tests/support/HostThread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

struct Expected
{
    FileState state;
    const char* reason;
};

// For reads that must fail: besides the state and the exact wording of the reason, no text may
// come back, not even the part read before a cap or an error ended it.
void expectFinding(const HostFile::Contents& contents, const Expected& expected,
                   const std::string& what)
{
    EXPECT_EQ(contents.finding.state, expected.state) << what;
    EXPECT_EQ(contents.finding.reason, expected.reason) << what;
    EXPECT_TRUE(contents.text.isEmpty()) << what;
}
} // namespace

// Each thing that can stand where a host file is expected, and how the reader meets it: nothing
// but a regular file is ever read, and nothing makes it wait.
TEST(HostFile, OnlyRegularFilesAreRead)
{
    using Make = std::function<fs::path(const fixtures::TemporaryHome&)>;
    const auto& path = fixtures::setupFile;
    // Several of these would hang a careless reader: opening a pipe for reading normally waits for
    // a writer, and /dev/zero never ends. The links show that what counts is the thing at their
    // end, however many links lead there.
    const struct
    {
        const char* what;
        // Puts the case's file into the home it is given and returns the path to read, which is
        // the link itself where there is one.
        Make make;
        Expected expected;
    } cases[] = {
        {"nothing",
         [&](const auto& home) { return home.documents() / path; },
         {FileState::missing, ""}},
        {"a link that leads nowhere",
         [&](const auto& home) { return home.makeLink(path, home.documents() / "gone.xml"); },
         {FileState::missing, ""}},
        {"a folder",
         [&](const auto& home)
         {
             fs::create_directories(home.documents() / path);
             return home.documents() / path;
         },
         {FileState::notRegularFile, "not a regular file (a folder)"}},
        {"a named pipe nothing writes to",
         [&](const auto& home) { return home.makeNamedPipe(path); },
         {FileState::notRegularFile, "not a regular file (a named pipe)"}},
        {"a link to /dev/zero",
         [&](const auto& home) { return home.makeLink(path, "/dev/zero"); },
         {FileState::notRegularFile, "not a regular file (a character device)"}},
        {"a link to /dev/urandom",
         [&](const auto& home) { return home.makeLink(path, "/dev/urandom"); },
         {FileState::notRegularFile, "not a regular file (a character device)"}},
        {"a link to a link to a named pipe",
         [&](const auto& home)
         { return home.makeLink(path, home.makeNamedPipe("Elsewhere/pipe")); },
         {FileState::notRegularFile, "not a regular file (a named pipe)"}},
        {"a file the system cannot read",
         [&](const auto& home) { return home.makeLink(path, "/proc/self/mem"); },
         {FileState::unreadable, "unreadable (Input/output error)"}},
        {"a file just over the cap",
         [&](const auto& home) { return home.write(path, "<r>12345</r>x"); },
         {FileState::tooLarge, "larger than 12 bytes"}},
        {"a file that grows past the cap while it is read, its size given as 0",
         [&](const auto& home) { return home.makeLink(path, "/proc/self/maps"); },
         {FileState::tooLarge, "larger than 12 bytes"}},
    };
    for (const auto& c : cases)
    {
        // A new home for each case, because nearly all of them put their file at the same path.
        const fixtures::TemporaryHome home;
        const auto file = c.make(home);
        fixtures::runOnHostThread(
            c.what,
            [&]
            {
                // The cap of 12 bytes is one less than the 13 of "<r>12345</r>x", so that case
                // fails by a single byte.
                const auto contents = HostFile::read(juce::File{file.string()}, 12);
                expectFinding(contents, c.expected, c.what);
                EXPECT_EQ(contents.finding.file, juce::File{file.string()});
                // What a look at the file finds, without opening it.
                EXPECT_EQ(contents.finding.identity,
                          HostFile::identify(HostFile::systemPathOf(juce::File{file.string()})))
                    << c.what;
            });
    }
}

// The cap itself is still allowed: "<r>1234</r>x" has 12 bytes, and its last one must not be lost.
TEST(HostFile, AFileOfExactlyTheCapIsReadWhole)
{
    const fixtures::TemporaryHome home;
    const auto file = home.write("cap.xml", "<r>1234</r>x");
    const auto contents = HostFile::read(juce::File{file.string()}, 12);
    EXPECT_EQ(contents.finding.state, FileState::loaded);
    EXPECT_EQ(contents.finding.reason, "");
    EXPECT_EQ(contents.text, "<r>1234</r>x");
}

TEST(HostFile, AFileReportedAsEmptyIsStillReadToItsEnd)
{
    // Files of the proc file system report a size of 0 and hold text all the same.
    const auto contents = HostFile::read(juce::File{"/proc/self/status"}, HostFile::setupCap);
    EXPECT_EQ(contents.finding.state, FileState::loaded);
    // A reader that took the reported size for the length would return an empty text here.
    EXPECT_TRUE(contents.text.startsWith("Name:")) << contents.text;
}

// One byte over the cap by its size, though hardly any of it is stored on disk. The reason names
// this cap in MiB, where the small cap above is given in bytes.
TEST(HostFile, ASparseFileOverTheCapIsNeverRead)
{
    const fixtures::TemporaryHome home;
    const auto file = home.makeSparseFile("huge.xml", HostFile::setupCap + 1);
    fixtures::runOnHostThread(
        "reading a huge file",
        [&]
        {
            expectFinding(HostFile::read(juce::File{file.string()}, HostFile::setupCap),
                          {FileState::tooLarge, "larger than 128 MiB"}, "a sparse file");
        });
}

// Frames look at the host's files now and then to see whether to read them again: every way a
// file changes must give it another identity, and a file left alone must keep its own.
TEST(HostFile, EveryChangeOfAFileGivesItAnotherIdentity)
{
    const fixtures::TemporaryHome home;
    const auto file = home.write(fixtures::setupFile, "<setup/>");
    const auto path = HostFile::systemPathOf(juce::File{file.string()});
    auto before = HostFile::identify(path);
    EXPECT_EQ(before.kind, FileIdentity::Kind::regularFile);
    EXPECT_EQ(HostFile::identify(path), before) << "looked at again";
    EXPECT_EQ(HostFile::read(juce::File{file.string()}, HostFile::setupCap).finding.identity,
              before)
        << "read";

    // The changes build on each other, so their order matters: the second keeps the 15 bytes the
    // first wrote, and the folder can only be made once the file is removed. They are functions so
    // that each runs in its turn in the loop, not while the table is built.
    const struct
    {
        const char* change;
        std::function<void()> make;
        FileIdentity::Kind kind;
    } changes[] = {
        {"written longer", [&] { home.write(fixtures::setupFile, "<setup></setup>"); },
         FileIdentity::Kind::regularFile},
        {"written anew at the same size",
         [&] { home.write(fixtures::setupFile, "<other></other>"); },
         FileIdentity::Kind::regularFile},
        {"touched", [&] { fs::last_write_time(file, fs::file_time_type::clock::now()); },
         FileIdentity::Kind::regularFile},
        {"replaced by another file of the same size and time",
         [&]
         {
             // The other file has the same 15 bytes in length and is given the same time before it
             // takes the path, so size and modification time alone could not tell the two apart.
             const auto time = fs::last_write_time(file);
             const auto other = home.write("other.xml", "<thing></thing>");
             fs::last_write_time(other, time);
             fs::rename(other, file);
         },
         FileIdentity::Kind::regularFile},
        {"removed", [&] { fs::remove(file); }, FileIdentity::Kind::missing},
        {"replaced by a folder", [&] { fs::create_directory(file); }, FileIdentity::Kind::other},
    };
    for (const auto& c : changes)
    {
        c.make();
        const auto now = HostFile::identify(path);
        EXPECT_NE(now, before) << c.change;
        EXPECT_EQ(now.kind, c.kind) << c.change;
        // Each change is compared with the state just before it, not with the first one; otherwise
        // a change that went unnoticed could pass on the strength of an earlier one.
        before = now;
    }
}
