// Comparing ways of doing the same work on a loaded machine. The ways run in many short rounds,
// each way once per round (the starting way turns from round to round), so that the load of any
// moment falls on all of them alike; each round gives one ratio between two ways. The figure is
// the median of those ratios with their middle half (lower to upper quartile), and a target is met
// only when the whole middle half lies on its good side. Rounds are added until the median itself
// is known to within a set fraction, so that two runs agree, or until a most of rounds.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The value at fraction `q` (0 to 1) of the values in order, taken linearly between the two
// neighbours (q 0.5 of an even count: the mean of the middle two). NaN for no values.
inline double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const double position = q * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(position);
  if (below + 1 >= values.size()) return values.back();
  const double fraction = position - static_cast<double>(below);
  return values[below] + fraction * (values[below + 1] - values[below]);
}

// The median and the middle half of a set of figures.
struct Spread {
  double lower;   // lower quartile
  double median;
  double upper;   // upper quartile
  size_t count;
};

inline Spread MiddleHalf(const std::vector<double>& values) {
  return Spread{Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75), values.size()};
}

// A figure that must be at least or at most `limit`.
struct Target {
  enum Side { AtLeast, AtMost } side;
  double limit;
};

enum class Verdict { Met, NotMet, Undecided };

// Met when the whole middle half is on the target's side of the limit, not met when the whole
// middle half is on the other side, undecided when the limit lies inside it (or nothing was measured).
inline Verdict Judge(const Spread& spread, const Target& target) {
  if (spread.count == 0) return Verdict::Undecided;
  const bool goodSide = target.side == Target::AtLeast ? spread.lower >= target.limit : spread.upper <= target.limit;
  const bool badSide = target.side == Target::AtLeast ? spread.upper < target.limit : spread.lower > target.limit;
  return goodSide ? Verdict::Met : badSide ? Verdict::NotMet : Verdict::Undecided;
}

// Of several figures under one target: met when all are, not met when any is not.
inline Verdict JudgeAll(const std::vector<Verdict>& verdicts) {
  if (std::find(verdicts.begin(), verdicts.end(), Verdict::NotMet) != verdicts.end()) return Verdict::NotMet;
  if (std::find(verdicts.begin(), verdicts.end(), Verdict::Undecided) != verdicts.end()) return Verdict::Undecided;
  return verdicts.empty() ? Verdict::Undecided : Verdict::Met;
}

inline const char* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Met: return "met";
    case Verdict::NotMet: return "not met";
    default: return "undecided (the target lies inside the middle half of the rounds)";
  }
}

inline std::string TargetText(const Target& target) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %.3g", target.side == Target::AtLeast ? "at least" : "at most", target.limit);
  return text;
}

// The ratio of two ways' figures round by round.
inline std::vector<double> RoundRatios(const std::vector<double>& numerators, const std::vector<double>& denominators) {
  std::vector<double> ratios;
  for (size_t i = 0; i < numerators.size() && i < denominators.size(); ++i)
    ratios.push_back(numerators[i] / denominators[i]);
  return ratios;
}

// Bounds that hold the true median with about 95 % confidence, whatever the distribution: the
// values of ranks n/2 - 0.98 sqrt(n) and n/2 + 0.98 sqrt(n) in order (NaN for no values).
struct MedianBounds {
  double lower, upper;
};

inline MedianBounds BoundsOfMedian(std::vector<double> values) {
  if (values.empty()) return MedianBounds{std::nan(""), std::nan("")};
  std::sort(values.begin(), values.end());
  const double n = static_cast<double>(values.size()), reach = 0.98 * std::sqrt(n);
  const long lower = std::max(0L, static_cast<long>(std::floor(n / 2 - reach)) - 1);
  const long upper = std::min(static_cast<long>(n) - 1, static_cast<long>(std::ceil(n / 2 + reach)));
  return MedianBounds{values[lower], values[upper]};
}

// Whether the median is known to within `fraction` of itself on either side.
inline bool MedianSettled(const std::vector<double>& values, double fraction) {
  if (values.empty()) return false;
  const double median = Quantile(values, 0.5);
  const MedianBounds bounds = BoundsOfMedian(values);
  return bounds.lower >= median - fraction * std::fabs(median) && bounds.upper <= median + fraction * std::fabs(median);
}

// "median 0.981 (0.975 to 0.990), middle half 0.952 to 1.012 (60 rounds)": the median with its
// 95 % bounds and the middle half of the values.
inline std::string SpreadText(const std::vector<double>& values) {
  const Spread spread = MiddleHalf(values);
  const MedianBounds bounds = BoundsOfMedian(values);
  char text[160];
  std::snprintf(text, sizeof text, "median %.3f (%.3f to %.3f), middle half %.3f to %.3f (%u rounds)", spread.median,
                bounds.lower, bounds.upper, spread.lower, spread.upper, static_cast<unsigned>(spread.count));
  return text;
}

// How many rounds to run: at least `least`, then more in steps of `step` until the figures are
// settled, but no more than `most`.
struct RoundPlan {
  int least;
  int most;
  int step;
};

// Runs rounds of every way once, round r starting with way r modulo the number of ways, as the
// plan says; `settled` is asked after the least rounds and after every step. Gives each way's
// figures in round order: figures[way][round].
template <typename Figure>
std::vector<std::vector<Figure>> RunInterleaved(
    const RoundPlan& plan, const std::vector<std::function<Figure()>>& ways,
    const std::function<bool(const std::vector<std::vector<Figure>>&)>& settled) {
  std::vector<std::vector<Figure>> figures(ways.size());
  int round = 0;
  for (int until = plan.least;; until = std::min(plan.most, until + std::max(1, plan.step))) {
    for (; round < until; ++round) {
      for (size_t turn = 0; turn < ways.size(); ++turn) {
        const size_t way = (static_cast<size_t>(round) + turn) % ways.size();
        figures[way].push_back(ways[way]());
      }
    }
    if (round >= plan.most || settled(figures)) return figures;
  }
}

// Exactly `rounds` rounds.
template <typename Figure>
std::vector<std::vector<Figure>> RunInterleaved(int rounds, const std::vector<std::function<Figure()>>& ways) {
  return RunInterleaved<Figure>(RoundPlan{rounds, rounds, 1}, ways,
                                [](const std::vector<std::vector<Figure>>&) { return true; });
}

// The figure of one field of every round's figure.
template <typename Figure>
std::vector<double> Field(const std::vector<Figure>& figures, double Figure::*field) {
  std::vector<double> values;
  for (const Figure& figure : figures) values.push_back(figure.*field);
  return values;
}

// The host's load average when the program runs under Wine on Linux (its root is drive Z:),
// so that printed figures say what load they met; empty elsewhere.
inline std::string MachineLoad() {
  FILE* file = std::fopen("Z:\\proc\\loadavg", "r");
  if (!file) return "";
  double one = 0, five = 0, fifteen = 0;
  const int read = std::fscanf(file, "%lf %lf %lf", &one, &five, &fifteen);
  std::fclose(file);
  if (read != 3) return "";
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  char text[96];
  std::snprintf(text, sizeof text, "load average %.1f %.1f %.1f on %lu processors", one, five, fifteen,
                static_cast<unsigned long>(system.dwNumberOfProcessors));
  return text;
}

}  // namespace bench
