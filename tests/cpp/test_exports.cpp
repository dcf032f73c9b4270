// The six text and byte functions as other native code sees them: looked up by their
// plain names in the built module's shared object, and called through the pointers.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tavrel/tavrel_io.h"
#include "test_support.h"

#ifdef TAVREL_MODULE_PATH

namespace {

// An extension module leaves the interpreter's symbols to the process that imports
// it. Lazy binding covers its function calls, but its references to the
// interpreter's data (type objects, exception objects) are bound at load time, so a
// program without the interpreter must load libpython first: the build's own path
// for it when given, then $TAVREL_LIBPYTHON, its soname, and the library next to the
// interpreter that configured the build.
void* load_libpython() {
  const int flags = RTLD_NOW | RTLD_GLOBAL;
#ifdef TAVREL_LIBPYTHON_PATH
  if (void* h = dlopen(TAVREL_LIBPYTHON_PATH, flags)) return h;
#endif
  if (const char* env = getenv("TAVREL_LIBPYTHON"))
    if (void* h = dlopen(env, flags)) return h;
  if (void* h = dlopen("libpython3.13.so.1.0", flags)) return h;
  std::string module = TAVREL_MODULE_PATH;
  std::ifstream cache(module.substr(0, module.rfind('/')) + "/CMakeCache.txt");
  for (std::string line; std::getline(cache, line);) {
    const std::string key = "Python_EXECUTABLE:";
    if (line.compare(0, key.size(), key) != 0) continue;
    char real[PATH_MAX];
    if (!realpath(line.substr(line.find('=') + 1).c_str(), real)) break;
    std::string prefix(real);
    prefix = prefix.substr(0, prefix.rfind('/'));  // .../bin
    prefix = prefix.substr(0, prefix.rfind('/'));
    for (const char* lib : {"/lib/libpython3.13.so.1.0", "/lib64/libpython3.13.so.1.0"})
      if (void* h = dlopen((prefix + lib).c_str(), flags)) return h;
  }
  return nullptr;
}

class Exports : public ::testing::Test {
 protected:
  static void* module_;
  static std::string error_;

  static void SetUpTestSuite() {
    module_ = dlopen(TAVREL_MODULE_PATH, RTLD_LAZY | RTLD_LOCAL);
    if (!module_ && load_libpython()) module_ = dlopen(TAVREL_MODULE_PATH, RTLD_LAZY | RTLD_LOCAL);
    if (!module_) error_ = dlerror();
  }

  void SetUp() override {
    if (!module_ && error_.find("undefined symbol: Py") != std::string::npos)
      GTEST_SKIP() << "no libpython3.13 to load the module with (set TAVREL_LIBPYTHON): " << error_;
    ASSERT_NE(module_, nullptr) << error_;
  }

  // The module's own definition of name, by its plain unmangled name.
  template <class F>
  F* lookup(const char* name) {
    void* sym = dlsym(module_, name);
    EXPECT_NE(sym, nullptr) << name << " is not exported";
    Dl_info info;
    if (sym && dladdr(sym, &info)) {
      char a[PATH_MAX], b[PATH_MAX];
      EXPECT_STREQ(realpath(info.dli_fname, a), realpath(TAVREL_MODULE_PATH, b)) << name;
    }
    return reinterpret_cast<F*>(sym);
  }
};

void* Exports::module_ = nullptr;
std::string Exports::error_;

TEST_F(Exports, TextFunctions) {
  auto to_string_prec = lookup<decltype(tavrel_to_string_prec)>("tavrel_to_string_prec");
  auto to_string = lookup<decltype(tavrel_to_string)>("tavrel_to_string");
  auto print = lookup<decltype(tavrel_print)>("tavrel_print");
  auto from_string = lookup<decltype(tavrel_from_string)>("tavrel_from_string");
  ASSERT_TRUE(to_string_prec && to_string && print && from_string);

  tavrel tenth = from_string("0.1");
  EXPECT_BITS(tenth, 0x3fb999999999999a, 0xbc5999999999999a);
  EXPECT_BITS(from_string(nullptr), kPosZero, kPosZero);

  char buf[128];
  to_string(buf, sizeof buf, tenth);
  EXPECT_STREQ(buf, "0.1000000000000000000000000000000");
  to_string_prec(buf, sizeof buf, pair_bits(0x400921fb54442d18, 0x3ca1a62633145c07), 5);
  EXPECT_STREQ(buf, "3.1415");
  to_string_prec(buf, 4, pair_bits(0xfe4ddd4baa009303, 0), 5);
  EXPECT_STREQ(buf, "-2.");

  testing::internal::CaptureStdout();
  print(from_string("-2.5e300"));
  fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "-2.5000000000000000000000000000000e+300\n");
}

TEST_F(Exports, ByteFunctions) {
  auto to_bytes = lookup<decltype(tavrel_to_bytes)>("tavrel_to_bytes");
  auto from_bytes = lookup<decltype(tavrel_from_bytes)>("tavrel_from_bytes");
  ASSERT_TRUE(to_bytes && from_bytes);
  uint8_t storage[17];
  to_bytes(storage + 1, pair_bits(0x7ff4000000000123, kNegZero));
  EXPECT_BITS(from_bytes(storage + 1), 0x7ff4000000000123, kNegZero);
  EXPECT_BITS(from_bytes(nullptr), kPosZero, kPosZero);
}

}  // namespace

#endif  // TAVREL_MODULE_PATH
