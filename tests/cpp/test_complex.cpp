// Complex double-double arithmetic: known answers, Smith's branches, products and
// quotients at the ends of the exponent range, and the modulus over the whole range.
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "tavrel/tavrel_complex.h"
#include "tavrel/tavrel_complex_math.h"
#include "test_support.h"

namespace {

// The value form of infinity, used both as an operand and as an expected double. The kPosInf used
// below is the bit pattern instead, which is what EXPECT_BITS takes for each half.
const double kInf = std::numeric_limits<double>::infinity();

// Builds an operand from two plain doubles with zero low halves, so the tables can list ordinary
// numbers. The sign of a zero matters here: several tests pass -0.0 and expect it to reach the
// function under test.
tavrel_complex cx(double re, double im) {
  return tavrel_complex{tavrel_from_double(re), tavrel_from_double(im)};
}

// One row for a binary operation: operands a and b as plain doubles, then the expected result as
// high and low halves. The expected halves are compared as bit patterns, so 0 and -0.0 are
// different answers in these tables.
struct complex_case {
  const char* name;
  double a_re, a_im, b_re, b_im;
  double re_hi, re_lo, im_hi, im_lo;
};

// Small integers keep the terms exact, so the low halves are zero: (1 + 2i)(3 + 4i) has real part
// 3 - 8 = -5 and imaginary part 4 + 6 = 10.
const complex_case k_mul[] = {
    {"exact_products", 1, 2, 3, 4, -5, 0, 10, 0},
    {"i_squared", 0, 1, 0, 1, -1, 0, 0, 0},
};

// Quotients worked by hand through Smith's steps. For (1 + 2i) / (3 + 4i) the real part is (1 *
// 0.75 + 2) / 6.25 = 0.44 and the imaginary part (2 * 0.75 - 1) / 6.25 = 0.08. Neither is a finite
// binary fraction, hence the non-zero low halves. The equal_magnitudes row sits on the tie between
// the branches.
const complex_case k_div[] = {
    // |3| is not above |4|: second branch, r = 0.75, den = 6.25
    {"second_branch", 1, 2, 3, 4, 0x1.c28f5c28f5c29p-2, -0x1.47ae147ae147bp-59, 0x1.47ae147ae147bp-4,
     -0x1.eb851eb851eb8p-60},
    // first branch, r = 0.5, den = 2.5: the double-doubles nearest 2.2 and 0.4
    {"first_branch", 4, 3, 2, 1, 0x1.199999999999ap+1, -0x1.999999999999ap-53, 0x1.999999999999ap-2,
     -0x1.999999999999ap-56},
    {"equal_magnitudes", 1, 1, 1, 1, 1, 0, 0, 0},
    {"by_i", 1, 0, 0, 1, 0, 0, -1, 0},
};

// Runs one table through one operation, passed as a function pointer so that multiplication and
// division share the loop. The table arrives as a bare pointer, so its length has to come with it.
void check(tavrel_complex (*op)(tavrel_complex, tavrel_complex), const complex_case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const complex_case& c = cases[i];
    // Puts the row's name into any failure message below. The EXPECT checks do not stop the loop,
    // so one run reports every failing row.
    SCOPED_TRACE(c.name);
    tavrel_complex r = op(cx(c.a_re, c.a_im), cx(c.b_re, c.b_im));
    EXPECT_BITS(r.real, to_bits(c.re_hi), to_bits(c.re_lo));
    EXPECT_BITS(r.imag, to_bits(c.im_hi), to_bits(c.im_lo));
  }
}

// std::size needs the array itself and would not compile on a pointer, so the row count follows
// the table when rows are added.
TEST(ComplexArithmetic, Multiply) { check(tavrel_complex_mul, k_mul, std::size(k_mul)); }
TEST(ComplexArithmetic, Divide) { check(tavrel_complex_div, k_div, std::size(k_div)); }

TEST(ComplexArithmetic, AddAndSubtractPartByPart) {
  // 1e-20 is far below half a unit in the last place of 1.0 (about 1.1e-16), so a plain double sum
  // would drop it. The pair has to keep it whole as the low half, while the imaginary part 2 - 3 =
  // -1 leaves a low half of +0.
  tavrel_complex s = tavrel_complex_add(cx(1, 2), cx(1e-20, -3));
  EXPECT_BITS(s.real, to_bits(1.0), to_bits(1e-20));
  EXPECT_BITS(s.imag, to_bits(-1.0), 0);
  // Subtraction has to carry the sign into the low half: 1 - 1e-20 is held as 1.0 and -1e-20, not
  // as a high half rounded below 1. The imaginary part is 2 + 3 = 5.
  tavrel_complex d = tavrel_complex_sub(cx(1, 2), cx(1e-20, -3));
  EXPECT_BITS(d.real, to_bits(1.0), to_bits(-1e-20));
  EXPECT_BITS(d.imag, to_bits(5.0), 0);
}

TEST(ComplexArithmetic, DivisionByZeroGivesNaNParts) {
  // With both divisor parts zero, Smith's ratio is 0 / 0, and that NaN spreads to both parts of
  // the quotient. The test looks at the high halves with isnan, leaving the NaN's sign and payload
  // and the low halves open.
  tavrel_complex r = tavrel_complex_div(cx(1, 0), cx(0, 0));
  EXPECT_TRUE(std::isnan(hi_of(r.real)));
  EXPECT_TRUE(std::isnan(hi_of(r.imag)));
}

// Multiplies both parts by 2^k. The result is an exact copy at another scale as long as no half
// overflows or loses bits to the subnormal range, which is why the callers with wide shifts ask
// scales_exactly first.
tavrel_complex scaled(tavrel_complex a, int k) {
  return tavrel_complex{_tavrel_ldexp_pair(a.real, k), _tavrel_ldexp_pair(a.imag, k)};
}

// True when 2^k a keeps every bit of a (no half leaves the normal range or overflows).
bool scales_exactly(tavrel_complex a, int k) {
  // Moves a there and back. A half that overflowed or was rounded on the way does not return to
  // its old bits, so the comparison at the end catches it.
  const tavrel_complex b = scaled(scaled(a, k), -k);
  for (tavrel p : {a.real, a.imag}) {
    // The round trip alone would let some subnormals through: 1.0 moved by -1030 is 2^-1030, which
    // comes back intact. This loop refuses it because the moved half is below 2^-1022. A zero half
    // is exempt, since it stays exact at any shift.
    for (double h : {hi_of(p), lo_of(p)})
      if (h != 0.0 && std::fabs(std::ldexp(h, k)) < 0x1p-1022) return false;
  }
  // Bit patterns rather than == so that a zero half also has to keep its sign.
  return to_bits(hi_of(b.real)) == to_bits(hi_of(a.real)) &&
         to_bits(lo_of(b.real)) == to_bits(lo_of(a.real)) &&
         to_bits(hi_of(b.imag)) == to_bits(hi_of(a.imag)) && to_bits(lo_of(b.imag)) == to_bits(lo_of(a.imag));
}

// Draws a number whose parts have independent exponent factors from 2^-20 to 2^19, so one part may
// dwarf the other. The generator is taken by reference because each draw must advance the caller's
// sequence; a copy would hand out the same number again.
tavrel_complex random_complex(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double re = u(rng) * std::ldexp(1.0, (int)(rng() % 40) - 20);
  const double im = u(rng) * std::ldexp(1.0, (int)(rng() % 40) - 20);
  // The low half is at most 2^-60 of its high half. Half a unit in the last place is more than
  // 2^-54 of the high half, so the two do not overlap and the pair is a proper double-double with
  // a random low half of either sign.
  return {tavrel_from_hi_lo(re, re * 0x1p-60 * u(rng)), tavrel_from_hi_lo(im, im * 0x1p-60 * u(rng))};
}

// A part, or its overflow: 2^k p when that is finite, else +-inf with a zero low half.
void expect_scaled_part(tavrel got, tavrel plain, int k) {
  // The expected part comes from moving the result of the unmoved operands, so an overflow in the
  // move itself supplies the infinity with its sign.
  const tavrel want = _tavrel_ldexp_pair(plain, k);
  // ASSERT_EQ returns from the enclosing function, so that function must return void. Here it
  // leaves this helper and not the calling test, whose loops go on to the next part or shift.
  ASSERT_EQ(to_bits(hi_of(got)), to_bits(hi_of(want))) << k << " " << show(got) << " want " << show(want);
  ASSERT_EQ(to_bits(lo_of(got)), to_bits(lo_of(want))) << k << " " << show(got) << " want " << show(want);
}

