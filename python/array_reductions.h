// array_reductions.h — sum_arrays and dot_arrays: accurate sums of (N, 2) rows whose
// bits depend on the rows alone, not on the thread count, the chunking or the processor.
//
// Block structure (fixed; sum_blocks and dot_blocks expose its first level):
//   * The rows are cut into blocks of k_sum_block_rows = 4096 rows (the last one
//     shorter). A block's sum is one double-double, computed as below.
//   * sum(x) for N <= 4096 is the block sum of x; for more rows it is sum(blocks(x)),
//     where blocks(x) is the (ceil(N / 4096), 2) array of the block sums, in order.
//     So sum(x) == sum(sum_blocks(x)) for every x, and the block sums of row ranges
//     that start at multiples of 4096 concatenate to those of the whole array: that is
//     how a chunked (distributed) sum equals one call.
//   * dot(x, y) is the same with the rows of the products tavrel_mul(x_i, y_i) in place
//     of the rows of x at the first level.
//
// A block sum: four accumulators, row i going to accumulator i mod 4 (two SSE2 lanes
// each of two vectors: the same binary64 operations lane by lane on every processor).
// An accumulator is a cascade of three doubles (a, b, c):
//   (a, e) = TwoSum(a, hi_i);  (b, f) = TwoSum(b, e);  c += f;
//   (b, f) = TwoSum(b, lo_i);  c += f;
// Levels a and b are exact (a + b + sum of the f's is the exact sum of what came in);
// only the plain sum c rounds. The accumulators are then fed, 0 to 3, into a fresh
// cascade (a_k at the first level, b_k at the second, c_k added to c), and the cascade
// is finished into a normalised pair: (s, e1) = TwoSum(b, c), (hi, e2) = TwoSum(a, s),
// lo = e2 + e1, then a fast two-sum of (hi, lo).
//
// Error bound. With u = 2^-53 and m <= 1024 rows per accumulator: the second level
// of each accumulator stays below u (m + 1) sum|x| in magnitude, so the f's add up to
// at most 2 u^2 m (m + 1) sum|x| and their plain sum c errs by at most
// 4 u^3 m^2 (m + 1) sum|x| < 2^-126 sum|x|; finishing adds u |e1 + e2|, at most
// u^2 |S| + 2^-132 sum|x|. A block sum is therefore within 2^-106 |S| + 2^-125 sum|x|
// of the exact sum S of its rows, and each further level (N > 4096, N > 2^24, ...) adds
// at most 2^-106 times the sum of the magnitudes of the block sums below it. Hence
//   |sum_arrays(x) - S| <= 2^-106 (|S| + L sum|x_i|) + 2^-120 sum|x_i|,
// L the number of levels above the first (0 for N <= 4096, 1 up to 2^24 rows, 2 up to
// 2^36). A partial sum past DBL_MAX is no exception: a block of finite rows whose
// cascade overflows is summed again with its large values scaled down (exactly), so
// only a block whose exact sum lies beyond the largest double-double gives +-inf (and
// then the whole sum does, whatever the other blocks hold). For dot_arrays each product adds its own
// error, below 2^-104 |x_i y_i| while the product's low half stays normal (|x_i y_i| from
// about 2^-969 up; tavrel_mul), so
//   |dot_arrays(x, y) - D| <= 2^-106 (|D| + (L + 4) sum|x_i y_i|) + 2^-120 sum|x_i y_i|.
//
// Special values: when the plain sum of the high halves is infinite or NaN (an infinite
// or NaN row, or an exact block sum past DBL_MAX) the result is that value with lo 0, a NaN
// always the quiet NaN 0x7ff8000000000000; a NaN or infinite low half under finite high
// halves gives NaN.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <vector>

#include "array_functions.h"
#include "tavrel/tavrel_kernels.h"
#include "array_threads.h"
#include "tavrel/float128.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_lanes.h"

namespace py = pybind11;

