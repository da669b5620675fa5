/*
 * Copies argv into strings, byte for byte, with no conversion.
 */
#include "platform/program_arguments.h"

namespace xrv::platform {

std::vector<std::string> programArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace xrv::platform