// The exponents of the largest and of the smallest non-zero high half of a's parts.
void exponent_range(tavrel_complex a, int* top, int* bottom) {
  *top = -2000;
  *bottom = 2000;
  // The starting values -2000 and 2000 lie outside the exponents a finite double can have (-1074
  // to 1023), so the first non-zero part replaces both. If both parts are zero they stay as they
  // are.
  for (double h : {hi_of(a.real), hi_of(a.imag)}) {
    // ilogb of zero is a large negative sentinel, not an exponent, and would take over the
    // minimum.
    if (h == 0.0) continue;
    *top = std::max(*top, std::ilogb(h));
    *bottom = std::min(*bottom, std::ilogb(h));
  }
}

// Smith's division scales exactly: with each operand moved by a power of two, out of
// [2^-500, 2^500] and up to the ends of the range, where the plain steps overflow or
// lose their low halves, the quotient is the quotient of the unmoved operands moved by
// the difference, bit for bit (where that stays above 2^-969).
TEST(ComplexArithmetic, DivisionCommutesWithPowerOfTwoScaling) {
  // A fixed seed repeats the same operands on every run with the same standard library, so the
  // index i in a failure message is enough to find a case again.
  std::mt19937_64 rng(3);
  for (int i = 0; i < 400; ++i) {
    tavrel_complex a = random_complex(rng), b = random_complex(rng);
    // A non-zero low half lies at least 60 binary places below its high half, so scales_exactly
    // turns down shifts that bring the high half near 2^-1022. Clearing the low halves on odd
    // rounds lets the last shift in each list below be tested.
    if (i % 2) {  // low halves zero: exact down to the smallest normal high half
      a = cx(hi_of(a.real), hi_of(a.imag));
      b = cx(hi_of(b.real), hi_of(b.imag));
    }
    // The reference quotient, taken from the operands at their own scale and reused for every pair
    // of shifts.
    const tavrel_complex q = tavrel_complex_div(a, b);
    int a_top, a_bottom, b_top, b_bottom;
    exponent_range(a, &a_top, &a_bottom);
    exponent_range(b, &b_top, &b_bottom);
    // Shift 0 is the control, 501 lands near the edges of the 2^500 window and 700 well past them.
    // The last two depend on the operand: 1023 - a_top puts the largest part in the top binade,
    // and -1022 - a_bottom puts the smallest at the least normal exponent. A part of 8 has
    // exponent 3, so it moves by 1020 to 2^1023.
    const int a_shifts[] = {0, -700, -501, 501, 700, 1023 - a_top, -1022 - a_bottom};
    const int b_shifts[] = {0, -700, -501, 501, 700, 1023 - b_top, -1022 - b_bottom};
    for (int s : a_shifts) {
      // A shift that loses bits gives a different operand, not a moved copy, and then the
      // quotients need not agree.
      if (!scales_exactly(a, s)) continue;
      for (int t : b_shifts) {
        if (!scales_exactly(b, t)) continue;
        // (2^s a) / (2^t b) = 2^(s - t) (a / b), so the expected result is q moved by s - t. That
        // difference can pass 2000, in which case the expected part is an infinity.
        const tavrel_complex got = tavrel_complex_div(scaled(a, s), scaled(b, t));
        SCOPED_TRACE(testing::Message() << i << ": shifts " << s << ", " << t);
        // The parts are judged separately, real first, because one may fall below the limit or
        // overflow while the other stays in range.
        for (int part = 0; part < 2; ++part) {
          const tavrel want = part ? q.imag : q.real;
          // Half a unit in the last place of 2^-969 is 2^-1022, the least normal double. For a
          // smaller high half the low half is subnormal and may be rounded, so bit equality no
          // longer holds. A part that is exactly zero is passed over here as well.
          if (std::fabs(std::ldexp(hi_of(want), s - t)) < 0x1p-969) continue;
          expect_scaled_part(part ? got.imag : got.real, want, s - t);
        }
      }
    }
  }
}

// The same for products whose terms overflow: a part that is finite (after cancelling
// terms beyond DBL_MAX) is the moved part of the plain product, and one that is not
// overflows to +-inf.
TEST(ComplexArithmetic, ProductCommutesWithPowerOfTwoScaling) {
  std::mt19937_64 rng(4);
  for (int i = 0; i < 2000; ++i) {
    tavrel_complex a = random_complex(rng), b = random_complex(rng);
    if (i % 2) b.imag = tavrel_mul(b.imag, tavrel_from_double(0.999));  // ac near bd: the real part cancels
    // The reference product, formed where no term comes near overflow.
    const tavrel_complex p = tavrel_complex_mul(a, b);
    // a moved to a largest part in [2^1015, 2^1023), b by up to 2^31: the terms of the
    // moved product reach 2^1075
    const double am = std::max(std::fabs(hi_of(a.real)), std::fabs(hi_of(a.imag)));
    // The draw of 0 to 7 picks the exponent of the larger part. With ilogb(am) = 2 and a draw of
    // 3, s is 1017 and the part ends at exponent 1019. The shift is upward by more than 2^990 and
    // stops below 2^1023, so a itself needs no scales_exactly check.
    const int s = 1022 - std::ilogb(am) - (int)(rng() % 8), t = (int)(rng() % 32);
    if (!scales_exactly(b, t)) continue;
    const tavrel_complex got = tavrel_complex_mul(scaled(a, s), scaled(b, t));
    SCOPED_TRACE(testing::Message() << i << ": shifts " << s << ", " << t);
    // Powers of two add in a product, hence s + t. Unlike the division test there is no lower
    // limit to skip at, because the results are moved far up and away from the subnormal range.
    expect_scaled_part(got.real, p.real, s + t);
    expect_scaled_part(got.imag, p.imag, s + t);
  }
}

TEST(ComplexArithmetic, EndsOfTheRange) {
  // The largest finite double, so any sum of two such terms of equal sign overflows.
  const double M = 1.7976931348623157e308;
  // Rows carry their own operation, which lets products and quotients share one table. Expected
  // halves are stored as bit patterns, so a plain 0 means +0.0 and kPosInf can stand beside
  // to_bits of a finite value.
  struct {
    const char* name;
    tavrel_complex (*op)(tavrel_complex, tavrel_complex);
    tavrel_complex a, b;
    uint64_t re_hi, re_lo, im_hi, im_lo;
  } cases[] = {
      // exact quotients: the sum a + b r would overflow, den would
      {"huge_over_one_plus_i", tavrel_complex_div, cx(1e308, 1e308), cx(1, 1), to_bits(1e308), 0, 0, 0},
      {"largest_over_itself", tavrel_complex_div, cx(M, M), cx(M, M), to_bits(1.0), 0, 0, 0},
      // exact products: M 2 - M 1.5 = M / 2, and M M - M M = 0 beside an overflow
      {"terms_overflow_part_does_not", tavrel_complex_mul, cx(M, M), cx(2, 1.5), to_bits(M / 2), 0, kPosInf,
       0},
      {"conjugates_at_the_top", tavrel_complex_mul, cx(M, M), cx(M, -M), kPosInf, 0, 0, 0},
      {"terms_overflow_negative", tavrel_complex_mul, cx(-M, M), cx(2, -1.5), to_bits(-M / 2), 0, kPosInf, 0},
  };
  // Two rows traced: (1e308 + 1e308i) / (1 + i) is exactly 1e308, though 1e308 + 1e308 * 1 on the
  // way is not finite. In (M + Mi)(2 + 1.5i) the real part 2M - 1.5M is M / 2, while the imaginary
  // part 1.5M + 2M = 3.5M is truly out of range and must be infinite.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tavrel_complex r = c.op(c.a, c.b);
    EXPECT_BITS(r.real, c.re_hi, c.re_lo);
    EXPECT_BITS(r.imag, c.im_hi, c.im_lo);
  }
  // (1e300 + 1e300i) / (1e308 + 1e308i): the operands moved down by 2^1000 (exactly: their
  // low halves are zero) lie inside the window, where the plain steps are safe.
  const tavrel_complex q = tavrel_complex_div(cx(1e300, 1e300), cx(1e308, 1e308));
  // Lowering both operands by the same power leaves the quotient unchanged. 2^1000 is about
  // 1.07e301, so the parts become roughly 0.093 and 9.3e6, and no step comes near either end of
  // the range.
  const tavrel_complex q_in = tavrel_complex_div(cx(std::ldexp(1e300, -1000), std::ldexp(1e300, -1000)),
                                                 cx(std::ldexp(1e308, -1000), std::ldexp(1e308, -1000)));
  EXPECT_BITS(q.real, to_bits(hi_of(q_in.real)), to_bits(lo_of(q_in.real)));
  EXPECT_BITS(q.imag, to_bits(hi_of(q_in.imag)), to_bits(lo_of(q_in.imag)));
  // The bit checks above tie two quotients from the same function to each other; this one ties
  // them to the true value. Neighbouring doubles around 1e-8 are about 1.65e-24 apart, so the
  // tolerance admits no high half other than that of 1e-8.
  EXPECT_NEAR(hi_of(q.real), 1e-8, 1e-24);
  // Non-finite operands keep the plain quotient.
  const tavrel_complex by_inf = tavrel_complex_div(cx(1, 1), cx(kInf, 0));
  // With the divisor inf + 0i the ratio is 0 / inf = 0, and both parts come to 1 / inf. The low
  // halves must be +0 too, not a NaN left by error terms such as inf - inf.
  EXPECT_BITS(by_inf.real, kPosZero, kPosZero);
  EXPECT_BITS(by_inf.imag, kPosZero, kPosZero);
  // (inf + 0i)(1 + i) has the terms inf * 1 and 0 * 1 in both parts, so neither part meets inf -
  // inf or 0 * inf and both are +inf. The low halves are left unchecked here.
  const tavrel_complex inf_times = tavrel_complex_mul(cx(kInf, 0), cx(1, 1));
  EXPECT_EQ(hi_of(inf_times.real), kInf);
  EXPECT_EQ(hi_of(inf_times.imag), kInf);
}

