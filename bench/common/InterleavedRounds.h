// Comparing ways of doing the same work on a loaded machine. The ways run in many short rounds,
// each way once per round (the starting way turns from round to round), so that the load of any
// moment falls on all of them alike; each round gives one ratio between two ways. The figure is
// the median of those ratios with their middle half (lower to upper quartile), and a target is met
// only when the whole middle half lies on its good side.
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

// "median 0.981, middle half 0.952 to 1.012 (60 rounds)"
inline std::string SpreadText(const Spread& spread) {
  char text[128];
  std::snprintf(text, sizeof text, "median %.3f, middle half %.3f to %.3f (%u rounds)", spread.median, spread.lower,
                spread.upper, static_cast<unsigned>(spread.count));
  return text;
}

// The ratio of two ways' figures round by round.
inline std::vector<double> RoundRatios(const std::vector<double>& numerators, const std::vector<double>& denominators) {
  std::vector<double> ratios;
  for (size_t i = 0; i < numerators.size() && i < denominators.size(); ++i)
    ratios.push_back(numerators[i] / denominators[i]);
  return ratios;
}

// Runs `rounds` rounds of every way once, round r starting with way r modulo the number of ways;
// gives each way's figures in round order: figures[way][round].
template <typename Figure>
std::vector<std::vector<Figure>> RunInterleaved(int rounds, const std::vector<std::function<Figure()>>& ways) {
  std::vector<std::vector<Figure>> figures(ways.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t turn = 0; turn < ways.size(); ++turn) {
      const size_t way = (static_cast<size_t>(round) + turn) % ways.size();
      figures[way].push_back(ways[way]());
    }
  }
  return figures;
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
