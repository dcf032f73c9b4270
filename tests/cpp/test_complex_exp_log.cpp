// The square root, logarithms, exponential, argument, conjugate and projection of
// complex double-double numbers: exact answers, the scaling of the square root, the
// logarithm next to |z| = 1 against an exact binary128 form, and the special values of
// C99 Annex G against CPython's cmath.
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "tavrel/tavrel_complex_math.h"
#include "test_support.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

binary128 abs128(binary128 v) { return v < 0 ? -v : v; }

tavrel_complex cx(double re, double im) {
  return tavrel_complex{tavrel_from_double(re), tavrel_from_double(im)};
}

// Results that are exact: each part's bits, signed zeros included.
struct exact_case {
  const char* fn;
  double x, y, re, im;
};

const exact_case k_exact[] = {
    {"sqrt", -4.0, -0.0, 0.0, -2.0},  // the lower side of the cut
    {"sqrt", -4.0, 0.0, 0.0, 2.0},    {"sqrt", 4.0, -0.0, 2.0, -0.0},
    {"sqrt", 0.0, 2.0, 1.0, 1.0},     {"sqrt", -0.0, -8.0, 2.0, -2.0},
    {"sqrt", 3.0, 4.0, 2.0, 1.0},     {"sqrt", -3.0, -4.0, 1.0, -2.0},
    {"sqrt", -0.0, 0.0, 0.0, 0.0},    {"log", 1.0, 0.0, 0.0, 0.0},
    {"log", 1.0, -0.0, 0.0, -0.0},    {"log", -0.0, -0.0, -kInf, -0x1.921fb54442d18p+1},
    {"log", 0.0, -0.0, -kInf, -0.0},  {"log10", 1.0, -0.0, 0.0, -0.0},
    {"exp", 0.0, -0.0, 1.0, -0.0},    {"exp", -0.0, 0.0, 1.0, 0.0},
    {"exp", -800.0, -0.0, 0.0, -0.0},
};

tavrel_complex apply(const std::string& fn, tavrel_complex z) {
  if (fn == "sqrt") return tavrel_complex_sqrt(z);
  if (fn == "log") return tavrel_complex_log(z);
  if (fn == "log10") return tavrel_complex_log10(z);
  return tavrel_complex_exp(z);
}

TEST(ComplexExpLog, ExactAnswers) {
  for (const exact_case& c : k_exact) {
    SCOPED_TRACE(std::string(c.fn) + "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    const tavrel_complex r = apply(c.fn, cx(c.x, c.y));
    EXPECT_EQ(to_bits(hi_of(r.real)), to_bits(c.re));
    EXPECT_EQ(to_bits(hi_of(r.imag)), to_bits(c.im));
  }
  // log(-1 +- 0i) = +-i pi, the imaginary part the double-double pi
  const tavrel_complex up = tavrel_complex_log(cx(-1.0, 0.0)), down = tavrel_complex_log(cx(-1.0, -0.0));
  EXPECT_BITS(up.real, kPosZero, kPosZero);
  EXPECT_BITS(up.imag, to_bits(0x1.921fb54442d18p+1), to_bits(0x1.1a62633145c07p-53));
  EXPECT_BITS(down.imag, to_bits(-0x1.921fb54442d18p+1), to_bits(-0x1.1a62633145c07p-53));
}

// The exponential's sine, cosine and e^x, run side by side, are those of the real
// functions bit for bit: x over the range of the combined path and past it, y small,
// large (the exact reduction), next to multiples of pi/2, tiny and zero.
TEST(ComplexExpLog, CombinedExpSinCosKeepsTheBitsOfTheRealFunctions) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> ux(-705.0, 705.0), uy(-10.0, 10.0), ulo(-1.0, 1.0);
  const double ys[] = {0x1.921fb54442d18p+0, 1e22, 3e-310, 0.0, -2.5e-9, 0x1.921fb54442d18p+3};
  for (int i = 0; i < 3000; ++i) {
    const double xh = i % 7 == 0 ? ux(rng) * 1e-3 : ux(rng);
    const double yh = i % 5 == 0 ? ys[i / 5 % 6] : uy(rng);
    const tavrel x = tavrel_from_hi_lo(xh, xh * 0x1p-55 * ulo(rng));
    const tavrel y = tavrel_from_hi_lo(yh, yh * 0x1p-55 * ulo(rng));
    tavrel e, s, c, s_want, c_want;
    _tavrel_complex_exp_sincos(x, y, &e, &s, &c);
    tavrel_sincos(y, &s_want, &c_want);
    const tavrel e_want = tavrel_exp(x);
    SCOPED_TRACE(std::to_string(xh) + " " + std::to_string(yh));
    EXPECT_BITS(e, to_bits(hi_of(e_want)), to_bits(lo_of(e_want)));
    EXPECT_BITS(s, to_bits(hi_of(s_want)), to_bits(lo_of(s_want)));
    EXPECT_BITS(c, to_bits(hi_of(c_want)), to_bits(lo_of(c_want)));
  }
}

