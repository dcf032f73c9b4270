// array_threads.h — the worker threads of the array functions, and the driver that
// runs a row loop over (N, 2) inputs: in rounds, without the interpreter lock, split
// across threads, with signals checked between rounds.
//
// Bits never depend on the thread count: every row loop either writes each row from
// that row alone (the element-wise functions), or works on fixed blocks whose partial
// results are combined afterwards in block order (the reductions). Threads only decide
// who computes which rows, never how.
#pragma once

#include <pybind11/pybind11.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#include <sched.h>
#endif

namespace py = pybind11;

namespace tavrel_py {
// The argument of set_num_threads: any int (or object with __index__) however large, so
// that a count beyond C's int gets the range message, not a failed conversion. Floats are
// refused, as by the int argument it replaces.
struct thread_count_arg {
  long long n = 0;  // the value; when it does not fit, the nearest of LLONG_MIN, LLONG_MAX
  std::string text;  // its decimal text
};
}  // namespace tavrel_py

namespace pybind11::detail {
template <>
struct type_caster<tavrel_py::thread_count_arg> {
  PYBIND11_TYPE_CASTER(tavrel_py::thread_count_arg, make_caster<int>::name);

  bool load(handle src, bool /*convert*/) {
    if (!src || PyFloat_Check(src.ptr()) || !PyIndex_Check(src.ptr())) return false;
    object v = reinterpret_steal<object>(PyNumber_Index(src.ptr()));
    if (!v) throw error_already_set();
    int over = 0;
    const long long n = PyLong_AsLongLongAndOverflow(v.ptr(), &over);
    if (n == -1 && PyErr_Occurred()) throw error_already_set();
    value.n = over > 0 ? LLONG_MAX : over < 0 ? LLONG_MIN : n;
    value.text = over != 0 ? str(v).cast<std::string>() : std::to_string(n);
    return true;
  }
};
}  // namespace pybind11::detail

namespace tavrel_py {

// ---------------------------------------------------------------------------------
// Running without the interpreter lock.
//
// When the interpreter is being finalized, a thread other than the finalizing one that
// takes the lock back (PyEval_RestoreThread) never gets it: CPython 3.13 ends the thread
// there with pthread_exit, which on glibc unwinds the stack as a forced-unwind exception.
// Out of a destructor (pybind11's gil_scoped_release) or through any noexcept frame that
// unwinding calls std::terminate, and the whole process aborts at exit (a daemon thread
// inside a long array call). So the lock is taken back here, in a frame that may unwind,
// and the unwinding stops at once in its handler: the thread then sleeps until the
// process is gone (what later CPythons do themselves). Nothing is unwound past it:
// no Python object is released without the lock, and the frames above stay as they were.
[[noreturn]] inline void sleep_until_the_process_ends() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

inline void take_lock_back(PyThreadState* state) {
  try {
    PyEval_RestoreThread(state);
  } catch (...) {  // the thread's forced unwinding: PyEval_RestoreThread itself throws nothing
    sleep_until_the_process_ends();
  }
}

// Runs f() with the interpreter lock released and takes it back after, also when f
// throws (the exception then propagates with the lock held).
template <class F>
inline void without_lock(F&& f) {
  PyThreadState* state = PyEval_SaveThread();
  try {
    f();
  } catch (...) {
    take_lock_back(state);
    throw;
  }
  take_lock_back(state);
}

// ---------------------------------------------------------------------------------
// The pool: started on the first call that splits its rows, with the helper threads it
// needs then (one fewer than the thread count: the calling thread takes a share), grown
// when a later call asks for more. One job runs at a time; a call that finds the pool
// busy (another Python thread's call is running on it) does its rows on its own thread.
// After fork() the child forgets the parent's pool (its threads do not exist there, and
// its mutexes may be held by them) and starts a new one when it needs it.
class thread_pool {
 public:
  // Runs task(0), ..., task(parts - 1), each once, on the calling thread and on at
  // most helpers pool threads, and returns when all have finished.
  void run(std::size_t parts, std::size_t helpers, const std::function<void(std::size_t)>& task) {
    std::unique_lock<std::mutex> one_job(submit_, std::try_to_lock);
    if (!one_job.owns_lock() || helpers == 0 || parts < 2) {
      for (std::size_t i = 0; i < parts; ++i) task(i);
      return;
    }
    helpers = grow(helpers);
    if (helpers == 0) {
      for (std::size_t i = 0; i < parts; ++i) task(i);
      return;
    }
    job j;
    j.task = &task;
    j.parts = parts;
    j.max_helpers = helpers;
    {
      std::lock_guard<std::mutex> lk(m_);
      current_ = &j;
      ++generation_;
    }
    work_.notify_all();
    std::size_t mine = work_on(j);
    std::unique_lock<std::mutex> lk(m_);
    current_ = nullptr;  // no helper joins from here on
    j.done += mine;
    done_.wait(lk, [&] { return j.done == j.parts && j.active == 0; });
  }

