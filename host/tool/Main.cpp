/*
 * Passes the arguments after the program's name to runCommandLine, with the build's default
 * plug-in.
 */
#include "host/tool/CommandLine.h"

int main(int argc, char** argv)
{
    return tool::runCommandLine({argv + 1, argv + argc}, LUMADRAPE_DEFAULT_PLUGIN);
}
