/*
 * Runs the shared shell with XRVSET's edition and returns its exit code.
 */
#include "shell/run_program.h"
#include "xrvset/xrvset_shell.h"

int main(int argc, char** argv) {
    return xrv::shell::runProgram(argc, argv, xrv::xrvset::kXrvsetShell);
}