 private:
  struct job {
    const std::function<void(std::size_t)>* task = nullptr;
    std::size_t parts = 0;
    std::size_t max_helpers = 0;
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;  // parts finished (under m_)
    std::size_t joined = 0;  // helpers that took part (under m_)
    std::size_t active = 0;  // helpers still inside work_on (under m_)
  };

  static std::size_t work_on(job& j) {
    std::size_t mine = 0;
    for (std::size_t i; (i = j.next.fetch_add(1, std::memory_order_relaxed)) < j.parts; ++mine) (*j.task)(i);
    return mine;
  }

  // Starts helpers up to the count asked for; returns how many there are, at most that
  // count (fewer when the system refuses a new thread: the rows then run on fewer).
  std::size_t grow(std::size_t helpers) {
    try {
      while (threads_.size() < helpers) threads_.emplace_back([this] { helper_loop(); });
    } catch (const std::system_error&) {
    }
    return std::min(helpers, threads_.size());
  }

  void helper_loop() {
    unsigned long long seen = 0;
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
      work_.wait(lk, [&] { return current_ != nullptr && generation_ != seen; });
      seen = generation_;
      job& j = *current_;
      if (j.joined >= j.max_helpers) continue;
      ++j.joined;
      ++j.active;
      lk.unlock();
      std::size_t mine = work_on(j);
      lk.lock();
      j.done += mine;
      --j.active;
      if (j.active == 0) done_.notify_all();
    }
  }

  std::mutex submit_;  // held for a whole job
  std::mutex m_;
  std::condition_variable work_, done_;
  job* current_ = nullptr;
  unsigned long long generation_ = 0;
  std::vector<std::thread> threads_;  // never joined: the pool lives as long as the process
};

// The pool of this process. It is never destroyed (its helpers wait on it until the
// process ends); a forked child drops the pointer and starts its own.
inline thread_pool*& pool_slot() {
  static thread_pool* pool = nullptr;
  return pool;
}

inline std::mutex& pool_mutex() {
  static std::mutex m;
  return m;
}

// fork() runs these around itself: pool_mutex is held across it, so that the child
// finds it in a known state; the child then drops the parent's pool (its threads do not
// exist there and its own mutexes may be held by them: it is left behind, a small leak
// per fork) and starts a new one when it needs one.
inline void lock_pool_for_fork() { pool_mutex().lock(); }
inline void unlock_pool_after_fork() { pool_mutex().unlock(); }
inline void forget_pool_after_fork() {
  pool_slot() = nullptr;
  pool_mutex().unlock();
}

inline thread_pool& the_pool() {
  static const bool registered = [] {
#if defined(__unix__) || defined(__APPLE__)
    pthread_atfork(&lock_pool_for_fork, &unlock_pool_after_fork, &forget_pool_after_fork);
#endif
    return true;
  }();
  (void)registered;
  std::lock_guard<std::mutex> lk(pool_mutex());
  thread_pool*& p = pool_slot();
  if (p == nullptr) p = new thread_pool();
  return *p;
}

