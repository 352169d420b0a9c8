#include "host/tool/Commands.h"

#include <exception>
#include <iostream>

namespace
{
int run(const tool::Options& options)
{
    switch (options.command)
    {
    case tool::Command::params:
        return tool::runParams(options, std::cout);
    case tool::Command::explain:
        return tool::runExplain(options, std::cout);
    case tool::Command::render:
        return tool::runRender(options, std::cout, std::cerr);
    case tool::Command::help:
        break;
    }
    std::cout << tool::helpText(options.helpFor);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    constexpr int runtimeFailure = 1;
    constexpr int usageError = 2;
    try
    {
        return run(tool::parseArguments({argv + 1, argv + argc}, LUMADRAPE_DEFAULT_PLUGIN));
    }
    catch (const tool::UsageError& error)
    {
        std::cerr << "lumadrape-host: " << error.what() << "\n"
                  << "Try 'lumadrape-host " << (error.command.empty() ? "" : error.command + " ")
                  << "--help'.\n";
        return usageError;
    }
    catch (const std::exception& error)
    {
        std::cerr << "lumadrape-host: " << error.what() << "\n";
        return runtimeFailure;
    }
    catch (...)
    {
        std::cerr << "lumadrape-host: an unexpected failure\n";
        return runtimeFailure;
    }
}
