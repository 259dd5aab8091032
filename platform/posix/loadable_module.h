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

// A module loaded the first time its entry point is asked for, and kept;
// a module that cannot be loaded is not tried again.
class LazyModule {
 public:
  LazyModule(std::vector<std::string> paths, const char* symbol)
      : paths_(std::move(paths)), symbol_(symbol) {}
  // The address of the entry point, or null with the reason in `fault`.
  void* entry(std::string& fault);

 private:
  std::vector<std::string> paths_;
  const char* symbol_;
  bool tried_ = false;
  void* entry_ = nullptr;
  std::string fault_;
};

}  // namespace platform
