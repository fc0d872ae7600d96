#pragma once

#include <fstream>
#include <string>
#include <unistd.h>

// How a port's holder names this test process: "name (Prozess pid)".
inline std::string ThisProcess()
{
    std::ifstream file("/proc/self/comm");
    std::string name;
    std::getline(file, name);
    return name + " (Prozess " + std::to_string(getpid()) + ")";
}