namespace tavrel_py {

constexpr std::size_t k_sum_block_rows = 4096;

struct cascade {
  __m128d a, b, c;
};

// (a, e) = TwoSum(a, x), lane by lane; returns e.
static inline __m128d cascade_two_sum(__m128d& a, __m128d x) {
  __m128d e;
  a = tavrel_lanes::two_sum<tavrel_lanes::sse2_lanes>(a, x, e);
  return e;
}

static inline void cascade_add(cascade& k, __m128d hi, __m128d lo) {
  const __m128d e = cascade_two_sum(k.a, hi);
  k.c = _mm_add_pd(k.c, cascade_two_sum(k.b, e));
  k.c = _mm_add_pd(k.c, cascade_two_sum(k.b, lo));
}

// The three-double cascade of one lane of a pair of vectors, in scalar form: the same
// operations in the same order.
struct cascade1 {
  double a = 0.0, b = 0.0, c = 0.0;
};

static inline double two_sum1(double& a, double x) {
  double e;
  a = _tavrel_two_sum(a, x, &e);
  return e;
}

static inline void feed(cascade1& t, double a, double b, double c) {
  const double e = two_sum1(t.a, a);
  t.c = t.c + two_sum1(t.b, e);
  t.c = t.c + two_sum1(t.b, b);
  t.c = t.c + c;
}

static inline void finish(const cascade1& t, double* hi_out, double* lo_out) {
  if (!std::isfinite(t.a)) {
    *hi_out = std::isnan(t.a) ? _tavrel_quiet_nan() : t.a;
    *lo_out = 0.0;
    return;
  }
  double s = t.b;
  const double e1 = two_sum1(s, t.c);
  double hi = t.a;
  const double e2 = two_sum1(hi, s);
  double lo = e2 + e1;
  const double h = hi + lo;  // |hi| >= |lo| or hi = 0
  lo = _tavrel_quick_two_sum_err(hi, lo, h);
  hi = h;
  if (!std::isfinite(hi) || !std::isfinite(lo)) {
    *hi_out = std::isnan(hi) || std::isnan(lo) ? _tavrel_quiet_nan() : hi;
    *lo_out = 0.0;
    return;
  }
  *hi_out = hi;
  *lo_out = lo;
}

// Whether every double of n contiguous rows is finite.
inline bool all_finite(const double* x, std::size_t n) {
  for (std::size_t i = 0; i < 2 * n; ++i)
    if (!std::isfinite(x[i])) return false;
  return true;
}

// (a, b, c) += x for one double, through both exact levels.
static inline void cascade1_add(cascade1& k, double x) {
  const double e = two_sum1(k.a, x);
  k.c = k.c + two_sum1(k.b, e);
}

// The block sum of n <= k_sum_block_rows finite rows whose plain cascade overflowed: a
// partial sum passed DBL_MAX, which the exact sum need not do (rows 0.9 M, 0.9 M, -0.9 M
// for M = DBL_MAX). Every double of magnitude at least 2^-1009 is added as 2^-13 of
// itself, which is exact (it stays at least 2^-1022, normal), so no partial sum of
// 4096 rows can pass DBL_MAX; smaller doubles go unscaled into a second set of
// accumulators. Both sets take row i in accumulator i mod 4 as block_sum does, so the
// bound of block_sum holds for each; the result is 2^13 S_big + S_small, +-inf only
// when the exact sum is beyond the largest double-double.
inline TAVREL_COLD void block_sum_rescaled(const double* x, std::size_t n, double* out) {
  cascade1 big[4], small[4];
  for (std::size_t i = 0; i < 2 * n; ++i) {
    const double v = x[i];
    if (std::fabs(v) >= 0x1p-1009)
      cascade1_add(big[(i / 2) % 4], v * 0x1p-13);
    else
      cascade1_add(small[(i / 2) % 4], v);
  }
  cascade1 tb, ts;
  for (int j = 0; j < 4; ++j) {
    feed(tb, big[j].a, big[j].b, big[j].c);
    feed(ts, small[j].a, small[j].b, small[j].c);
  }
  double bh, bl, sh, sl;
  finish(tb, &bh, &bl);
  finish(ts, &sh, &sl);
  const tavrel s = tavrel_add(tavrel_from_hi_lo(bh * 0x1p13, bl * 0x1p13), tavrel_from_hi_lo(sh, sl));
  tavrel_extract(s, &out[0], &out[1]);
  if (!std::isfinite(out[0])) out[1] = 0.0;
}

// The block sum of n <= k_sum_block_rows contiguous rows into out[0] (hi), out[1] (lo).
// Missing rows of the last group of four count as (0, 0), which leaves every finite
// accumulator as it is. Finite rows whose plain cascade overflows are summed again by
// block_sum_rescaled.
inline void block_sum(const double* x, std::size_t n, double* out) {
  cascade k01{_mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
  cascade k23 = k01;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    // Four rows are one cache line. The cascades leave little room to run ahead of the
    // loads, so the lines are asked for 4 KiB in advance (a hint: no effect on results).
#if defined(__GNUC__)
    __builtin_prefetch(x + 2 * i + 512);
#endif
    const __m128d r0 = _mm_loadu_pd(x + 2 * i), r1 = _mm_loadu_pd(x + 2 * i + 2);
    const __m128d r2 = _mm_loadu_pd(x + 2 * i + 4), r3 = _mm_loadu_pd(x + 2 * i + 6);
    cascade_add(k01, _mm_unpacklo_pd(r0, r1), _mm_unpackhi_pd(r0, r1));
    cascade_add(k23, _mm_unpacklo_pd(r2, r3), _mm_unpackhi_pd(r2, r3));
  }
  if (i < n) {
    double tail[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t j = 0; i + j < n; ++j) {
      tail[2 * j] = x[2 * (i + j)];
      tail[2 * j + 1] = x[2 * (i + j) + 1];
    }
    const __m128d r0 = _mm_loadu_pd(tail), r1 = _mm_loadu_pd(tail + 2);
    const __m128d r2 = _mm_loadu_pd(tail + 4), r3 = _mm_loadu_pd(tail + 6);
    cascade_add(k01, _mm_unpacklo_pd(r0, r1), _mm_unpackhi_pd(r0, r1));
    cascade_add(k23, _mm_unpacklo_pd(r2, r3), _mm_unpackhi_pd(r2, r3));
  }
  double a[4], b[4], c[4];
  _mm_storeu_pd(a, k01.a);
  _mm_storeu_pd(a + 2, k23.a);
  _mm_storeu_pd(b, k01.b);
  _mm_storeu_pd(b + 2, k23.b);
  _mm_storeu_pd(c, k01.c);
  _mm_storeu_pd(c + 2, k23.c);
  cascade1 t;
  for (int j = 0; j < 4; ++j) feed(t, a[j], b[j], c[j]);
  finish(t, &out[0], &out[1]);
  if (__builtin_expect(!std::isfinite(out[0]), 0) && all_finite(x, n)) block_sum_rescaled(x, n, out);
}

// The block sums of the products of n <= k_sum_block_rows rows: the products first, a
// block at a time, into a buffer that stays in the cache.
inline void block_dot(const double* x, const double* y, std::size_t n, double* out) {
  alignas(64) double products[2 * k_sum_block_rows];
  tavrel_kernels::best_kernels().mul(x, y, products, n);
  block_sum(products, n, out);
}

inline std::size_t block_count(std::size_t n) { return (n + k_sum_block_rows - 1) / k_sum_block_rows; }

// The sum of n contiguous rows by the block structure, on the calling thread (used for
// the levels above the first, which are 4096 times smaller than the input).
inline void sum_rows(const double* x, std::size_t n, double* out) {
  if (n <= k_sum_block_rows) {
    if (n == 0) {
      out[0] = out[1] = 0.0;
      return;
    }
    block_sum(x, n, out);
    return;
  }
  std::vector<double> blocks(2 * block_count(n));
  for (std::size_t j = 0; j * k_sum_block_rows < n; ++j) {
    const std::size_t b = j * k_sum_block_rows;
    block_sum(x + 2 * b, std::min(k_sum_block_rows, n - b), &blocks[2 * j]);
  }
  sum_rows(blocks.data(), blocks.size() / 2, out);
}

// The first level: the block sums of x (or of the products of x and y), split across
// threads by whole blocks.
inline py::array_t<double> sum_blocks(const dd_rows_arg& a) {
  py::buffer_info buf_a = a.array.request();
  check_row_shape(buf_a);
  rows_source sa = source_of(buf_a);
  py::array_t<double> result = new_rows(static_cast<py::ssize_t>(block_count(sa.n)));
  double* out = result.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, row_cost::light, k_sum_block_rows,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             for (std::size_t b = begin; b < end; b += k_sum_block_rows)
               block_sum(in[0] + 2 * (b - begin), std::min(k_sum_block_rows, end - b),
                         out + 2 * (b / k_sum_block_rows));
           });
  return result;
}

