// oivnorv-man: writes a program's manual page, made from the table of
// options that its parser and --help read. Run by the build.

#include "CommandLine.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string program = argc == 3 ? argv[1] : "";
    if (program != programName(Program::Viewer) && program != programName(Program::Snapshot)) {
        std::fprintf(stderr, "usage: oivnorv-man oivnorv-viewer|oivnorv-snapshot PAGE.1\n");
        return 2;
    }
    std::ofstream page(argv[2]);
    page << manualPage(program == programName(Program::Viewer) ? Program::Viewer : Program::Snapshot);
    page.close();
    if (!page) {
        std::fprintf(stderr, "oivnorv-man: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