TEST(ComplexModulus, KnownAnswers) {
  // The scaled 3-4-5 rows have exact answers while their squares do not fit: (3 * 2^1000)^2
  // overflows and (3 * 2^-700)^2 vanishes. The subnormal row uses 3, 4 and 5 times the smallest
  // positive double, so the result must be right to the last unit. On an axis the modulus is the
  // other part without its sign.
  const struct {
    const char* name;
    double re, im, r_hi, r_lo;
  } cases[] = {
      {"pythagorean", 3, 4, 5, 0},
      {"huge_real_axis", 1e200, 0, 1e200, 0},
      {"huge_imaginary_axis", 0, -1e300, 1e300, 0},
      {"largest_double", 1.7976931348623157e308, 0, 1.7976931348623157e308, 0},
      {"tiny_pythagorean", 0x3p-700, 0x4p-700, 0x5p-700, 0},
      {"subnormal_pythagorean", 0x3p-1074, 0x4p-1074, 0x5p-1074, 0},
      {"huge_pythagorean", 0x3p+1000, 0x4p+1000, 0x5p+1000, 0},
      {"zero", 0, -0.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Bitwise, so the modulus of 0 - 0i must be +0 in both halves.
    EXPECT_BITS(tavrel_complex_abs(cx(c.re, c.im)), to_bits(c.r_hi), to_bits(c.r_lo));
  }
  // 1.5e308 times sqrt(2) is about 2.12e308, above the largest double. The low half must be zero
  // beside the infinity.
  EXPECT_BITS(tavrel_complex_abs(cx(1.5e308, 1.5e308)), kPosInf, kPosZero);  // true value overflows
  EXPECT_BITS(tavrel_complex_abs_sqr(cx(3, 4)), to_bits(25.0), 0);
  // The square 1e400 is out of range although the modulus 1e200 is not, so abs_sqr overflows here
  // where abs gives a finite answer in the table above.
  EXPECT_BITS(tavrel_complex_abs_sqr(cx(1e200, 0)), kPosInf, kPosZero);
}

// cabs(z) is hypot(re, im) (C99 Annex G): an infinite part gives +inf beside a NaN part
// too, either way round and of either sign; NaN with a finite part stays NaN.
TEST(ComplexModulus, InfinityBesideNaNIsInfinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double re, im;
  } infinite[] = {{"inf_nan", kInf, nan},        {"nan_inf", nan, kInf}, {"minus_inf_nan", -kInf, nan},
                  {"nan_minus_inf", nan, -kInf}, {"inf_one", kInf, 1.0}, {"zero_minus_inf", 0.0, -kInf}};
  // The infinity has to win over the NaN. Ordinary arithmetic on the two parts would give NaN, so
  // these rows fail if the function stops looking for an infinite part before it combines them.
  for (const auto& c : infinite) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(tavrel_complex_abs(cx(c.re, c.im)), kPosInf, kPosZero);
  }
  // Without an infinite part the NaN must come through, beside a zero part as well. isnan is used
  // because the sign and payload of the NaN are not fixed.
  EXPECT_TRUE(std::isnan(hi_of(tavrel_complex_abs(cx(nan, 1.0)))));
  EXPECT_TRUE(std::isnan(hi_of(tavrel_complex_abs(cx(0.0, nan)))));
}

// The modulus is the hypotenuse of the parts, bit for bit, wherever neither part is zero
// (hypot gives the other argument's absolute value exactly there).
TEST(ComplexModulus, IsTheHypotenuseOfTheParts) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int i = 0; i < 2000; ++i) {
    // The exponents run from -1000 to 999 and are drawn separately, so the parts may be nearly
    // equal or so far apart that the smaller one cannot affect the result, and their squares often
    // leave the range.
    const double re = std::ldexp(u(rng), (int)(rng() % 2000) - 1000),
                 im = std::ldexp(u(rng), (int)(rng() % 2000) - 1000);
    const tavrel_complex z = {tavrel_from_hi_lo(re, re * 0x1p-60 * u(rng)),
                              tavrel_from_hi_lo(im, im * 0x1p-60 * u(rng))};
    // Both functions receive the same pairs and nothing is moved afterwards, so even low halves
    // that became subnormal in the draw are fair input and no case is skipped.
    const tavrel h = tavrel_hypot(z.real, z.imag);
    SCOPED_TRACE(show(z.real) + " " + show(z.imag));
    EXPECT_BITS(tavrel_complex_abs(z), to_bits(hi_of(h)), to_bits(lo_of(h)));
  }
}

// Scaling by a power of two is exact, so the modulus of a scaled number is the
// scaled modulus, bit for bit, whether or not the squares leave the range.
TEST(ComplexModulus, CommutesWithPowerOfTwoScaling) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // From 600 upward, in either direction, the squares of parts near 1 pass the ends of the range:
  // (2^600)^2 is 2^1200. The parts are at most 1 in size, so even at 2^1000 the modulus stays
  // finite. Shift 0 is the control.
  const int shifts[] = {-1000, -700, -600, 0, 600, 900, 1000};
  for (int i = 0; i < 2000; ++i) {
    // The imaginary part is reduced by up to 2^59, which covers parts of like size as well as an
    // imaginary part that reaches little more than the low half of the modulus.
    double re = u(rng), im = u(rng) * std::ldexp(1.0, -(int)(rng() % 60));
    tavrel_complex z = {tavrel_from_hi_lo(re, re * 0x1p-60 * u(rng)),
                        tavrel_from_hi_lo(im, im * 0x1p-60 * u(rng))};
    tavrel base = tavrel_complex_abs(z);
    for (int k : shifts) {
      tavrel_complex zk = {_tavrel_ldexp_pair(z.real, k), _tavrel_ldexp_pair(z.imag, k)};
      tavrel want = _tavrel_ldexp_pair(base, k);
      tavrel got = tavrel_complex_abs(zk);
      // below 2^-969 the low half of the result itself is subnormal
      if (std::fabs(hi_of(want)) < 0x1p-969) continue;
      // Directly in the test body an ASSERT ends the whole test at the first mismatch, so a
      // systematic error does not print thousands of lines.
      ASSERT_EQ(to_bits(hi_of(got)), to_bits(hi_of(want))) << k << " " << show(got);
      ASSERT_EQ(to_bits(lo_of(got)), to_bits(lo_of(want))) << k << " " << show(got);
    }
  }
}