inline py::array_t<double> dot_blocks(const dd_rows_arg& a, const dd_rows_arg& b) {
  py::buffer_info buf_a = a.array.request();
  py::buffer_info buf_b = b.array.request();
  check_row_shapes(buf_a, buf_b);
  rows_source sa = source_of(buf_a), sb = source_of(buf_b);
  py::array_t<double> result = new_rows(static_cast<py::ssize_t>(block_count(sa.n)));
  double* out = result.mutable_data();
  rows_source* const inputs[2] = {&sa, &sb};
  run_rows(sa.n, inputs, row_cost::light, k_sum_block_rows,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             for (std::size_t r = begin; r < end; r += k_sum_block_rows)
               block_dot(in[0] + 2 * (r - begin), in[1] + 2 * (r - begin),
                         std::min(k_sum_block_rows, end - r), out + 2 * (r / k_sum_block_rows));
           });
  return result;
}

inline orv::float128 sum_of_blocks(const py::array_t<double>& blocks) {
  double out[2];
  sum_rows(blocks.data(), static_cast<std::size_t>(blocks.shape(0)), out);
  return orv::float128(tavrel_from_hi_lo(out[0], out[1]));
}

inline orv::float128 sum_arrays(const dd_rows_arg& a) { return sum_of_blocks(sum_blocks(a)); }

