// orv::complex128: construction and parts, the operators, the text, the modulus, and
// the circular and hyperbolic functions checked against independent identities.
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>

#include "tavrel/complex128.h"
#include "test_support.h"

namespace {

using orv::complex128;
using orv::float128;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

float128 dd(double hi, double lo) { return float128(tavrel_from_hi_lo(hi, lo)); }

#define EXPECT_COMPLEX_BITS(z, re_hi, re_lo, im_hi, im_lo) \
  do {                                                     \
    const complex128 z_ = (z);                             \
    EXPECT_BITS(z_.data.real, re_hi, re_lo);               \
    EXPECT_BITS(z_.data.imag, im_hi, im_lo);               \
  } while (0)

#define EXPECT_SAME_COMPLEX(got, want)                                                   \
  do {                                                                                   \
    const complex128 w_ = (want);                                                        \
    EXPECT_COMPLEX_BITS(got, to_bits(hi_of(w_.data.real)), to_bits(lo_of(w_.data.real)), \
                        to_bits(hi_of(w_.data.imag)), to_bits(lo_of(w_.data.imag)));     \
  } while (0)

// ---------------------------------------------------------------------------------
// Construction, parts and the standard complex

TEST(Complex128, ConstructorsKeepOrWidenTheParts) {
  const tavrel_complex raw = {tavrel_from_hi_lo(1.0, 0x1p-60), tavrel_from_hi_lo(-2.0, -0x1p-70)};
  const struct {
    const char* name;
    complex128 z;
    uint64_t re_hi, re_lo, im_hi, im_lo;
  } cases[] = {
      {"none", complex128(), kPosZero, kPosZero, kPosZero, kPosZero},
      {"doubles", complex128(0.1, -0.0), 0x3fb999999999999aull, kPosZero, kNegZero, kPosZero},
      {"float128_pairs_unchanged", complex128(dd(1.0, 0x1p-60), dd(-2.0, -0x1p-70)), 0x3ff0000000000000ull,
       0x3c30000000000000ull, 0xc000000000000000ull, 0xbb90000000000000ull},
      {"float128_nan_payload", complex128(dd(from_bits(0x7ff4000000000123ull), -0.0), float128(kInf)),
       0x7ff4000000000123ull, kNegZero, kPosInf, kPosZero},
      {"record", complex128(raw), 0x3ff0000000000000ull, 0x3c30000000000000ull, 0xc000000000000000ull,
       0xbb90000000000000ull},
      {"std_complex", complex128(std::complex<double>(-1.5, 1e300)), 0xbff8000000000000ull, kPosZero,
       to_bits(1e300), kPosZero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_COMPLEX_BITS(c.z, c.re_hi, c.re_lo, c.im_hi, c.im_lo);
    EXPECT_BITS(c.z.real().data, c.re_hi, c.re_lo);
    EXPECT_BITS(c.z.imag().data, c.im_hi, c.im_lo);
  }
}

TEST(Complex128, StandardComplexTakesTheHighHalves) {
  const std::complex<double> w = complex128(dd(1.0, 1e-20), dd(-2.0, -1e-30));
  EXPECT_EQ(to_bits(w.real()), to_bits(1.0));
  EXPECT_EQ(to_bits(w.imag()), to_bits(-2.0));
  const std::complex<double> signed_zeros(-0.0, 0.1);
  const std::complex<double> back = complex128(signed_zeros);
  EXPECT_EQ(to_bits(back.real()), kNegZero);
  EXPECT_EQ(to_bits(back.imag()), to_bits(0.1));
}

// ---------------------------------------------------------------------------------
// Operators: the plain functions, with the left operand first

TEST(Complex128, OperatorsAreThePlainFunctions) {
  const complex128 a(dd(1.0 / 3, 0x1.5555555555555p-56), dd(-2.0 / 7, 0x1p-60));
  const complex128 bs[] = {complex128(dd(0.1, -0x1.999999999999ap-58), 5.0),  // second branch
                           complex128(7.25, dd(-0.5, 0x1p-70))};  // first branch
  for (const complex128& b : bs) {
    EXPECT_SAME_COMPLEX(a + b, complex128(tavrel_complex_add(a.data, b.data)));
    EXPECT_SAME_COMPLEX(a - b, complex128(tavrel_complex_sub(a.data, b.data)));
    EXPECT_SAME_COMPLEX(a * b, complex128(tavrel_complex_mul(a.data, b.data)));
    EXPECT_SAME_COMPLEX(a / b, complex128(tavrel_complex_div(a.data, b.data)));
    EXPECT_SAME_COMPLEX(b / a, complex128(tavrel_complex_div(b.data, a.data)));

    complex128 c = a;
    EXPECT_EQ(&(c += b), &c);
    EXPECT_SAME_COMPLEX(c, a + b);
    c = a;
    EXPECT_EQ(&(c -= b), &c);
    EXPECT_SAME_COMPLEX(c, a - b);
    c = a;
    EXPECT_EQ(&(c *= b), &c);
    EXPECT_SAME_COMPLEX(c, a * b);
    c = a;
    EXPECT_EQ(&(c /= b), &c);
    EXPECT_SAME_COMPLEX(c, a / b);
  }
  EXPECT_COMPLEX_BITS(complex128(1, 2) * complex128(3, 4), to_bits(-5.0), 0, to_bits(10.0), 0);
  const complex128 by_zero = complex128(1, 2) / complex128();
  EXPECT_TRUE(std::isnan(hi_of(by_zero.data.real)) && std::isnan(hi_of(by_zero.data.imag)));
}

// ---------------------------------------------------------------------------------
// Text

TEST(Complex128, Text) {
  const struct {
    const char* name;
    complex128 z;
    const char* text;
  } cases[] = {
      {"zero", complex128(), "0.0000000000000000000000000000000 + 0.0000000000000000000000000000000i"},
      {"plus", complex128(1.0, 2.0),
       "1.0000000000000000000000000000000 + 2.0000000000000000000000000000000i"},
      {"minus", complex128(1.0, -2.0),
       "1.0000000000000000000000000000000 - 2.0000000000000000000000000000000i"},
      {"negative_real", complex128(-1.5, 0.25),
       "-1.5000000000000000000000000000000 + 0.2500000000000000000000000000000i"},
      // -0 is not below zero, and its absolute value is +0
      {"negative_zero_imag", complex128(3.0, -0.0),
       "3.0000000000000000000000000000000 + 0.0000000000000000000000000000000i"},
      {"nan_imag", complex128(1.0, kNaN), "1.0000000000000000000000000000000 + nani"},
      {"minus_inf_imag", complex128(0.0, -kInf), "0.0000000000000000000000000000000 - infi"},
      {"thirds", complex128(float128(1.0) / float128(3.0), float128(-2.0) / float128(3.0)),
       "0.3333333333333333333333333333333 - 0.6666666666666666666666666666666i"},
      // the double nearest -2.5e-7 is -2.49999999999999988687027956471559...e-7
      {"scientific", complex128(-2.5e-7, 1e20),
       "-2.4999999999999998868702795647156e-7 + 1.0000000000000000000000000000000e+20i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.z.to_string(), c.text);
  }
}

// ---------------------------------------------------------------------------------
// Modulus

TEST(Complex128, Modulus) {
  EXPECT_BITS(orv::abs(complex128(3.0, 4.0)).data, to_bits(5.0), 0);
  EXPECT_BITS(orv::abs_sqr(complex128(3.0, 4.0)).data, to_bits(25.0), 0);
  // The squares overflow, the modulus does not; the squared modulus itself does.
  EXPECT_BITS(orv::abs(complex128(1e200, 0.0)).data, to_bits(1e200), 0);
  EXPECT_BITS(orv::abs(complex128(0.0, -1e300)).data, to_bits(1e300), 0);
  EXPECT_BITS(orv::abs_sqr(complex128(1e200, 0.0)).data, kPosInf, kPosZero);
  // abs(z) is hypot(re, im): an infinite part gives +inf beside a NaN part too
  EXPECT_BITS(orv::abs(complex128(kNaN, -kInf)).data, kPosInf, kPosZero);
  EXPECT_BITS(orv::abs(complex128(kInf, kNaN)).data, kPosInf, kPosZero);
  // The squares underflow: the modulus equals, bit for bit, the modulus of the parts
  // scaled up by 2^700 (exact) and scaled back.
  const complex128 tiny(3e-200, 4e-200);
  const float128 up = orv::abs(complex128(std::ldexp(3e-200, 700), std::ldexp(4e-200, 700)));
  const float128 got = orv::abs(tiny);
  EXPECT_BITS(got.data, to_bits(std::ldexp(hi_of(up.data), -700)), to_bits(std::ldexp(lo_of(up.data), -700)));
  EXPECT_NEAR(hi_of(got.data) / 5e-200, 1.0, 1e-16);
}

// ---------------------------------------------------------------------------------
// Circular and hyperbolic functions

using complex_fn = complex128 (*)(const complex128&);

// Where cosh and sinh of a part overflow, a product with a small factor can still be
// finite. For |y| beyond about 710.48, cosh y = cosh(y - d) e^d to within e^-2|y|
// relative, so the parts at y are those at y - d (where cosh and sinh are finite) times
// e^d; the same for sinh and cosh in x. Compared to 2^-90 (exp(d) and the real cosh near
// 700 carry a few hundred units of 2^-106). The parts at y - d stay above -672, below
// which the real cosh and sinh take their reciprocal from a subnormal e^x.
TEST(Complex128Functions, OverflowingCoshAndSinhScaleAsExponentials) {
  const struct {
    double small, big, d;
  } cases[] = {{1.0, 711.0, 1.0},          {-2.5, -712.5, 45.0},      {1e-300, 720.0, 12.0},
               {0x1p-1000, 1400.0, 690.0}, {-3e-200, -1100.0, 450.0}, {0.3, 745.0, 40.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.small << " " << c.big);
    const float128 ed = orv::exp(float128(c.d));
    const double sign_d = c.big > 0 ? 1.0 : -1.0;
    const complex128 pairs[][2] = {
        {orv::sin(complex128(c.small, c.big)), orv::sin(complex128(c.small, c.big - sign_d * c.d))},
        {orv::cos(complex128(c.small, c.big)), orv::cos(complex128(c.small, c.big - sign_d * c.d))},
        {orv::sinh(complex128(c.big, c.small)), orv::sinh(complex128(c.big - sign_d * c.d, c.small))},
        {orv::cosh(complex128(c.big, c.small)), orv::cosh(complex128(c.big - sign_d * c.d, c.small))},
    };
    for (const auto& p : pairs) {
      ASSERT_FALSE(std::isinf(hi_of(p[1].data.real)) || std::isinf(hi_of(p[1].data.imag)));
      for (int part = 0; part < 2; ++part) {
        const float128 got = part ? p[0].imag() : p[0].real();
        const float128 want = (part ? p[1].imag() : p[1].real()) * ed;
        if (std::isinf(hi_of(want.data))) {  // the true part overflows too
          EXPECT_EQ(to_bits(hi_of(got.data)), to_bits(hi_of(want.data)));
          continue;
        }
        EXPECT_LT(std::fabs(hi_of((got - want).data) / hi_of(want.data)), 0x1p-90) << show(got.data);
      }
    }
  }
}

// Zero factors give zeros signed as C gives them, not 0 inf = NaN; non-zero factors
// beside an overflowing cosh or sinh give infinities of the right signs.
TEST(Complex128Functions, ZerosAndInfinitiesBesideOverflow) {
  const struct {
    const char* name;
    complex_fn f;
    complex128 z;
    uint64_t re_hi, im_hi;
  } cases[] = {
      {"sin_0_800i", orv::sin, complex128(0.0, 800.0), kPosZero, kPosInf},
      {"sin_0_inf_i", orv::sin, complex128(0.0, kInf), kPosZero, kPosInf},
      {"cos_0_800i", orv::cos, complex128(0.0, 800.0), kPosInf, kNegZero},
      {"cos_0_minus_800i", orv::cos, complex128(0.0, -800.0), kPosInf, kPosZero},
      {"sinh_800_0i", orv::sinh, complex128(800.0, 0.0), kPosInf, kPosZero},
      {"sinh_minus_800_0i", orv::sinh, complex128(-800.0, 0.0), kNegInf, kPosZero},
      {"cosh_minus_800_0i", orv::cosh, complex128(-800.0, 0.0), kPosInf, kNegZero},
      {"cosh_inf_0i", orv::cosh, complex128(kInf, 0.0), kPosInf, kPosZero},
      {"sin_1_1500i", orv::sin, complex128(1.0, 1500.0), kPosInf, kPosInf},
      {"sin_minus_1_minus_1500i", orv::sin, complex128(-1.0, -1500.0), kNegInf, kNegInf},
      {"cosh_1e300_2i", orv::cosh, complex128(1e300, 2.0), kNegInf, kPosInf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const complex128 r = c.f(c.z);
    EXPECT_BITS(r.data.real, c.re_hi, kPosZero);
    EXPECT_BITS(r.data.imag, c.im_hi, kPosZero);
  }
}

// tanh at the far ends: +-1 and a zero imaginary part signed as sin 2y where e^-2|x|
// underflows or sinh and cosh overflow; tan z the same turned by -i.
TEST(Complex128Functions, TanAndTanhLimits) {
  const struct {
    const char* name;
    complex_fn f;
    complex128 z;
    uint64_t re_hi, re_lo, im_hi, im_lo;
  } cases[] = {
      {"tanh_711", orv::tanh, complex128(711.0, 0.0), to_bits(1.0), kPosZero, kPosZero, kPosZero},
      // sin 2y > 0 for y = -2.32, the true imaginary part 5.1e-869 underflows
      {"tanh_1000_minus_2_32i", orv::tanh, complex128(1000.0, -2.32), to_bits(1.0), kPosZero, kPosZero,
       kPosZero},
      {"tanh_minus_inf_2i", orv::tanh, complex128(-kInf, 2.0), to_bits(-1.0), kPosZero, kNegZero, kPosZero},
      {"tanh_1e308_1i", orv::tanh, complex128(1e308, 1.0), to_bits(1.0), kPosZero, kPosZero, kPosZero},
      {"tan_1000i", orv::tan, complex128(0.0, 1000.0), kPosZero, kPosZero, to_bits(1.0), kPosZero},
      {"tan_1_1e73i", orv::tan, complex128(1.0, 1e73), kPosZero, kPosZero, to_bits(1.0), kPosZero},
      {"tan_2_minus_inf_i", orv::tan, complex128(2.0, -kInf), kNegZero, kPosZero, to_bits(-1.0), kPosZero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const complex128 r = c.f(c.z);
    EXPECT_BITS(r.data.real, c.re_hi, c.re_lo);
    EXPECT_BITS(r.data.imag, c.im_hi, c.im_lo);
  }
}

TEST(Complex128Functions, AtZero) {
  EXPECT_COMPLEX_BITS(orv::sin(complex128()), kPosZero, kPosZero, kPosZero, kPosZero);
  // cos(0 + 0i) = cosh(-0 + 0i) = 1 - 0i, as C gives it
  EXPECT_COMPLEX_BITS(orv::cos(complex128()), to_bits(1.0), kPosZero, kNegZero, kPosZero);
  EXPECT_COMPLEX_BITS(orv::sinh(complex128()), kPosZero, kPosZero, kPosZero, kPosZero);
  EXPECT_COMPLEX_BITS(orv::cosh(complex128()), to_bits(1.0), kPosZero, kPosZero, kPosZero);
}

// |got - want| / scale, from the double-double difference.
double rel_err(const complex128& got, const complex128& want, double scale) {
  return hi_of(orv::abs(got - want).data) / scale;
}

double modulus(const complex128& z) { return hi_of(orv::abs(z).data); }

complex128 times_i(const complex128& z) { return complex128(-z.imag(), z.real()); }

// Identities that reach each function by another road: the half-angle forms of tan
// and tanh (real functions at 2x and 2y, one real division), sin^2 + cos^2 = 1 and
// cosh^2 - sinh^2 = 1, and the rotations sinh z = -i sin(iz), cosh z = cos(iz). Each
// holds within 2^-100 relative to the size of its terms (about 2^-103 is seen).
TEST(Complex128Functions, IdentitiesHoldToDoubleDoubleAccuracy) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> ux(-1.0, 1.0), uy(-3.0, 3.0), ulo(-1.0, 1.0);
  const float128 one(1.0), two(2.0);
  double worst[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 500; ++i) {
    const double xh = ux(rng), yh = uy(rng);
    const complex128 z(dd(xh, xh * 0x1p-55 * ulo(rng)), dd(yh, yh * 0x1p-55 * ulo(rng)));
    const float128 x2 = two * z.real(), y2 = two * z.imag();

    const complex128 t = orv::tan(z);
    const float128 tden = orv::cos(x2) + orv::cosh(y2);
    const complex128 t_ref(orv::sin(x2) / tden, orv::sinh(y2) / tden);
    worst[0] = std::max(worst[0], rel_err(t, t_ref, modulus(t_ref)));

    // tanh at w = y + ix, so that its denominator cosh 2y + cos 2x stays above 0.58
    const complex128 w(z.imag(), z.real());
    const complex128 th = orv::tanh(w);
    const float128 hden = orv::cosh(y2) + orv::cos(x2);
    const complex128 th_ref(orv::sinh(y2) / hden, orv::sin(x2) / hden);
    worst[1] = std::max(worst[1], rel_err(th, th_ref, modulus(th_ref)));

    const complex128 s = orv::sin(z), c = orv::cos(z);
    const double sc_scale = modulus(s * s) + modulus(c * c);
    worst[2] = std::max(worst[2], rel_err(s * s + c * c, complex128(one, 0.0), sc_scale));

    const complex128 sh = orv::sinh(z), ch = orv::cosh(z);
    const double h_scale = modulus(sh * sh) + modulus(ch * ch);
    worst[3] = std::max(worst[3], rel_err(ch * ch - sh * sh, complex128(one, 0.0), h_scale));

    // -i sin(iz) and cos(iz)
    const complex128 s_iz = orv::sin(times_i(z));
    const complex128 minus_i_s_iz(s_iz.imag(), -s_iz.real());
    worst[4] = std::max(worst[4], rel_err(sh, minus_i_s_iz, modulus(sh)));
    worst[5] = std::max(worst[5], rel_err(ch, orv::cos(times_i(z)), modulus(ch)));
  }
  const char* names[] = {"tan",           "tanh",         "sin2_plus_cos2", "cosh2_minus_sinh2",
                         "sinh_rotation", "cosh_rotation"};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_LT(worst[k], 0x1p-100) << std::hexfloat << worst[k];
  }
}

// Far from the real axis (tan) and the imaginary axis (tanh) the small part is about
// e^-2|part| times the large one; each part is compared on its own against the half-angle
// forms, which do not cancel there:
//   tan z = (sin 2x + i sinh 2y) / (cos 2x + cosh 2y)
// and tanh the same with the roles of x and y exchanged. The reference carries the error
// of cosh and sinh at up to 600, a few hundred units of 2^-106.
TEST(Complex128Functions, TanAndTanhSmallPartsFarOut) {
  std::mt19937_64 rng(8);
  std::uniform_real_distribution<double> ux(-3.0, 3.0), ubig(11.5, 300.0), ulo(-1.0, 1.0);
  const float128 two(2.0);
  double worst[4] = {0, 0, 0, 0};
  for (int i = 0; i < 400; ++i) {
    const double xh = ux(rng), yh = ubig(rng) * (i % 2 ? -1.0 : 1.0);
    const float128 x = dd(xh, xh * 0x1p-55 * ulo(rng)), y = dd(yh, yh * 0x1p-55 * ulo(rng));
    const float128 den = orv::cos(two * x) + orv::cosh(two * y);
    const float128 re_ref = orv::sin(two * x) / den, im_ref = orv::sinh(two * y) / den;
    const complex128 t = orv::tan(complex128(x, y));
    worst[0] = std::max(worst[0], std::fabs(hi_of((t.real() - re_ref).data) / hi_of(re_ref.data)));
    worst[1] = std::max(worst[1], std::fabs(hi_of((t.imag() - im_ref).data) / hi_of(im_ref.data)));
    // tanh(y + ix) = (sinh 2y + i sin 2x) / (cosh 2y + cos 2x)
    const complex128 th = orv::tanh(complex128(y, x));
    worst[2] = std::max(worst[2], std::fabs(hi_of((th.real() - im_ref).data) / hi_of(im_ref.data)));
    worst[3] = std::max(worst[3], std::fabs(hi_of((th.imag() - re_ref).data) / hi_of(re_ref.data)));
  }
  const char* names[] = {"tan_real", "tan_imag", "tanh_real", "tanh_imag"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_LT(worst[k], 0x1p-90) << std::hexfloat << worst[k];
  }
}

// The square root, logarithm and exponential by other roads: sqrt(z)^2 = z, exp(log z)
// = z, log(exp z) = z for |y| < pi and log10 z ln 10 = log z, each within 2^-100 of
// the modulus (about 2^-103 is seen); on the positive real axis each is the real
// function's bits, with the zero imaginary part kept.
TEST(Complex128Functions, SqrtLogExpIdentities) {
  std::mt19937_64 rng(13);
  std::uniform_real_distribution<double> ux(-3.0, 3.0), uy(-3.0, 3.0), ulo(-1.0, 1.0);
  const float128 ln10 = orv::log(float128(10.0));
  double worst[4] = {0, 0, 0, 0};
  for (int i = 0; i < 500; ++i) {
    const double xh = ux(rng), yh = uy(rng);
    const complex128 z(dd(xh, xh * 0x1p-55 * ulo(rng)), dd(yh, yh * 0x1p-55 * ulo(rng)));
    const complex128 r = orv::sqrt(z), l = orv::log(z);
    worst[0] = std::max(worst[0], rel_err(r * r, z, modulus(z)));
    worst[1] = std::max(worst[1], rel_err(orv::exp(l), z, modulus(z)));
    worst[2] = std::max(worst[2], rel_err(orv::log(orv::exp(z)), z, modulus(z)));
    const complex128 l10 = orv::log10(z);
    worst[3] = std::max(worst[3], rel_err(complex128(l10.real() * ln10, l10.imag() * ln10), l, modulus(l)));
    EXPECT_GE(hi_of(r.real().data), 0.0);
  }
  const char* names[] = {"sqrt_squared", "exp_of_log", "log_of_exp", "log10_times_ln10"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_LT(worst[k], 0x1p-100) << std::hexfloat << worst[k];
  }
  for (const double x : {0.25, 2.0, 3.5, 1e300}) {
    const float128 fx = dd(x, x * 0x1p-60);
    EXPECT_COMPLEX_BITS(orv::sqrt(complex128(fx, float128(0.0))), to_bits(hi_of(orv::sqrt(fx).data)),
                        to_bits(lo_of(orv::sqrt(fx).data)), kPosZero, kPosZero);
    EXPECT_COMPLEX_BITS(orv::exp(complex128(fx, float128(-0.0))), to_bits(hi_of(orv::exp(fx).data)),
                        to_bits(lo_of(orv::exp(fx).data)), kNegZero, kPosZero);
  }
}

}  // namespace
