#ifndef OIVNORVNODES_TESTS_HOSTILEFILES_H
#define OIVNORVNODES_TESTS_HOSTILEFILES_H

#include <string>
#include <vector>

// Scene files made to break a program that reads them, and what the
// programs must make of each: the picture, or a message and exit status 1.
struct HostileFile {
    const char* name;
    std::string (*content)();
    std::vector<std::string> args;  // given after the file
    bool drawn;           // the picture, exit status 0
    const char* message;  // for a refused file: after "cannot ", "@" the path
};

const std::vector<HostileFile>& hostileFiles();

// Seconds any program may take on one of them.
constexpr double hostileFileSeconds = 90;

void PrintTo(const HostileFile& file, std::ostream* os);

#endif