inline orv::float128 dot_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return sum_of_blocks(dot_blocks(a, b));
}

inline void register_reductions(py::module_& m) {
  m.attr("SUM_BLOCK_ROWS") = k_sum_block_rows;
  m.def("sum_arrays", &sum_arrays,
        "the sum of the rows of an (N, 2) array as a Float128: within 2^-106 (|S| + L sum|x|) "
        "+ 2^-120 sum|x| of the exact sum S (L = 0 up to 4096 rows, 1 up to 2^24, 2 up to 2^36), "
        "the same bits for any thread count; sum_arrays(x) == sum_arrays(sum_blocks(x))");
  m.def("dot_arrays", &dot_arrays,
        "the sum of the row products of two (N, 2) arrays as a Float128: within 2^-106 (|D| + "
        "(L + 4) sum|x y|) + 2^-120 sum|x y| of the exact value D; the same bits for any thread "
        "count; dot_arrays(x, y) == sum_arrays(dot_blocks(x, y))");
  m.def("sum_blocks", &sum_blocks,
        "the sums of the blocks of SUM_BLOCK_ROWS rows of an (N, 2) array (the last one shorter), "
        "as a (ceil(N / SUM_BLOCK_ROWS), 2) array: sum_arrays of it is sum_arrays of the input, "
        "and for row ranges starting at multiples of SUM_BLOCK_ROWS the block sums concatenate");
  m.def("dot_blocks", &dot_blocks,
        "the row-product sums of the blocks of SUM_BLOCK_ROWS rows of two (N, 2) arrays, as a "
        "(ceil(N / SUM_BLOCK_ROWS), 2) array: sum_arrays of it is dot_arrays of the inputs");
}

}  // namespace tavrel_py
