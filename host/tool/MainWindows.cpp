#include "host/tool/CommandLine.h"
#include "host/tool/ConsoleOutput.h"

// Windows hands a program its command line in UTF-16; main() would take it converted to the
// system's code page, which cannot hold every path or fader name.
int wmain(int argc, wchar_t** argv)
{
    const tool::ConsoleOutput console;
    return tool::runCommandLine(argc - 1, argv + 1, LUMADRAPE_DEFAULT_PLUGIN);
}