// sqrt(4^k z) = 2^k sqrt(z) bit for bit, on either side of the limits (2^1000, 2^-900)
// beyond which the parts are scaled first: the scaling is exact, and so must be its
// undoing (the halves of 4^k z stay normal).
TEST(ComplexExpLog, SquareRootCommutesWithScalingByFour) {
  const tavrel_complex zs[] = {
      {tavrel_from_hi_lo(1.25, 0x1p-60), tavrel_from_hi_lo(-0.75, 0x1p-57)},
      {tavrel_from_hi_lo(-3.5, -0x1p-56), tavrel_from_hi_lo(0.125, 0x1p-60)},
      {tavrel_from_hi_lo(-0.375, 0.0), tavrel_from_hi_lo(2.5, -0x1p-55)},
  };
  for (const tavrel_complex& z : zs) {
    const tavrel_complex r = tavrel_complex_sqrt(z);
    for (int k : {-480, -460, -451, -449, 250, 499, 500, 510}) {
      SCOPED_TRACE(k);
      const tavrel_complex s = tavrel_complex_sqrt(_tavrel_complex_ldexp(z, 2 * k));
      const tavrel_complex want = _tavrel_complex_ldexp(r, k);
      EXPECT_BITS(s.real, to_bits(hi_of(want.real)), to_bits(lo_of(want.real)));
      EXPECT_BITS(s.imag, to_bits(hi_of(want.imag)), to_bits(lo_of(want.imag)));
    }
  }
}