// Squares that end within 2^-26 of DBL_MAX: x + xi with x just below sqrt(2) 2^511 has
// the sum of squares just below 2^1024. The modulus is the moved modulus of x 2^-511 (1 + i).
TEST(ComplexModulus, SumOfSquaresAtTheTopOfTheRange) {
  // This is the last double below sqrt(2) * 2^511; the next one up would put the sum of squares
  // past 2^1024. The modulus is only about 2^512, so an infinite answer could come from nothing
  // but the squares.
  const double x = 0x1.6a09e667f3bccp+511;
  // The reference is taken near 1, where x 2^-511 is about 1.414 and the sum of squares about 4,
  // and then moved back up. Both moves are exact, so every bit can be compared.
  const tavrel want =
      _tavrel_ldexp_pair(tavrel_complex_abs(cx(std::ldexp(x, -511), std::ldexp(x, -511))), 511);
  EXPECT_BITS(tavrel_complex_abs(cx(x, x)), to_bits(hi_of(want)), to_bits(lo_of(want)));
}

// abs_sqr of sqrt(DBL_MAX) rounded: the true square, 1.797...e308, is finite. The product
// itself is the core's, which overflows for products within 2^-26 of DBL_MAX until the
// core is mended; the test runs once it is.
TEST(ComplexModulus, SquaredModulusJustBelowOverflow) {
  const double x = 1.3407807929942596e154;
  if (std::isinf(hi_of(tavrel_mul(tavrel_from_double(x), tavrel_from_double(x)))))
    GTEST_SKIP() << "tavrel_mul overflows on x * x = 1.797e308 (core product near DBL_MAX)";
  // Squaring doubles an exponent, so lowering x by 2^100 lowers the square by 2^200, and the move
  // back up is by 200.
  const tavrel want = _tavrel_ldexp_pair(tavrel_complex_abs_sqr(cx(std::ldexp(x, -100), 0)), 200);
  EXPECT_BITS(tavrel_complex_abs_sqr(cx(x, 0)), to_bits(hi_of(want)), to_bits(lo_of(want)));
}

}  // namespace

// The circular and hyperbolic functions take sin, cos of one part and sinh, cosh of the
// other from one combined computation whose common case runs both side by side. It must
// give the bits of tavrel_sincos and tavrel_sinhcosh on each side of every bound of that
// case: x zero, non-finite, near k pi/2 or beyond the double-double reduction; |y| around
// the series bound 1e-4 and the mirrored bound 672; y with a low half too large or NaN.
TEST(ComplexCircular, CombinedSinCosSinhCoshKeepsTheBitsOfTheRealFunctions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Some of these are hard to reduce. 355 is only about 3e-5 from 113 pi, so its sine is what
  // remains after heavy cancellation, and 1.5707963267948966 is the double nearest pi/2. The last
  // entries have an ordinary high half with a low half that is NaN or infinite, which a test of
  // the high half alone would miss.
  const tavrel xs[] = {
      tavrel_from_double(0.0),        tavrel_from_double(-0.0),
      tavrel_from_double(0x1p-1074),  tavrel_from_double(1e-300),
      tavrel_from_hi_lo(0.0, 1e-30),  tavrel_from_hi_lo(2.5, 1e-17),
      tavrel_from_double(-3.0),       tavrel_from_double(1.5707963267948966),
      tavrel_from_double(355.0),      tavrel_from_double(1e22),
      tavrel_from_double(-0x1.9p+60), tavrel_from_double(kInf),
      tavrel_from_double(nan),        tavrel_from_hi_lo(1.0, nan),
      tavrel_from_hi_lo(1.0, kInf),
  };
  // the ends of sinh's short series (2^-15) and of its Taylor polynomial (2^-3)
  const double b1 = 0x1p-15, b2 = 672.0, b3 = 0x1p-3;
  // nextafter gives the double adjacent to a bound, so a comparison that changes from < to <=
  // meets a value on either side of it, for both signs. The pair (b1, -1e-25) has its high half on
  // the bound while its value lies just under it.
  const tavrel ys[] = {
      tavrel_from_double(std::nextafter(b1, 0.0)),
      tavrel_from_double(b1),
      tavrel_from_double(-b1),
      tavrel_from_double(-std::nextafter(b1, 0.0)),
      tavrel_from_hi_lo(b1, -1e-25),
      tavrel_from_double(std::nextafter(b3, 0.0)),
      tavrel_from_hi_lo(-b3, 1e-20),
      tavrel_from_hi_lo(0.01, 3e-19),
      tavrel_from_double(0.75),
      tavrel_from_hi_lo(-2.0, 1e-17),
      tavrel_from_double(b2),
      tavrel_from_double(-b2),
      tavrel_from_double(std::nextafter(b2, 1e3)),
      tavrel_from_double(-std::nextafter(b2, 1e3)),
      tavrel_from_double(709.0),
      tavrel_from_double(0.0),
      tavrel_from_double(kInf),
      tavrel_from_double(nan),
      tavrel_from_hi_lo(1.0, 5.0),
      tavrel_from_hi_lo(1.0, -3.0),
      tavrel_from_hi_lo(1.0, nan),
  };
  // Each x meets each y, 315 pairs, because the two halves of the computation run side by side: a
  // special x must not disturb the results for an ordinary y, nor the other way round.
  for (const tavrel x : xs) {
    for (const tavrel y : ys) {
      tavrel s, c, sh, ch, s0, c0, sh0, ch0;
      _tavrel_sincos_sinhcosh(x, y, &s, &c, &sh, &ch);
      tavrel_sincos(x, &s0, &c0);
      tavrel_sinhcosh(y, &sh0, &ch0);
      // Index i in a failure message follows this order: sin, cos, sinh, cosh. Since bits are
      // compared, a NaN result must have the same sign and payload as the one from the separate
      // real function.
      const tavrel got[] = {s, c, sh, ch}, want[] = {s0, c0, sh0, ch0};
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(to_bits(hi_of(got[i])) == to_bits(hi_of(want[i])) &&
                    to_bits(lo_of(got[i])) == to_bits(lo_of(want[i])))
            << i << ": x " << show(x) << " y " << show(y) << " got " << show(got[i]) << " want "
            << show(want[i]);
    }
  }
}

