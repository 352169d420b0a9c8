#pragma once
#include <string>
namespace ffgl { inline void writeToHostLog(const std::string&) {} }
