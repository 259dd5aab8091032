// Loading a module with the dynamic loader.
#include "platform/posix/loadable_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace platform {

std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string program(path, static_cast<std::size_t>(n));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? "" : program.substr(0, slash);
}

void* loadModuleSymbol(const std::vector<std::string>& paths, const char* symbol,
                       std::string& fault) {
  fault.clear();
  for (const std::string& path : paths) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = dlerror();
      if (!fault.empty()) fault += "; ";
      fault += why ? why : path + ": cannot be loaded";
      continue;
    }
    if (void* address = dlsym(module, symbol)) return address;
    if (!fault.empty()) fault += "; ";
    fault += path + " has no " + symbol;
    dlclose(module);
  }
  if (paths.empty()) fault = "no place to look for the module";
  return nullptr;
}

void* LazyModule::entry(std::string& fault) {
  if (!tried_) {
    tried_ = true;
    entry_ = loadModuleSymbol(paths_, symbol_, fault_);
  }
  if (entry_ == nullptr) fault = fault_;
  return entry_;
}

}  // namespace platform