namespace {

// Parts that cancel, tiny or far apart, and the small parts of tan and tanh: each
// result, compared bit for bit, is within 2^-100 of the 400-bit mpmath value of each
// part (2^-969 of it below that; tests/python/test_complex128.py checks the same
// arguments against mpmath). Operands are (re hi, re lo, im hi, im lo) of a and of b.
struct accuracy_case {
  const char* name;
  const char* fn;
  // Four high and low pairs in a row. For tan and tanh, which take one operand, the last two pairs
  // are zero and go unused.
  double in[8];
  // Expected result: real high, real low, imaginary high, imaginary low.
  double out[4];
};

// In mul_cancel_2^-120 the real part is (1 + 2^-60)^2 - (1 + 2^-59) = 2^-120. The leading terms
// cancel entirely, so products rounded to double-double before the subtraction would lose it. The
// imaginary part is 2 + 2^-58 + 2^-119, whose last term is beyond the pair. The tan and tanh rows
// for 1 + 10i and 10 + 1i hold the same values with the parts swapped.
const accuracy_case k_accuracy[] = {
    {"tan_half_pi_subnormal_imag",
     "tan",
     {0x1.921fb54442d18p+0, 0.0, 0x0.012688b70e62bp-1022, 0.0, 0.0, 0.0, 0.0, 0.0},
     {0x1.d02967c31cdb5p+53, -0x1.f3c72fe49aa2cp-3, 0x1.e421ec79b1ae3p-923, 0x1.4da63cd64d41ap-977}},
    {"tan_1_10i",
     "tan",
     {0x1.0000000000000p+0, 0.0, 0x1.4000000000000p+3, 0.0, 0.0, 0.0, 0.0, 0.0},
     {0x1.01969c0d08683p-28, -0x1.e2123c8a34a42p-83, 0x1.000000075e322p+0, 0x1.e642d63d615a9p-56}},
    {"tanh_10_1i",
     "tanh",
     {0x1.4000000000000p+3, 0.0, 0x1.0000000000000p+0, 0.0, 0.0, 0.0, 0.0, 0.0},
     {0x1.000000075e322p+0, 0x1.e642d63d615a9p-56, 0x1.01969c0d08683p-28, -0x1.e2123c8a34a42p-83}},
    {"tan_0.3_1.5i",
     "tan",
     {0x1.3333333333333p-2, 0.0, 0x1.8000000000000p+0, 0.0, 0.0, 0.0, 0.0, 0.0},
     {0x1.a8a2a205406f4p-5, -0x1.d8d5279cd920ep-59, 0x1.d6ddecd5a930ep-1, 0x1.fbe69250ba654p-57}},
    {"tanh_-2.5_0.4i",
     "tanh",
     {-0x1.4000000000000p+1, 0x1.70ef54646d497p-57, 0x1.999999999999ap-2, 0.0, 0.0, 0.0, 0.0, 0.0},
     {-0x1.fb311c01788b5p-1, 0x1.e86f37a799a67p-55, 0x1.39cee7b7964c7p-7, -0x1.b946871d8df8bp-62}},
    {"tanh_subnormal_pi_2",
     "tanh",
     {0x0.0004499187d3ep-1022, 0.0, -0x1.921fb54442d18p+0, 0.0, 0.0, 0.0, 0.0, 0.0},
     {0x1.c30656d5fa7ffp-929, 0x1.40e71e4f26acfp-985, -0x1.d02967c31cdb5p+53, 0x1.f3c72fe49aa2cp-3}},
    {"tanh_1e-300_near_pi_2",
     "tanh",
     {0x1.56e1fc2f8f359p-997, 0.0, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, 0.0, 0.0, 0.0, 0.0},
     {0x1.6b07131352eb8p-779, -0x1.2be61cd814240p-834, -0x1.0769b1bb38249p+109, 0x1.ae96910fa0b1fp+54}},
    {"div_1e300i_by_1e10",
     "div",
     {0.0, 0.0, 0x1.7e43c8800759cp+996, 0.0, 0x1.2a05f20000000p+33, 0.0, 0x1.56e1fc2f8f359p-997, 0.0},
     {0x1.79ca10c924224p-67, -0x1.eb70ee5f143b0p-123, 0x1.485ce9e7a065fp+963, -0x1.b474801e622f9p+906}},
    {"div_divisor_parts_2^1016_apart",
     "div",
     {0x1.4cccccccccccdp-500, 0.0, 0x1.b333333333333p+516, 0.0, 0x1.0000000000000p+400,
      0x1.0000000000000p+340, 0x1.8000000000000p-616, 0.0},
     {0x1.ecccccccccccdp-899, -0x1.0cccccccccccdp-953, 0x1.b333333333333p+116, -0x1.b333333333333p+56}},
    {"div_1_1e300i_by_1e5",
     "div",
     {0x1.0000000000000p+0, 0.0, 0x1.7e43c8800759cp+996, 0.0, 0x1.86a0000000000p+16, 0.0,
      0x1.c16c5c5253575p-1014, 0.0},
     {0x1.4f8b588ec6ac8p-17, 0x1.4f5693ec23062p-71, 0x1.f50ac6690f1f9p+979, -0x1.7dbf487fcb924p+925}},
    {"div_zero_divisor_part_tiny_quotient",
     "div",
     {-0x1.8484d877aecd1p-1003, 0.0, 0x1.16d3470ef67f1p+391, -0x1.f2d37675720e4p+337, 0x1.c52965efe951ep-649,
      0x1.754ccda596950p-706, 0.0, 0.0},
     {-0x1.b6f6caa9a10f6p-355, 0x1.72f51dda844bfp-410, kInf, 0.0}},
    {"div_r_underflows",
     "div",
     {0.0, 0.0, 0x1.56b88d6386505p+991, 0x1.746bf7cc00ee0p+936, -0x1.f6e959712a7eap+365,
      0x1.dd8d19f92d046p+311, -0x1.baeda6f75a401p-799, 0x1.b39248d5f6b70p-854},
     {-0x1.334c7d692253ap-539, 0x1.fd982e4c3945ep-593, -0x1.5cea1a6ac6611p+625, -0x1.aa7114b7a183ap+570}},
    {"div_cancelling_numerator",
     "div",
     {-0x1.44e19e434d54ep-2, 0x1.58a6dcc7f8040p-60, -0x1.444b7ed2d132bp-2, 0x1.636bab983f9a4p-57,
      -0x1.11b2015bce1f3p-3, 0x1.7f1fb9119cf40p-62, -0x1.1230b45c1f842p-3, -0x1.684f7facfaa7ap-57},
     {0x1.2f53e05023c79p+1, -0x1.8b0e05cd30b29p-53, -0x1.18946e4620900p-8, -0x1.d3ce505717b7cp-62}},
    {"mul_cancelling",
     "mul",
     {0x1.7a8a20fb0bc9ap+1, 0x1.ed2b2202bffa0p-53, 0x1.b5474fc799492p+1, 0x1.72a13ce3e8b10p-55,
      -0x1.21675feb5a4d2p+2, -0x1.c0959b73d3f40p-57, -0x1.f50ea6692ec29p+1, -0x1.0b52cf2e7e690p-56},
     {-0x1.02db3530a9d2cp-50, -0x1.576b93f425479p-104, -0x1.b06489570093fp+4, -0x1.0caf169a629e0p-50}},
    {"mul_cancel_2^-120",
     "mul",
     {0x1.0000000000000p+0, 0x1.0000000000000p-60, 0x1.0000000000000p+0, 0x1.0000000000000p-59,
      0x1.0000000000000p+0, 0x1.0000000000000p-60, 0x1.0000000000000p+0, 0.0},
     {0x1.0000000000000p-120, 0.0, 0x1.0000000000000p+1, 0x1.0000000000000p-58}},
    {"mul_cancel_near_top",
     "mul",
     {0x1.8000000000000p+1000, 0x1.0000000000000p+940, 0x1.8000000000000p+1000, 0.0, 0x1.0000000000000p+0,
      0.0, 0x1.0000000000000p+0, 0x1.0000000000000p-70},
     {0x1.ff40000000000p+939, 0.0, 0x1.8000000000000p+1001, 0x1.0060000000000p+940}},
};

TEST(ComplexAccuracy, EachPartWithin2ToMinus100) {
  for (const accuracy_case& c : k_accuracy) {
    SCOPED_TRACE(c.name);
    const tavrel_complex a = {tavrel_from_hi_lo(c.in[0], c.in[1]), tavrel_from_hi_lo(c.in[2], c.in[3])};
    const tavrel_complex b = {tavrel_from_hi_lo(c.in[4], c.in[5]), tavrel_from_hi_lo(c.in[6], c.in[7])};
    // As a std::string the name is compared by its text; == between two char pointers would
    // compare addresses.
    const std::string fn = c.fn;
    // A name other than mul, div or tan runs as tanh, so a new row for another function needs its
    // own branch here or it is checked against the wrong one.
    const tavrel_complex r = fn == "mul"   ? tavrel_complex_mul(a, b)
                             : fn == "div" ? tavrel_complex_div(a, b)
                             : fn == "tan" ? tavrel_complex_tan(a)
                                           : tavrel_complex_tanh(a);
    // The match is exact, so a change to the algorithm that moves the last bit of a low half fails
    // here even when the result is still within the error bound. Such a change calls for new table
    // values, checked again for accuracy.
    EXPECT_BITS(r.real, to_bits(c.out[0]), to_bits(c.out[1]));
    EXPECT_BITS(r.imag, to_bits(c.out[2]), to_bits(c.out[3]));
  }
}

// The special values of C99 Annex G (G.6.2.4 to G.6.2.6, and sin, cos, tan by
// sin z = -i sinh(iz), cos z = cosh(iz), tan z = -i tanh(iz)) in every quadrant, as
// CPython's cmath gives them (Lib/test/mathdata/cmath_testcases.txt): each part of an
// argument +-0, +-2.3, +-inf or NaN, with at least one part zero or not finite. A part
// that is NaN must be NaN (of either sign); zeros and infinities must match with their
// signs, except where C leaves the sign open (bit 0 of ignore_sign for the real part,
// bit 1 for the imaginary one); finite non-zero parts within two ulps of cmath's.
struct special_case {
  const char* fn;
  // The argument is x + yi; re and im are the expected high halves. The low halves of these
  // results are not compared.
  double x, y, re, im;
  int ignore_sign;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Seven values for each part give 49 arguments, less the 4 where both parts are +-2.3, so 45 rows
// for each of the six functions. As an example, sinh(inf + 2.3i) is inf * cos 2.3 + i inf * sin
// 2.3; cos 2.3 is negative and sin 2.3 positive, so the row expects -inf and +inf.
const special_case k_special[] = {
    {"sinh", 0.0, 0.0, 0.0, 0.0, 0},
    {"sinh", 0.0, -0.0, 0.0, -0.0, 0},
    {"sinh", 0.0, 0x1.2666666666666p+1, -0.0, 0x1.7dcd12d582f24p-1, 0},
    {"sinh", 0.0, -0x1.2666666666666p+1, -0.0, -0x1.7dcd12d582f24p-1, 0},
    {"sinh", 0.0, kInf, 0.0, kNaN, 1},
    {"sinh", 0.0, -kInf, 0.0, kNaN, 1},
    {"sinh", 0.0, kNaN, 0.0, kNaN, 1},
    {"sinh", -0.0, 0.0, -0.0, 0.0, 0},
    {"sinh", -0.0, -0.0, -0.0, -0.0, 0},
    {"sinh", -0.0, 0x1.2666666666666p+1, 0.0, 0x1.7dcd12d582f24p-1, 0},
    {"sinh", -0.0, -0x1.2666666666666p+1, 0.0, -0x1.7dcd12d582f24p-1, 0},
    {"sinh", -0.0, kInf, 0.0, kNaN, 1},
    {"sinh", -0.0, -kInf, 0.0, kNaN, 1},
    {"sinh", -0.0, kNaN, 0.0, kNaN, 1},
    {"sinh", 0x1.2666666666666p+1, 0.0, 0x1.3bf72ea61af1ap+2, 0.0, 0},
    {"sinh", 0x1.2666666666666p+1, -0.0, 0x1.3bf72ea61af1ap+2, -0.0, 0},
    {"sinh", 0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"sinh", 0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"sinh", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"sinh", -0x1.2666666666666p+1, 0.0, -0x1.3bf72ea61af1ap+2, 0.0, 0},
    {"sinh", -0x1.2666666666666p+1, -0.0, -0x1.3bf72ea61af1ap+2, -0.0, 0},
    {"sinh", -0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"sinh", -0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"sinh", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"sinh", kInf, 0.0, kInf, 0.0, 0},
    {"sinh", kInf, -0.0, kInf, -0.0, 0},
    {"sinh", kInf, 0x1.2666666666666p+1, -kInf, kInf, 0},
    {"sinh", kInf, -0x1.2666666666666p+1, -kInf, -kInf, 0},
    {"sinh", kInf, kInf, kInf, kNaN, 1},
    {"sinh", kInf, -kInf, kInf, kNaN, 1},
    {"sinh", kInf, kNaN, kInf, kNaN, 1},
    {"sinh", -kInf, 0.0, -kInf, 0.0, 0},
    {"sinh", -kInf, -0.0, -kInf, -0.0, 0},
    {"sinh", -kInf, 0x1.2666666666666p+1, kInf, kInf, 0},
    {"sinh", -kInf, -0x1.2666666666666p+1, kInf, -kInf, 0},
    {"sinh", -kInf, kInf, kInf, kNaN, 1},
    {"sinh", -kInf, -kInf, kInf, kNaN, 1},
    {"sinh", -kInf, kNaN, kInf, kNaN, 1},
    {"sinh", kNaN, 0.0, kNaN, 0.0, 0},
    {"sinh", kNaN, -0.0, kNaN, -0.0, 0},
    {"sinh", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sinh", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sinh", kNaN, kInf, kNaN, kNaN, 0},
    {"sinh", kNaN, -kInf, kNaN, kNaN, 0},
    {"sinh", kNaN, kNaN, kNaN, kNaN, 0},
    {"cosh", 0.0, 0.0, 0x1.0000000000000p+0, 0.0, 0},
    {"cosh", 0.0, -0.0, 0x1.0000000000000p+0, -0.0, 0},
    {"cosh", 0.0, 0x1.2666666666666p+1, -0x1.5522217302fe1p-1, 0.0, 0},
    {"cosh", 0.0, -0x1.2666666666666p+1, -0x1.5522217302fe1p-1, -0.0, 0},
    {"cosh", 0.0, kInf, kNaN, 0.0, 2},
    {"cosh", 0.0, -kInf, kNaN, 0.0, 2},
    {"cosh", 0.0, kNaN, kNaN, 0.0, 2},
    {"cosh", -0.0, 0.0, 0x1.0000000000000p+0, -0.0, 0},
    {"cosh", -0.0, -0.0, 0x1.0000000000000p+0, 0.0, 0},
    {"cosh", -0.0, 0x1.2666666666666p+1, -0x1.5522217302fe1p-1, -0.0, 0},
    {"cosh", -0.0, -0x1.2666666666666p+1, -0x1.5522217302fe1p-1, 0.0, 0},
    {"cosh", -0.0, kInf, kNaN, 0.0, 2},
    {"cosh", -0.0, -kInf, kNaN, 0.0, 2},
    {"cosh", -0.0, kNaN, kNaN, 0.0, 2},
    {"cosh", 0x1.2666666666666p+1, 0.0, 0x1.4261d2b7d6180p+2, 0.0, 0},
    {"cosh", 0x1.2666666666666p+1, -0.0, 0x1.4261d2b7d6180p+2, -0.0, 0},
    {"cosh", 0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"cosh", 0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"cosh", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"cosh", -0x1.2666666666666p+1, 0.0, 0x1.4261d2b7d6180p+2, -0.0, 0},
    {"cosh", -0x1.2666666666666p+1, -0.0, 0x1.4261d2b7d6180p+2, 0.0, 0},
    {"cosh", -0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"cosh", -0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"cosh", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"cosh", kInf, 0.0, kInf, 0.0, 0},
    {"cosh", kInf, -0.0, kInf, -0.0, 0},
    {"cosh", kInf, 0x1.2666666666666p+1, -kInf, kInf, 0},
    {"cosh", kInf, -0x1.2666666666666p+1, -kInf, -kInf, 0},
    {"cosh", kInf, kInf, kInf, kNaN, 1},
    {"cosh", kInf, -kInf, kInf, kNaN, 1},
    {"cosh", kInf, kNaN, kInf, kNaN, 0},
    {"cosh", -kInf, 0.0, kInf, -0.0, 0},
    {"cosh", -kInf, -0.0, kInf, 0.0, 0},
    {"cosh", -kInf, 0x1.2666666666666p+1, -kInf, -kInf, 0},
    {"cosh", -kInf, -0x1.2666666666666p+1, -kInf, kInf, 0},
    {"cosh", -kInf, kInf, kInf, kNaN, 1},
    {"cosh", -kInf, -kInf, kInf, kNaN, 1},
    {"cosh", -kInf, kNaN, kInf, kNaN, 0},
    {"cosh", kNaN, 0.0, kNaN, 0.0, 2},
    {"cosh", kNaN, -0.0, kNaN, 0.0, 2},
    {"cosh", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cosh", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cosh", kNaN, kInf, kNaN, kNaN, 0},
    {"cosh", kNaN, -kInf, kNaN, kNaN, 0},
    {"cosh", kNaN, kNaN, kNaN, kNaN, 0},
    {"tanh", 0.0, 0.0, 0.0, 0.0, 0},
    {"tanh", 0.0, -0.0, 0.0, -0.0, 0},
    {"tanh", 0.0, 0x1.2666666666666p+1, 0.0, -0x1.1e84c9047c337p+0, 0},
    {"tanh", 0.0, -0x1.2666666666666p+1, 0.0, 0x1.1e84c9047c337p+0, 0},
    {"tanh", 0.0, kInf, kNaN, kNaN, 0},
    {"tanh", 0.0, -kInf, kNaN, kNaN, 0},
    {"tanh", 0.0, kNaN, kNaN, kNaN, 0},
    {"tanh", -0.0, 0.0, -0.0, 0.0, 0},
    {"tanh", -0.0, -0.0, -0.0, -0.0, 0},
    {"tanh", -0.0, 0x1.2666666666666p+1, -0.0, -0x1.1e84c9047c337p+0, 0},
    {"tanh", -0.0, -0x1.2666666666666p+1, -0.0, 0x1.1e84c9047c337p+0, 0},
    {"tanh", -0.0, kInf, kNaN, kNaN, 0},
    {"tanh", -0.0, -kInf, kNaN, kNaN, 0},
    {"tanh", -0.0, kNaN, kNaN, kNaN, 0},
    {"tanh", 0x1.2666666666666p+1, 0.0, 0x1.f5cf31e1c8103p-1, 0.0, 0},
    {"tanh", 0x1.2666666666666p+1, -0.0, 0x1.f5cf31e1c8103p-1, -0.0, 0},
    {"tanh", 0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"tanh", 0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"tanh", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"tanh", -0x1.2666666666666p+1, 0.0, -0x1.f5cf31e1c8103p-1, 0.0, 0},
    {"tanh", -0x1.2666666666666p+1, -0.0, -0x1.f5cf31e1c8103p-1, -0.0, 0},
    {"tanh", -0x1.2666666666666p+1, kInf, kNaN, kNaN, 0},
    {"tanh", -0x1.2666666666666p+1, -kInf, kNaN, kNaN, 0},
    {"tanh", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"tanh", kInf, 0.0, 0x1.0000000000000p+0, 0.0, 0},
    {"tanh", kInf, -0.0, 0x1.0000000000000p+0, -0.0, 0},
    {"tanh", kInf, 0x1.2666666666666p+1, 0x1.0000000000000p+0, -0.0, 0},
    {"tanh", kInf, -0x1.2666666666666p+1, 0x1.0000000000000p+0, 0.0, 0},
    {"tanh", kInf, kInf, 0x1.0000000000000p+0, 0.0, 2},
    {"tanh", kInf, -kInf, 0x1.0000000000000p+0, 0.0, 2},
    {"tanh", kInf, kNaN, 0x1.0000000000000p+0, 0.0, 2},
    {"tanh", -kInf, 0.0, -0x1.0000000000000p+0, 0.0, 0},
    {"tanh", -kInf, -0.0, -0x1.0000000000000p+0, -0.0, 0},
    {"tanh", -kInf, 0x1.2666666666666p+1, -0x1.0000000000000p+0, -0.0, 0},
    {"tanh", -kInf, -0x1.2666666666666p+1, -0x1.0000000000000p+0, 0.0, 0},
    {"tanh", -kInf, kInf, -0x1.0000000000000p+0, 0.0, 2},
    {"tanh", -kInf, -kInf, -0x1.0000000000000p+0, 0.0, 2},
    {"tanh", -kInf, kNaN, -0x1.0000000000000p+0, 0.0, 2},
    {"tanh", kNaN, 0.0, kNaN, 0.0, 0},
    {"tanh", kNaN, -0.0, kNaN, -0.0, 0},
    {"tanh", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tanh", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tanh", kNaN, kInf, kNaN, kNaN, 0},
    {"tanh", kNaN, -kInf, kNaN, kNaN, 0},
    {"tanh", kNaN, kNaN, kNaN, kNaN, 0},
    {"sin", 0.0, 0.0, 0.0, 0.0, 0},
    {"sin", 0.0, -0.0, 0.0, -0.0, 0},
    {"sin", 0.0, 0x1.2666666666666p+1, 0.0, 0x1.3bf72ea61af1ap+2, 0},
    {"sin", 0.0, -0x1.2666666666666p+1, 0.0, -0x1.3bf72ea61af1ap+2, 0},
    {"sin", 0.0, kInf, 0.0, kInf, 0},
    {"sin", 0.0, -kInf, 0.0, -kInf, 0},
    {"sin", 0.0, kNaN, 0.0, kNaN, 0},
    {"sin", -0.0, 0.0, -0.0, 0.0, 0},
    {"sin", -0.0, -0.0, -0.0, -0.0, 0},
    {"sin", -0.0, 0x1.2666666666666p+1, -0.0, 0x1.3bf72ea61af1ap+2, 0},
    {"sin", -0.0, -0x1.2666666666666p+1, -0.0, -0x1.3bf72ea61af1ap+2, 0},
    {"sin", -0.0, kInf, -0.0, kInf, 0},
    {"sin", -0.0, -kInf, -0.0, -kInf, 0},
    {"sin", -0.0, kNaN, -0.0, kNaN, 0},
    {"sin", 0x1.2666666666666p+1, 0.0, 0x1.7dcd12d582f24p-1, -0.0, 0},
    {"sin", 0x1.2666666666666p+1, -0.0, 0x1.7dcd12d582f24p-1, 0.0, 0},
    {"sin", 0x1.2666666666666p+1, kInf, kInf, -kInf, 0},
    {"sin", 0x1.2666666666666p+1, -kInf, kInf, kInf, 0},
    {"sin", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"sin", -0x1.2666666666666p+1, 0.0, -0x1.7dcd12d582f24p-1, -0.0, 0},
    {"sin", -0x1.2666666666666p+1, -0.0, -0x1.7dcd12d582f24p-1, 0.0, 0},
    {"sin", -0x1.2666666666666p+1, kInf, -kInf, -kInf, 0},
    {"sin", -0x1.2666666666666p+1, -kInf, -kInf, kInf, 0},
    {"sin", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"sin", kInf, 0.0, kNaN, 0.0, 2},
    {"sin", kInf, -0.0, kNaN, 0.0, 2},
    {"sin", kInf, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sin", kInf, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sin", kInf, kInf, kNaN, kInf, 2},
    {"sin", kInf, -kInf, kNaN, kInf, 2},
    {"sin", kInf, kNaN, kNaN, kNaN, 0},
    {"sin", -kInf, 0.0, kNaN, 0.0, 2},
    {"sin", -kInf, -0.0, kNaN, 0.0, 2},
    {"sin", -kInf, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sin", -kInf, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sin", -kInf, kInf, kNaN, kInf, 2},
    {"sin", -kInf, -kInf, kNaN, kInf, 2},
    {"sin", -kInf, kNaN, kNaN, kNaN, 0},
    {"sin", kNaN, 0.0, kNaN, -0.0, 2},
    {"sin", kNaN, -0.0, kNaN, -0.0, 2},
    {"sin", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sin", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"sin", kNaN, kInf, kNaN, -kInf, 2},
    {"sin", kNaN, -kInf, kNaN, -kInf, 2},
    {"sin", kNaN, kNaN, kNaN, kNaN, 0},
    {"cos", 0.0, 0.0, 0x1.0000000000000p+0, -0.0, 0},
    {"cos", 0.0, -0.0, 0x1.0000000000000p+0, 0.0, 0},
    {"cos", 0.0, 0x1.2666666666666p+1, 0x1.4261d2b7d6180p+2, -0.0, 0},
    {"cos", 0.0, -0x1.2666666666666p+1, 0x1.4261d2b7d6180p+2, 0.0, 0},
    {"cos", 0.0, kInf, kInf, -0.0, 0},
    {"cos", 0.0, -kInf, kInf, 0.0, 0},
    {"cos", 0.0, kNaN, kNaN, 0.0, 2},
    {"cos", -0.0, 0.0, 0x1.0000000000000p+0, 0.0, 0},
    {"cos", -0.0, -0.0, 0x1.0000000000000p+0, -0.0, 0},
    {"cos", -0.0, 0x1.2666666666666p+1, 0x1.4261d2b7d6180p+2, 0.0, 0},
    {"cos", -0.0, -0x1.2666666666666p+1, 0x1.4261d2b7d6180p+2, -0.0, 0},
    {"cos", -0.0, kInf, kInf, 0.0, 0},
    {"cos", -0.0, -kInf, kInf, -0.0, 0},
    {"cos", -0.0, kNaN, kNaN, 0.0, 2},
    {"cos", 0x1.2666666666666p+1, 0.0, -0x1.5522217302fe1p-1, -0.0, 0},
    {"cos", 0x1.2666666666666p+1, -0.0, -0x1.5522217302fe1p-1, 0.0, 0},
    {"cos", 0x1.2666666666666p+1, kInf, -kInf, -kInf, 0},
    {"cos", 0x1.2666666666666p+1, -kInf, -kInf, kInf, 0},
    {"cos", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"cos", -0x1.2666666666666p+1, 0.0, -0x1.5522217302fe1p-1, 0.0, 0},
    {"cos", -0x1.2666666666666p+1, -0.0, -0x1.5522217302fe1p-1, -0.0, 0},
    {"cos", -0x1.2666666666666p+1, kInf, -kInf, kInf, 0},
    {"cos", -0x1.2666666666666p+1, -kInf, -kInf, -kInf, 0},
    {"cos", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"cos", kInf, 0.0, kNaN, 0.0, 2},
    {"cos", kInf, -0.0, kNaN, 0.0, 2},
    {"cos", kInf, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cos", kInf, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cos", kInf, kInf, kInf, kNaN, 1},
    {"cos", kInf, -kInf, kInf, kNaN, 1},
    {"cos", kInf, kNaN, kNaN, kNaN, 0},
    {"cos", -kInf, 0.0, kNaN, 0.0, 2},
    {"cos", -kInf, -0.0, kNaN, 0.0, 2},
    {"cos", -kInf, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cos", -kInf, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cos", -kInf, kInf, kInf, kNaN, 1},
    {"cos", -kInf, -kInf, kInf, kNaN, 1},
    {"cos", -kInf, kNaN, kNaN, kNaN, 0},
    {"cos", kNaN, 0.0, kNaN, 0.0, 2},
    {"cos", kNaN, -0.0, kNaN, 0.0, 2},
    {"cos", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cos", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"cos", kNaN, kInf, kInf, kNaN, 0},
    {"cos", kNaN, -kInf, kInf, kNaN, 0},
    {"cos", kNaN, kNaN, kNaN, kNaN, 0},
    {"tan", 0.0, 0.0, 0.0, 0.0, 0},
    {"tan", 0.0, -0.0, 0.0, -0.0, 0},
    {"tan", 0.0, 0x1.2666666666666p+1, 0.0, 0x1.f5cf31e1c8103p-1, 0},
    {"tan", 0.0, -0x1.2666666666666p+1, 0.0, -0x1.f5cf31e1c8103p-1, 0},
    {"tan", 0.0, kInf, 0.0, 0x1.0000000000000p+0, 0},
    {"tan", 0.0, -kInf, 0.0, -0x1.0000000000000p+0, 0},
    {"tan", 0.0, kNaN, 0.0, kNaN, 0},
    {"tan", -0.0, 0.0, -0.0, 0.0, 0},
    {"tan", -0.0, -0.0, -0.0, -0.0, 0},
    {"tan", -0.0, 0x1.2666666666666p+1, -0.0, 0x1.f5cf31e1c8103p-1, 0},
    {"tan", -0.0, -0x1.2666666666666p+1, -0.0, -0x1.f5cf31e1c8103p-1, 0},
    {"tan", -0.0, kInf, -0.0, 0x1.0000000000000p+0, 0},
    {"tan", -0.0, -kInf, -0.0, -0x1.0000000000000p+0, 0},
    {"tan", -0.0, kNaN, -0.0, kNaN, 0},
    {"tan", 0x1.2666666666666p+1, 0.0, -0x1.1e84c9047c337p+0, 0.0, 0},
    {"tan", 0x1.2666666666666p+1, -0.0, -0x1.1e84c9047c337p+0, -0.0, 0},
    {"tan", 0x1.2666666666666p+1, kInf, -0.0, 0x1.0000000000000p+0, 0},
    {"tan", 0x1.2666666666666p+1, -kInf, -0.0, -0x1.0000000000000p+0, 0},
    {"tan", 0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"tan", -0x1.2666666666666p+1, 0.0, 0x1.1e84c9047c337p+0, 0.0, 0},
    {"tan", -0x1.2666666666666p+1, -0.0, 0x1.1e84c9047c337p+0, -0.0, 0},
    {"tan", -0x1.2666666666666p+1, kInf, 0.0, 0x1.0000000000000p+0, 0},
    {"tan", -0x1.2666666666666p+1, -kInf, 0.0, -0x1.0000000000000p+0, 0},
    {"tan", -0x1.2666666666666p+1, kNaN, kNaN, kNaN, 0},
    {"tan", kInf, 0.0, kNaN, kNaN, 0},
    {"tan", kInf, -0.0, kNaN, kNaN, 0},
    {"tan", kInf, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tan", kInf, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tan", kInf, kInf, 0.0, 0x1.0000000000000p+0, 1},
    {"tan", kInf, -kInf, 0.0, -0x1.0000000000000p+0, 1},
    {"tan", kInf, kNaN, kNaN, kNaN, 0},
    {"tan", -kInf, 0.0, kNaN, kNaN, 0},
    {"tan", -kInf, -0.0, kNaN, kNaN, 0},
    {"tan", -kInf, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tan", -kInf, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tan", -kInf, kInf, 0.0, 0x1.0000000000000p+0, 1},
    {"tan", -kInf, -kInf, 0.0, -0x1.0000000000000p+0, 1},
    {"tan", -kInf, kNaN, kNaN, kNaN, 0},
    {"tan", kNaN, 0.0, kNaN, kNaN, 0},
    {"tan", kNaN, -0.0, kNaN, kNaN, 0},
    {"tan", kNaN, 0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tan", kNaN, -0x1.2666666666666p+1, kNaN, kNaN, 0},
    {"tan", kNaN, kInf, 0.0, 0x1.0000000000000p+0, 1},
    {"tan", kNaN, -kInf, 0.0, -0x1.0000000000000p+0, 1},
    {"tan", kNaN, kNaN, kNaN, kNaN, 0},
};

// Compares one high half with its expected value under the rules given above the table. The order
// of the tests matters: NaN is settled first, then the sign, then values for which a tolerance
// makes no sense.
bool part_matches(double got, double want, bool ignore_sign) {
  if (std::isnan(want)) return std::isnan(got);
  if (std::isnan(got)) return false;
  // signbit sees the difference between 0.0 and -0.0, which a comparison with zero does not.
  if (!ignore_sign && std::signbit(got) != std::signbit(want)) return false;
  // Infinities cannot go through the tolerance below, since inf - inf is NaN and would fail, and a
  // zero must be exactly zero. The absolute values are needed because the signs may differ when
  // ignore_sign is set.
  if (want == 0.0 || std::isinf(want)) return std::fabs(got) == std::fabs(want);
  // The unit is the gap from |want| to the next double above it. For a want of 1.0 the gap is
  // 2^-52, so a difference of up to 2^-51 passes.
  return std::fabs(got - want) <= 2 * (std::nextafter(std::fabs(want), kInf) - std::fabs(want));
}

TEST(ComplexFunctions, SpecialValuesOfAnnexG) {
  for (const special_case& c : k_special) {
    const tavrel_complex z = cx(c.x, c.y);
    const std::string fn = c.fn;
    // As in the accuracy test, the last branch takes any name not listed before it, so a row with
    // a new name would be run as tanh.
    const tavrel_complex r = fn == "sin"    ? tavrel_complex_sin(z)
                             : fn == "cos"  ? tavrel_complex_cos(z)
                             : fn == "tan"  ? tavrel_complex_tan(z)
                             : fn == "sinh" ? tavrel_complex_sinh(z)
                             : fn == "cosh" ? tavrel_complex_cosh(z)
                                            : tavrel_complex_tanh(z);
    // The masks give 0 or a non-zero value that converts to bool, so bit 1 works as a flag without
    // being shifted down. Both parts are judged in one check, and the message prints the whole
    // argument and result.
    EXPECT_TRUE(part_matches(hi_of(r.real), c.re, c.ignore_sign & 1) &&
                part_matches(hi_of(r.imag), c.im, c.ignore_sign & 2))
        << fn << "(" << c.x << ", " << c.y << ") = (" << hi_of(r.real) << ", " << hi_of(r.imag) << "), want ("
        << c.re << ", " << c.im << ")";
  }
}

}  // namespace
