/*
 * Hands the command line and kXrvnetShell to runProgram and returns its result.
 */
#include "shell/run_program.h"
#include "xrvnet/xrvnet_shell.h"

int main(int argc, char** argv) {
    return xrv::shell::runProgram(argc, argv, xrv::xrvnet::kXrvnetShell);
}
