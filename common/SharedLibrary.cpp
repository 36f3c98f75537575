/*
 * Loads libraries and finds functions; a failure gives null and a message in `why`.
 */
#include "common/SharedLibrary.h"

#include <dlfcn.h>

namespace zelvane {

void* OpenSharedLibrary(const char* name, std::string& why) {
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here.
  void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) why = std::string("cannot load ") + name + ": " + ::dlerror();
  return library;
}

void* FindSharedFunction(void* library, const char* name, const char* function, std::string& why) {
  void* found = ::dlsym(library, function);
  if (found == nullptr) why = std::string(name) + " lacks " + function;
  return found;
}

}  // namespace zelvane
