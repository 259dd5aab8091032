// Loading a module of the program (a shared object) at run time.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The folder of the running program (from /proc/self/exe); empty when it
// cannot be told.
std::string programFolder();

// Loads the first of `paths` that can be loaded and gives the address of its
// `symbol`, or null with the reason in `fault` (the loader's complaint about
// each path tried). The module stays loaded until the program ends.
void* loadModuleSymbol(const std::vector<std::string>& paths, const char* symbol,
                       std::string& fault);

}  // namespace platform