// Next to |z| = 1 the real part of log z is (|z|^2 - 1)/2 - (|z|^2 - 1)^2/4 + ..., with
// |z|^2 - 1 far below the rounding of |z|^2: d = x^2 + y^2 - 1 is exact in binary128 for
// these doubles (106-bit squares with close exponents), and the series in binary128 gives
// ln|z| to 2^-113. The sum of squares rounded to a double-double would leave errors of
// 2^-106 absolute, up to 2^-52 relative to these parts.
TEST(ComplexExpLog, LogarithmNextToTheUnitCircle) {
  const double cases[][2] = {{0.6, 0.8},
                             {0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},
                             {0.28, 0.96},
                             {-0x1.fffffffffffffp-1, 0x1p-26},
                             {0.5, -0x1.bb67ae8584caap-1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    const binary128 x = c[0], y = c[1];
    const binary128 d = x * x + y * y - 1;
    const binary128 want = d / 2 - d * d / 4 + d * d * d / 6;
    const tavrel_complex r = tavrel_complex_log(cx(c[0], c[1]));
    const binary128 got = (binary128)hi_of(r.real) + (binary128)lo_of(r.real);
    ASSERT_NE((double)d, 0.0);
    EXPECT_LE(abs128(got - want), abs128(want) * (binary128)0x1p-100) << (double)want;
  }
}

// Powers whose results are exact: small integer exponents by exact products, and the
// rules for a zero exponent or a zero base.
struct pow_case {
  double zx, zy, wx, wy, re, im;
};

const pow_case k_pow[] = {
    {1.0, 2.0, 2.0, 0.0, -3.0, 4.0},  // (1 + 2i)^2
    {2.0, 1.0, 3.0, 0.0, 2.0, 11.0},  // (2 + i)^3
    {0.0, 1.0, 4.0, 0.0, 1.0, 0.0},  // i^4
    {0.0, 1.0, -2.0, 0.0, -1.0, -0.0},  // 1 / (-1 + 0i)
    {3.0, -1.0, 8.0, 0.0, -8432.0, -5376.0},  // (3 - i)^8
    {kNaN, 1.0, 0.0, -0.0, 1.0, 0.0},  // z^0 = 1 for every z
    {0.0, 0.0, 2.5, 0.0, 0.0, 0.0},  // a zero base: +0 for a real w > 0
    {-0.0, 0.0, -1.0, 0.0, kInf, 0.0},  // and +inf for a real w < 0
    {4.0, 0.0, 0.5, 0.0, 2.0, 0.0},  // e^(ln 4 / 2), its real part rounding to 2
};

TEST(ComplexExpLog, PowerExactAnswers) {
  for (const pow_case& c : k_pow) {
    SCOPED_TRACE(std::to_string(c.zx) + " " + std::to_string(c.zy) + " ^ " + std::to_string(c.wx));
    const tavrel_complex r = tavrel_complex_pow(cx(c.zx, c.zy), cx(c.wx, c.wy));
    EXPECT_EQ(to_bits(hi_of(r.real)), to_bits(c.re));
    EXPECT_EQ(to_bits(hi_of(r.imag)), to_bits(c.im));
  }
  // 0 to a complex power has no value: NaN parts
  const tavrel_complex r = tavrel_complex_pow(cx(0.0, 0.0), cx(1.0, 1.0));
  EXPECT_TRUE(std::isnan(hi_of(r.real)) && std::isnan(hi_of(r.imag)));
}

// Powers whose angle Im(w log z) is large but a known multiple of pi/4, so that both
// parts are +-sqrt(1/2) (times e^x for the ones with a real part): the angle must be held
// to far more than a pair's 2^-106 of it, which alone would leave |t| 2^-106 in each part.
struct far_pow_case {
  double zx, zy, wx, wy, re_sign, im_sign;
  bool unit;  // |z^w| = 1
};

const far_pow_case k_far_pow[] = {
    {0.0, 1.0, 1000.5, 0.0, 1.0, 1.0, true},  // i^1000.5 = e^(i 500.25 pi)
    {-1.0, 0.0, 0x1p+20 + 0.75, 0.0, -1.0, 1.0, true},  // e^(i pi (2^20 + 3/4))
    {0.0, -1.0, -4097.5, 0.0, -1.0, 1.0, true},  // (-i)^-4097.5 = e^(i 2048.75 pi)
    {-1.0, -0.0, 12345.25, 100.0, -1.0, 1.0, false},  // e^(100 pi) e^(-i 12345.25 pi)
};

TEST(ComplexExpLog, PowerOfLargeAngle) {
  binary128 h = (binary128)0.7071067811865476;  // sqrt(1/2) by two Newton steps on 2h^2 = 1
  for (int i = 0; i < 2; ++i) h = h * (3 - 2 * h * h) / 2;
  for (const far_pow_case& c : k_far_pow) {
    SCOPED_TRACE(std::to_string(c.wx) + " " + std::to_string(c.wy));
    const tavrel_complex r = tavrel_complex_pow(cx(c.zx, c.zy), cx(c.wx, c.wy));
    // the ratio of the parts (which the modulus leaves alone), and each part where |z^w| = 1
    const binary128 re = (binary128)hi_of(r.real) + (binary128)lo_of(r.real);
    const binary128 im = (binary128)hi_of(r.imag) + (binary128)lo_of(r.imag);
    EXPECT_LE(abs128(re / im - (binary128)(c.re_sign * c.im_sign)), (binary128)0x1p-101);
    if (c.unit) {
      EXPECT_LE(abs128(re - c.re_sign * h), h * (binary128)0x1p-101);
      EXPECT_LE(abs128(im - c.im_sign * h), h * (binary128)0x1p-101);
    }
  }
}

TEST(ComplexExpLog, ConjugateAndProjection) {
  const tavrel_complex z = {tavrel_from_hi_lo(1.5, 0x1p-60), tavrel_from_hi_lo(-2.0, 0x1p-56)};
  const tavrel_complex c = tavrel_complex_conj(z);
  EXPECT_BITS(c.real, to_bits(1.5), to_bits(0x1p-60));
  EXPECT_BITS(c.imag, to_bits(2.0), to_bits(-0x1p-56));
  const tavrel_complex p = tavrel_complex_proj(z);
  EXPECT_BITS(p.real, to_bits(1.5), to_bits(0x1p-60));
  EXPECT_BITS(p.imag, to_bits(-2.0), to_bits(0x1p-56));
  // an infinite part, NaN beside it included, projects to +inf + i0 signed as y
  const double proj_cases[][3] = {
      {-kInf, -3.0, -0.0}, {kNaN, kInf, 0.0}, {2.0, -kInf, -0.0}, {kInf, kNaN, 0.0}};
  for (const auto& q : proj_cases) {
    const tavrel_complex r = tavrel_complex_proj(cx(q[0], q[1]));
    EXPECT_BITS(r.real, kPosInf, kPosZero);
    EXPECT_EQ(to_bits(hi_of(r.imag)), to_bits(q[2]));
  }
  // the argument: the signs of zeros as atan2's, and a tiny angle whose halves are
  // rounded once onto the subnormal grid (y/x = 2^-1030 (1 + 2^-40) has an exact high half)
  EXPECT_BITS(tavrel_complex_arg(cx(-0.0, -0.0)), to_bits(-0x1.921fb54442d18p+1),
              to_bits(-0x1.1a62633145c07p-53));
  EXPECT_BITS(tavrel_complex_arg(cx(0x1p+10, 0x1p-1020 + 0x1p-1060)), to_bits(0x1p-1030 + 0x1p-1070),
              kPosZero);
}

// The special values of C99 Annex G (G.6.3.1, G.6.3.2, G.6.4.2; log10 as log scaled) in
// every quadrant, as CPython's cmath gives them, and as C gives them where cmath raises
// ValueError instead (exp(x +- i inf) = NaN + i NaN for finite x, +-inf + i NaN for x =
// +inf; log(+-0 +- i0) = -inf + i atan2(y, x)): each part of an argument +-0, +-2.3,
// +-inf or NaN, with at least one part zero or not finite. A part that is NaN must be
// NaN (of either sign); zeros and infinities must match with their signs but where C
// leaves a sign open (bit 0 of ignore_sign for the real part, bit 1 for the imaginary
// one); finite non-zero parts within two ulps of cmath's.
struct special_case {
  const char* fn;
  double x, y, re, im;
  int ignore_sign;
};

const special_case k_special[] = {
    {"sqrt", 0.0, 0.0, 0.0, 0.0, 0},
    {"sqrt", 0.0, -0.0, 0.0, -0.0, 0},
    {"sqrt", 0.0, 0x1.2666666666666p+1, 0x1.128787c6f7d7ap+0, 0x1.128787c6f7d79p+0, 0},
    {"sqrt", 0.0, -0x1.2666666666666p+1, 0x1.128787c6f7d7ap+0, -0x1.128787c6f7d79p+0, 0},
    {"sqrt", 0.0, kInf, kInf, kInf, 0},
    {"sqrt", 0.0, -kInf, kInf, -kInf, 0},
    {"sqrt", 0.0, kNaN, kNaN, kNaN, 0},
    {"sqrt", -0.0, 0.0, 0.0, 0.0, 0},
    {"sqrt", -0.0, -0.0, 0.0, -0.0, 0},
    {"sqrt", -0.0, 0x1.2666666666666p+1, 0x1.128787c6f7d7ap+0, 0x1.128787c6f7d79p+0, 0},
    {"sqrt", -0.0, -0x1.2666666666666p+1, 0x1.128787c6f7d7ap+0, -0x1.128787c6f7d79p+0, 0},
    {"sqrt", -0.0, kInf, kInf, kInf, 0},
    {"sqrt", -0.0, -kInf, kInf, -kInf, 0},
    {"sqrt", -0.0, kNaN, kNaN, kNaN, 0},
    {"sqrt", 0x1.2666666666666p+1, 0.0, 0x1.843e43d85e5b1p+0, 0.0, 0},
    {"sqrt", 0x1.2666666666666p+1, -0.0, 0x1.843e43d85e5b1p+0, -0.0, 0},
    {"sqrt", 0x1.2666666666666p+1, kInf, kInf, kInf, 0},
    {"sqrt", 0x1.2666666666666p+1, -kInf, kInf, -kInf, 0},
    {"sqrt", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"sqrt", -0x1.2666666666666p+1, 0.0, 0.0, 0x1.843e43d85e5b1p+0, 0},
    {"sqrt", -0x1.2666666666666p+1, -0.0, 0.0, -0x1.843e43d85e5b1p+0, 0},
    {"sqrt", -0x1.2666666666666p+1, kInf, kInf, kInf, 0},
    {"sqrt", -0x1.2666666666666p+1, -kInf, kInf, -kInf, 0},
    {"sqrt", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"sqrt", kInf, 0.0, kInf, 0.0, 0},
    {"sqrt", kInf, -0.0, kInf, -0.0, 0},
    {"sqrt", kInf, 0x1.2666666666666p+1, kInf, 0.0, 0},
    {"sqrt", kInf, -0x1.2666666666666p+1, kInf, -0.0, 0},
    {"sqrt", kInf, kInf, kInf, kInf, 0},
    {"sqrt", kInf, -kInf, kInf, -kInf, 0},
    {"sqrt", kInf, kNaN, kInf, kNaN, 0},
    {"sqrt", -kInf, 0.0, 0.0, kInf, 0},
    {"sqrt", -kInf, -0.0, 0.0, -kInf, 0},
    {"sqrt", -kInf, 0x1.2666666666666p+1, 0.0, kInf, 0},
    {"sqrt", -kInf, -0x1.2666666666666p+1, 0.0, -kInf, 0},
    {"sqrt", -kInf, kInf, kInf, kInf, 0},
    {"sqrt", -kInf, -kInf, kInf, -kInf, 0},
    {"sqrt", -kInf, kNaN, kNaN, kInf, 2},
    {"sqrt", kNaN, 0.0, kNaN, kNaN, 0},
    {"sqrt", kNaN, -0.0, kNaN, kNaN, 0},
    {"sqrt", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sqrt", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sqrt", kNaN, kInf, kInf, kInf, 0},
    {"sqrt", kNaN, -kInf, kInf, -kInf, 0},
    {"sqrt", kNaN, kNaN, kNaN, kNaN, 0},
    {"log", 0.0, 0.0, -kInf, 0.0, 0},
    {"log", 0.0, -0.0, -kInf, -0.0, 0},
    {"log", 0.0, 0x1.2666666666666p+1, 0x1.aa73108717b69p-1, 0x1.921fb54442d18p+0, 0},
    {"log", 0.0, -0x1.2666666666666p+1, 0x1.aa73108717b69p-1, -0x1.921fb54442d18p+0, 0},
    {"log", 0.0, kInf, kInf, 0x1.921fb54442d18p+0, 0},
    {"log", 0.0, -kInf, kInf, -0x1.921fb54442d18p+0, 0},
    {"log", 0.0, kNaN, kNaN, kNaN, 0},
    {"log", -0.0, 0.0, -kInf, 0x1.921fb54442d18p+1, 0},
    {"log", -0.0, -0.0, -kInf, -0x1.921fb54442d18p+1, 0},
    {"log", -0.0, 0x1.2666666666666p+1, 0x1.aa73108717b69p-1, 0x1.921fb54442d18p+0, 0},
    {"log", -0.0, -0x1.2666666666666p+1, 0x1.aa73108717b69p-1, -0x1.921fb54442d18p+0, 0},
    {"log", -0.0, kInf, kInf, 0x1.921fb54442d18p+0, 0},
    {"log", -0.0, -kInf, kInf, -0x1.921fb54442d18p+0, 0},
    {"log", -0.0, kNaN, kNaN, kNaN, 0},
    {"log", 0x1.2666666666666p+1, 0.0, 0x1.aa73108717b69p-1, 0.0, 0},
    {"log", 0x1.2666666666666p+1, -0.0, 0x1.aa73108717b69p-1, -0.0, 0},
    {"log", 0x1.2666666666666p+1, kInf, kInf, 0x1.921fb54442d18p+0, 0},
    {"log", 0x1.2666666666666p+1, -kInf, kInf, -0x1.921fb54442d18p+0, 0},
    {"log", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"log", -0x1.2666666666666p+1, 0.0, 0x1.aa73108717b69p-1, 0x1.921fb54442d18p+1, 0},
    {"log", -0x1.2666666666666p+1, -0.0, 0x1.aa73108717b69p-1, -0x1.921fb54442d18p+1, 0},
    {"log", -0x1.2666666666666p+1, kInf, kInf, 0x1.921fb54442d18p+0, 0},
    {"log", -0x1.2666666666666p+1, -kInf, kInf, -0x1.921fb54442d18p+0, 0},
    {"log", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"log", kInf, 0.0, kInf, 0.0, 0},
    {"log", kInf, -0.0, kInf, -0.0, 0},
    {"log", kInf, 0x1.2666666666666p+1, kInf, 0.0, 0},
    {"log", kInf, -0x1.2666666666666p+1, kInf, -0.0, 0},
    {"log", kInf, kInf, kInf, 0x1.921fb54442d18p-1, 0},
    {"log", kInf, -kInf, kInf, -0x1.921fb54442d18p-1, 0},
    {"log", kInf, kNaN, kInf, kNaN, 0},
    {"log", -kInf, 0.0, kInf, 0x1.921fb54442d18p+1, 0},
    {"log", -kInf, -0.0, kInf, -0x1.921fb54442d18p+1, 0},
    {"log", -kInf, 0x1.2666666666666p+1, kInf, 0x1.921fb54442d18p+1, 0},
    {"log", -kInf, -0x1.2666666666666p+1, kInf, -0x1.921fb54442d18p+1, 0},
    {"log", -kInf, kInf, kInf, 0x1.2d97c7f3321d2p+1, 0},
    {"log", -kInf, -kInf, kInf, -0x1.2d97c7f3321d2p+1, 0},
    {"log", -kInf, kNaN, kInf, kNaN, 0},
    {"log", kNaN, 0.0, kNaN, kNaN, 0},
    {"log", kNaN, -0.0, kNaN, kNaN, 0},
    {"log", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"log", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"log", kNaN, kInf, kInf, kNaN, 0},
    {"log", kNaN, -kInf, kInf, kNaN, 0},
    {"log", kNaN, kNaN, kNaN, kNaN, 0},
    {"log10", 0.0, 0.0, -kInf, 0.0, 0},
    {"log10", 0.0, -0.0, -kInf, -0.0, 0},
    {"log10", 0.0, 0x1.2666666666666p+1, 0x1.7268c826fe5fbp-2, 0x1.5d47c4cb2fba0p-1, 0},
    {"log10", 0.0, -0x1.2666666666666p+1, 0x1.7268c826fe5fbp-2, -0x1.5d47c4cb2fba0p-1, 0},
    {"log10", 0.0, kInf, kInf, 0x1.5d47c4cb2fba0p-1, 0},
    {"log10", 0.0, -kInf, kInf, -0x1.5d47c4cb2fba0p-1, 0},
    {"log10", 0.0, kNaN, kNaN, kNaN, 0},
    {"log10", -0.0, 0.0, -kInf, 0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -0.0, -0.0, -kInf, -0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -0.0, 0x1.2666666666666p+1, 0x1.7268c826fe5fbp-2, 0x1.5d47c4cb2fba0p-1, 0},
    {"log10", -0.0, -0x1.2666666666666p+1, 0x1.7268c826fe5fbp-2, -0x1.5d47c4cb2fba0p-1, 0},
    {"log10", -0.0, kInf, kInf, 0x1.5d47c4cb2fba0p-1, 0},
    {"log10", -0.0, -kInf, kInf, -0x1.5d47c4cb2fba0p-1, 0},
    {"log10", -0.0, kNaN, kNaN, kNaN, 0},
    {"log10", 0x1.2666666666666p+1, 0.0, 0x1.7268c826fe5fbp-2, 0.0, 0},
    {"log10", 0x1.2666666666666p+1, -0.0, 0x1.7268c826fe5fbp-2, -0.0, 0},
    {"log10", 0x1.2666666666666p+1, kInf, kInf, 0x1.5d47c4cb2fba0p-1, 0},
    {"log10", 0x1.2666666666666p+1, -kInf, kInf, -0x1.5d47c4cb2fba0p-1, 0},
    {"log10", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"log10", -0x1.2666666666666p+1, 0.0, 0x1.7268c826fe5fbp-2, 0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -0x1.2666666666666p+1, -0.0, 0x1.7268c826fe5fbp-2, -0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -0x1.2666666666666p+1, kInf, kInf, 0x1.5d47c4cb2fba0p-1, 0},
    {"log10", -0x1.2666666666666p+1, -kInf, kInf, -0x1.5d47c4cb2fba0p-1, 0},
    {"log10", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"log10", kInf, 0.0, kInf, 0.0, 0},
    {"log10", kInf, -0.0, kInf, -0.0, 0},
    {"log10", kInf, 0x1.2666666666666p+1, kInf, 0.0, 0},
    {"log10", kInf, -0x1.2666666666666p+1, kInf, -0.0, 0},
    {"log10", kInf, kInf, kInf, 0x1.5d47c4cb2fba0p-2, 0},
    {"log10", kInf, -kInf, kInf, -0x1.5d47c4cb2fba0p-2, 0},
    {"log10", kInf, kNaN, kInf, kNaN, 0},
    {"log10", -kInf, 0.0, kInf, 0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -kInf, -0.0, kInf, -0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -kInf, 0x1.2666666666666p+1, kInf, 0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -kInf, -0x1.2666666666666p+1, kInf, -0x1.5d47c4cb2fba0p+0, 0},
    {"log10", -kInf, kInf, kInf, 0x1.05f5d39863cb8p+0, 0},
    {"log10", -kInf, -kInf, kInf, -0x1.05f5d39863cb8p+0, 0},
    {"log10", -kInf, kNaN, kInf, kNaN, 0},
    {"log10", kNaN, 0.0, kNaN, kNaN, 0},
    {"log10", kNaN, -0.0, kNaN, kNaN, 0},
    {"log10", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"log10", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"log10", kNaN, kInf, kInf, kNaN, 0},
    {"log10", kNaN, -kInf, kInf, kNaN, 0},
    {"log10", kNaN, kNaN, kNaN, kNaN, 0},
    {"exp", 0.0, 0.0, 0x1.0000000000000p+0, 0.0, 0},
    {"exp", 0.0, -0.0, 0x1.0000000000000p+0, -0.0, 0},
    {"exp", 0.0, 0x1.2666666666666p+1, -0x1.5522217302fe1p-1, 0x1.7dcd12d582f24p-1, 0},
    {"exp", 0.0, -0x1.2666666666666p+1, -0x1.5522217302fe1p-1, -0x1.7dcd12d582f24p-1, 0},
    {"exp", 0.0, kInf, kNaN, kNaN, 0},
    {"exp", 0.0, -kInf, kNaN, kNaN, 0},
    {"exp", 0.0, kNaN, kNaN, kNaN, 0},
    {"exp", -0.0, 0.0, 0x1.0000000000000p+0, 0.0, 0},
    {"exp", -0.0, -0.0, 0x1.0000000000000p+0, -0.0, 0},
    {"exp", -0.0, 0x1.2666666666666p+1, -0x1.5522217302fe1p-1, 0x1.7dcd12d582f24p-1, 0},
    {"exp", -0.0, -0x1.2666666666666p+1, -0x1.5522217302fe1p-1, -0x1.7dcd12d582f24p-1, 0},
    {"exp", -0.0, kInf, kNaN, kNaN, 0},
    {"exp", -0.0, -kInf, kNaN, kNaN, 0},
    {"exp", -0.0, kNaN, kNaN, kNaN, 0},
    {"exp", 0x1.2666666666666p+1, 0.0, 0x1.3f2c80aef884dp+3, 0.0, 0},
    {"exp", 0x1.2666666666666p+1, -0.0, 0x1.3f2c80aef884dp+3, -0.0, 0},
    {"exp", 0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"exp", 0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"exp", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"exp", -0x1.2666666666666p+1, 0.0, 0x1.9aa9046ec997cp-4, 0.0, 0},
    {"exp", -0x1.2666666666666p+1, -0.0, 0x1.9aa9046ec997cp-4, -0.0, 0},
    {"exp", -0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"exp", -0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"exp", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"exp", kInf, 0.0, kInf, 0.0, 0},
    {"exp", kInf, -0.0, kInf, -0.0, 0},
    {"exp", kInf, 0x1.2666666666666p+1, -kInf, kInf, 0},
    {"exp", kInf, -0x1.2666666666666p+1, -kInf, -kInf, 0},
    {"exp", kInf, kInf, kInf, kNaN, 1},
    {"exp", kInf, -kInf, kInf, kNaN, 1},
    {"exp", kInf, kNaN, kInf, kNaN, 0},
    {"exp", -kInf, 0.0, 0.0, 0.0, 0},
    {"exp", -kInf, -0.0, 0.0, -0.0, 0},
    {"exp", -kInf, 0x1.2666666666666p+1, -0.0, 0.0, 0},
    {"exp", -kInf, -0x1.2666666666666p+1, -0.0, -0.0, 0},
    {"exp", -kInf, kInf, 0.0, 0.0, 3},
    {"exp", -kInf, -kInf, 0.0, 0.0, 3},
    {"exp", -kInf, kNaN, 0.0, 0.0, 3},
    {"exp", kNaN, 0.0, kNaN, 0.0, 0},
    {"exp", kNaN, -0.0, kNaN, -0.0, 0},
    {"exp", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"exp", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"exp", kNaN, kInf, kNaN, kNaN, 0},
    {"exp", kNaN, -kInf, kNaN, kNaN, 0},
    {"exp", kNaN, kNaN, kNaN, kNaN, 0},
};

bool part_matches(double got, double want, bool ignore_sign) {
  if (std::isnan(want)) return std::isnan(got);
  if (std::isnan(got)) return false;
  if (!ignore_sign && std::signbit(got) != std::signbit(want)) return false;
  if (want == 0.0 || std::isinf(want)) return std::fabs(got) == std::fabs(want);
  return std::fabs(got - want) <= 2 * (std::nextafter(std::fabs(want), kInf) - std::fabs(want));
}

TEST(ComplexExpLog, SpecialValuesOfAnnexG) {
  for (const special_case& c : k_special) {
    const tavrel_complex r = apply(c.fn, cx(c.x, c.y));
    EXPECT_TRUE(part_matches(hi_of(r.real), c.re, c.ignore_sign & 1) &&
                part_matches(hi_of(r.imag), c.im, c.ignore_sign & 2))
        << c.fn << "(" << c.x << ", " << c.y << ") = (" << hi_of(r.real) << ", " << hi_of(r.imag)
        << "), want (" << c.re << ", " << c.im << ")";
  }
}

}  // namespace
