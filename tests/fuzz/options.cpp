// An option string as scripts and tables write it. Parsing never fails, and what it read must be found again.

#include "core/CmdOptParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CmdOptParser parser(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& option : parser.GetAllOptions())
        if (!parser.TryGetOpt(option))
            std::abort();
    for (const auto& command : parser.GetAllCommands())
        if (!parser.TryGetCmdWithArgList(command))
            std::abort();
    parser.GetDefaultArg();
    parser.ToString();
    return 0;
}
