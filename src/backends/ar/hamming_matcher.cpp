/*
 * Finds for each picture descriptor its nearest reference row and the two smallest distances, by
 * comparing it with every reference row. MatchNearestTwo checks the shapes, copies both matrices
 * into arrays of 64-bit words and picks one of two builds of the same scan. Both builds give the
 * same result and differ only in the instructions used for counting bits.
 */
#include "backends/ar/hamming_matcher.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace engine::ar {

namespace {

constexpr int Words = 4;
constexpr int DescriptorBytes = Words * 8;

struct Descriptor {
  std::uint64_t Word[Words];
};

std::vector<Descriptor> Words64(const cv::Mat& rows) {
  std::vector<Descriptor> out(static_cast<std::size_t>(rows.rows));
  // Rows are copied one at a time, so a matrix with gaps between its rows works too. Byte order
  // within a word does not matter, as both sides are loaded the same way and only differing bits
  // are counted.
  for (int r = 0; r < rows.rows; ++r) std::memcpy(out[static_cast<std::size_t>(r)].Word, rows.ptr(r), DescriptorBytes);
  return out;
}

// The scan, inlined into each of the entry points below so that the compiler uses the
// instruction set each one is built for.
[[gnu::always_inline]] inline void Scan(const std::vector<Descriptor>& picture,
                                        const std::vector<Descriptor>& reference, std::vector<NearestTwo>& out) {
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const Descriptor& p = picture[i];
    int best = -1;
    // Distances 40, 30, 30 leave best = 1, first = 30, second = 30: the strict comparison keeps
    // the earlier row on a tie, and the later one still counts as second.
    int first = INT_MAX;
    int second = INT_MAX;
    for (std::size_t j = 0; j < reference.size(); ++j) {
      const Descriptor& q = reference[j];
      int distance = 0;
      for (int w = 0; w < Words; ++w) distance += std::popcount(p.Word[w] ^ q.Word[w]);
      if (distance < first) {
        second = first;
        first = distance;
        best = static_cast<int>(j);
      } else if (distance < second) {
        second = distance;
      }
    }
    out[i] = {best, first, second};
  }
}

void ScanPortable(const std::vector<Descriptor>& picture, const std::vector<Descriptor>& reference,
                  std::vector<NearestTwo>& out) {
  Scan(picture, reference, out);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// May only be called on a processor that has the popcnt instruction.
[[gnu::target("popcnt")]] void ScanPopcnt(const std::vector<Descriptor>& picture,
                                          const std::vector<Descriptor>& reference, std::vector<NearestTwo>& out) {
  Scan(picture, reference, out);
}
#endif

}  // namespace

std::vector<NearestTwo> MatchNearestTwo(const cv::Mat& picture, const cv::Mat& reference) {
  CV_Assert(picture.type() == CV_8UC1 && reference.type() == CV_8UC1 && picture.cols == DescriptorBytes &&
            reference.cols == DescriptorBytes && reference.rows >= 2);
  const std::vector<Descriptor> p = Words64(picture);
  const std::vector<Descriptor> q = Words64(reference);
  std::vector<NearestTwo> out(p.size());
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool popcnt = __builtin_cpu_supports("popcnt");
  if (popcnt) {
    ScanPopcnt(p, q, out);
    return out;
  }
#endif
  ScanPortable(p, q, out);
  return out;
}

}  // namespace engine::ar
