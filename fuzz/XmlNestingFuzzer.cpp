#include "setup/XmlFile.h"
#include "tests/support/HostThread.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Arbitrary bytes, decoded as a host file's bytes are, through XmlFile::parse on a thread with a
// small stack: the check before JUCE's recursive parser must refuse every document that nests
// deeper than the limit, however malformed, so that a way around it shows as a stack overflow
// within seconds instead of in a host's render thread.
//
// The stack, measured in the sanitized build (by filling a thread's stack with a pattern and
// finding how much of it was overwritten): parsing and destroying a document nested to the limit
// of 128 levels takes 245 KB, about 1.9 KB per level, and JUCE's parser alone takes 2.4 MB on a
// document ten times as deep. 512 KB holds the first twice over and overflows at about 270
// levels, so any document past the limit that reached JUCE in depth would crash. (Without the
// sanitizers the limit takes 46 KB, so a host thread's stack of 1 MB is far from full.)

namespace
{
constexpr std::size_t stackBytes = 512 * 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fixtures::runOnHostThread(
        "parsing fuzzed XML",
        [data, size]
        {
            const auto parsed =
                XmlFile::parse(juce::String::createStringFromData(data, static_cast<int>(size)));
            // A refused document has a reason, an accepted one none.
            if ((parsed.root == nullptr) == parsed.refusal.isEmpty())
                std::abort();
        },
        stackBytes);
    return 0;
}
