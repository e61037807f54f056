// A shared library loaded by its name (its SONAME, found when the program is
// configured) at the moment it is first needed, so that the program's start
// loads none of it nor the libraries it pulls in. It is never unloaded.
#pragma once

#include <dlfcn.h>

#include <type_traits>

namespace platform {

class SharedLibrary {
  public:
    explicit SharedLibrary(const char *name) : handle_(::dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
    bool loaded() const { return handle_ != nullptr; }

    // Sets call to the library's function name; false when the library or the
    // function is missing.
    template <typename Call> bool bind(Call &call, const char *name) const {
        static_assert(std::is_pointer_v<Call>);
        call = handle_ ? reinterpret_cast<Call>(::dlsym(handle_, name)) : nullptr;
        return call != nullptr;
    }

  private:
    void *handle_;
};

} // namespace platform