// ---------------------------------------------------------------------------------
// The thread count: set_num_threads(n), else TAVREL_NUM_THREADS (read once, at the first
// call that needs the count), else the number of cores this process may run on.
inline std::atomic<int>& num_threads_slot() {
  static std::atomic<int> n{0};  // 0: not chosen yet
  return n;
}

inline int cores_available() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
#endif
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

constexpr int k_max_threads = 1024;

// TAVREL_NUM_THREADS as a whole number from 1 to k_max_threads; anything else (unset,
// empty, not a number, out of range) is ignored.
inline int threads_from_environment() {
  const char* text = std::getenv("TAVREL_NUM_THREADS");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  while (*end == ' ' || *end == '\t' || *end == '\n') ++end;
  if (*end != '\0' || n < 1 || n > k_max_threads) return 0;
  return static_cast<int>(n);
}

inline int num_threads() {
  int n = num_threads_slot().load(std::memory_order_relaxed);
  if (n > 0) return n;
  n = threads_from_environment();
  if (n == 0) n = cores_available();
  int expected = 0;
  num_threads_slot().compare_exchange_strong(expected, n);
  return num_threads_slot().load(std::memory_order_relaxed);
}

inline void set_num_threads(const thread_count_arg& count) {
  if (count.n < 1 || count.n > k_max_threads)
    throw py::value_error("set_num_threads: the thread count must be from 1 to " +
                          std::to_string(k_max_threads) + ", not " + count.text);
  num_threads_slot().store(static_cast<int>(count.n), std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------
// The row driver.

// Rows per thread and round, by cost: a round takes a few ms (light: 2^18 rows at 1-5 ns,
// medium: 2^16 rows at 10-30 ns, heavy: 2^14 rows at 0.1-1 us), so that an interrupt lands
// within some 10 ms while the threads meet rarely enough for their wake-ups not to count.
// It also bounds the scratch copy of non-contiguous input: 4 MiB a thread and input.
constexpr std::size_t k_chunk_rows = std::size_t{1} << 16;  // the largest granule

// Below this many rows a call keeps the interpreter lock: releasing and taking it back
// costs more than the rows, and under contention taking it back can wait for another
// thread's switch interval.
constexpr std::size_t k_release_rows = 512;

// What a row loop costs, which decides from how many rows it is split across threads and
// how long its rounds are. Waking the helpers and waiting for them costs some 10-30 us on
// an idle machine of this class; a split pays from about 60 us of work.
// The function table (tavrel/tavrel_functions.h) gives each array function's class.
enum class row_cost {
  light,  // a few ns a row: add, sub, mul, abs, neg, the conversions, the reductions
  medium,  // 10-30 ns a row: div and the vector kernels with polynomials, sqrt
  heavy,  // 100 ns a row and more: a row loop through an expensive scalar function (fmod)
};

inline std::size_t parallel_rows(row_cost cost) {
  switch (cost) {
    case row_cost::light:
      return std::size_t{1} << 15;
    case row_cost::medium:
      return std::size_t{1} << 12;
    case row_cost::heavy:
      return std::size_t{1} << 9;
  }
  return std::size_t{1} << 15;
}

inline std::size_t round_rows_per_thread(row_cost cost) {
  switch (cost) {
    case row_cost::light:
      return std::size_t{1} << 18;
    case row_cost::medium:
      return std::size_t{1} << 16;
    case row_cost::heavy:
      return std::size_t{1} << 14;
  }
  return std::size_t{1} << 16;
}

// Ranges per thread and round: a helper that the scheduler wakes late finds the ranges
// taken by the others and the round does not wait for it.
constexpr std::size_t k_parts_per_thread = 4;

// The threads a call of n rows uses: 1 below the threshold of its cost, else the set
// count, but no more than there are parts of `granule` rows to share.
inline std::size_t threads_for(std::size_t n, row_cost cost, std::size_t granule) {
  if (n < parallel_rows(cost)) return 1;
  std::size_t t = static_cast<std::size_t>(num_threads());
  std::size_t granules = (n + granule - 1) / granule;
  return std::max<std::size_t>(1, std::min(t, granules));
}

// One input of a row loop: its rows through their strides, and, when they are not
// row-major contiguous and aligned, a scratch buffer that takes a contiguous copy of the
// rows of one round at a time (so a broadcast view of 2^24 rows costs one round of
// memory, not a copy of the whole).
struct rows_source {
  const char* base;
  std::size_t n;
  std::ptrdiff_t row_stride;  // bytes
  std::ptrdiff_t col_stride;  // bytes
  std::vector<double> scratch;

  bool contiguous() const {
    return row_stride == 16 && col_stride == 8 &&
           reinterpret_cast<std::uintptr_t>(base) % alignof(double) == 0;
  }

  // Rows [begin, end) as a contiguous (hi, lo) array.
  const double* rows(std::size_t begin, std::size_t end) {
    if (contiguous()) return reinterpret_cast<const double*>(base) + 2 * begin;
    scratch.resize(2 * (end - begin));
    double* out = scratch.data();
    for (std::size_t i = begin; i < end; ++i) {
      const char* p = base + static_cast<std::ptrdiff_t>(i) * row_stride;
      std::memcpy(out, p, sizeof(double));
      std::memcpy(out + 1, p + col_stride, sizeof(double));
      out += 2;
    }
    return scratch.data();
  }
};

// Runs body(begin, end, in) over rows [0, n): in[k] points to row `begin` of input k as
// contiguous (hi, lo) pairs. Rows go in rounds of threads x round_rows_per_thread rows, in
// increasing order; within a round the rows are cut into ranges (a few per thread) at
// multiples of `granule` rows (a power of two up to k_chunk_rows) and the ranges run at
// once, on the calling thread and on pool threads, with the interpreter lock released
// (from k_release_rows rows). body reads and writes plain memory only: it touches no
// Python object and must not throw. Between rounds the lock is taken back and pending
// signals are handled: when a handler raises (KeyboardInterrupt for Ctrl-C) the
// exception propagates at once and the rows not yet done stay undone.
//
// The copies of non-contiguous inputs are made with the lock held, round by round.
template <std::size_t K, class Body>
inline void run_rows(std::size_t n, rows_source* const (&inputs)[K], row_cost cost, std::size_t granule,
                     Body&& body) {
  if (n == 0) return;
  const std::size_t threads = threads_for(n, cost, granule);
  const std::size_t round_rows = threads * round_rows_per_thread(cost);
  const bool release = n >= k_release_rows;
  for (std::size_t begin = 0; begin < n;) {
    const std::size_t end = n - begin > round_rows ? begin + round_rows : n;
    const double* in[K == 0 ? 1 : K];
    for (std::size_t k = 0; k < K; ++k) in[k] = inputs[k]->rows(begin, end);
    const std::size_t rows = end - begin;
    // Ranges: `parts` of them, each a whole number of granules, the last one shorter.
    const std::size_t granules = (rows + granule - 1) / granule;
    const std::size_t parts = std::min(threads == 1 ? 1 : threads * k_parts_per_thread, granules);
    const std::size_t per_part = (granules + parts - 1) / parts * granule;
    auto part = [&](std::size_t p) {
      const std::size_t b = p * per_part;
      if (b >= rows) return;
      const std::size_t e = std::min(rows, b + per_part);
      const double* at[K == 0 ? 1 : K];
      for (std::size_t k = 0; k < K; ++k) at[k] = in[k] + 2 * b;
      body(begin + b, begin + e, at);
    };
    if (release) {
      without_lock([&] {
        if (parts < 2) {
          part(0);
        } else {
          const std::function<void(std::size_t)> task = part;
          the_pool().run(parts, threads - 1, task);
        }
      });
    } else {
      for (std::size_t p = 0; p < parts; ++p) part(p);
    }
    begin = end;
    if (begin < n && PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
}

}  // namespace tavrel_py
