// Built against the installed package, or the source tree through add_subdirectory,
// with FMA enabled for the whole project (-march=haswell): the product error and the
// square root below must keep their bits (the headers fence their products against
// contraction; the target switches it off as well). Both spellings of the headers work:
// "tavrel.h" and <tavrel/float128.h>.
#include <tavrel/float128.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include "tavrel.h"
#include "tavrel_io.h"
#include "tavrel_utils.h"

#if defined(CONSUMER_WITH_KERNELS)
int check_kernels(double one);  // kernels_check.cpp
#endif

static uint64_t bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

static int expect(const char* what, tavrel x, uint64_t hi, uint64_t lo) {
  double h, l;
  tavrel_extract(x, &h, &l);
  if (bits(h) == hi && bits(l) == lo) return 0;
  std::printf("FAIL %s: got %016llx %016llx\n", what, (unsigned long long)bits(h),
              (unsigned long long)bits(l));
  return 1;
}

int main(int argc, char**) {
  // argc keeps the operands opaque to constant folding
  double three = 2.0 + argc, tenth = 0.1 * argc, two = 1.0 + argc;
  int failures = 0;
  failures += expect("0.1 * 3", tavrel_mul(tavrel_from_double(tenth), tavrel_from_double(three)),
                     0x3fd3333333333334, 0xbc80000000000000);
  failures += expect("sqrt 2", tavrel_sqrt(tavrel_from_double(two)), 0x3ff6a09e667f3bcd, 0xbc9bdd3413b26458);
  failures += expect("1 / 3", tavrel_div(tavrel_from_double(1.0), tavrel_from_double(three)),
                     0x3fd5555555555555, 0x3c75555555555555);
  // operands with low halves: a contracted a*b + c anywhere changes these bits
  tavrel a = tavrel_from_hi_lo(0x1.59d47572ecfc6p+0 * argc, 0x1.609554f24c89ap-56);
  tavrel b = tavrel_from_hi_lo(0x1.78833635915bdp+0, 0x1.8c64937193115p-57);
  failures += expect("product", tavrel_mul(a, b), 0x3fffca14d741401e, 0x3c80419281aa6670);
  tavrel n = tavrel_from_hi_lo(0x1.02e9870dfa383p+0 * argc, 0x1.a5b366385124dp-57);
  tavrel d = tavrel_from_hi_lo(0x1.7e916ed57df26p+0, 0x1.3ee35f4a41615p-56);
  failures += expect("quotient", tavrel_div(n, d), 0x3fe5a8225c77af1f, 0xbc8be2b9e664c651);
  tavrel r = tavrel_from_hi_lo(0x1.4ab7a473d2938p+0 * argc, 0x1.4ca36d7cc2f1bp-56);
  failures += expect("square root", tavrel_sqrt(r), 0x3ff22f85d5985c6b, 0xbc59a02d8d07ebc0);
  // streams, limits and the strict parser of the class layer
  std::ostringstream os;
  os << std::setprecision(25) << orv::pi << ' ' << std::fixed << std::setprecision(3) << orv::float128(three);
  if (os.str() != "3.141592653589793238462643 3.000") {
    std::printf("FAIL stream: %s\n", os.str().c_str());
    ++failures;
  }
  using limits = std::numeric_limits<orv::float128>;
  if (!(limits::is_specialized && limits::digits == 106 && orv::float128(1.0) + limits::epsilon() > 1.0)) {
    std::printf("FAIL numeric_limits\n");
    ++failures;
  }
  const orv::float128 x25 = *orv::parse("2.5");  // a double on either side, under C++20
  if (orv::parse("1,5") || !(x25 == 2.5) || !(2.5 == x25) || !(1 < x25) || x25 == 2 || !(x25 != 2) ||
      !(2.0 * x25 == 5)) {
    std::printf("FAIL parse\n");
    ++failures;
  }
  // the exported text and byte functions, whose parts live in headers of their own
  char text[128];
  tavrel_to_string_prec(text, sizeof text, tavrel_from_string("0.1"), 20);
  uint8_t bytes[16];
  tavrel_to_bytes(bytes, tavrel_div(tavrel_from_double(1.0), tavrel_from_double(three)));
  if (std::strcmp(text, "0.1000000000000000000") != 0 ||
      expect("bytes", tavrel_from_bytes(bytes), 0x3fd5555555555555, 0x3c75555555555555)) {
    std::printf("FAIL text and bytes: %s\n", text);
    ++failures;
  }
  std::istringstream in("abc");
  orv::float128 x;
  if (!(in >> x).fail()) {
    std::printf("FAIL operator>>\n");
    ++failures;
  }
#if defined(CONSUMER_WITH_KERNELS)
  failures += check_kernels(argc);
#endif
  if (failures == 0) std::printf("consumer ok\n");
  return failures == 0 ? 0 : 1;
}
