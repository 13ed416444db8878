/*
 * Checks the statistics and the scheduling behind interleaved benchmark rounds with small inputs
 * whose results can be worked out by hand. Figures go from RunInterleaved, through RoundRatios or
 * directly, to a spread or to bounds of the median, and a spread is then judged against a target.
 * Most tests are tables of cases whose label is printed on failure. The ways under test return
 * fixed or counted numbers instead of times, so the results do not depend on the machine.
 */
#include "InterleavedRounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using bench::Spread;
using bench::Target;
using bench::Verdict;

namespace {

struct SpreadCase {
  const char* what;
  std::vector<double> values;
  double lower, median, upper;
};

TEST(InterleavedRounds, MiddleHalfOfSetsInAnyOrder) {
  // The expected ends lie at a quarter and three quarters of the way from first to last sorted
  // value, interpolated between neighbours. For 2, 4, 6, 8 the lower position is 0.25 * 3 = 0.75,
  // giving 2 + 0.75 * 2 = 3.5, and the upper is 2.25, giving 6 + 0.25 * 2 = 6.5.
  const SpreadCase cases[] = {
      {"one value", {2.5}, 2.5, 2.5, 2.5},
      {"two values", {3, 1}, 1.5, 2, 2.5},
      {"odd count, unsorted", {5, 1, 4, 2, 3}, 2, 3, 4},
      {"even count: median between the middle two", {8, 2, 6, 4}, 3.5, 5, 6.5},
      {"quartiles between neighbours", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 5, 7},
      {"one outlier moves neither end", {1.0, 1.0, 1.0, 1.1, 1.1, 1.1, 1.2, 1.2, 50.0}, 1.0, 1.1, 1.2},
      {"repeated values", {0.9, 0.9, 0.9, 0.9}, 0.9, 0.9, 0.9},
  };
  for (const SpreadCase& c : cases) {
    const Spread spread = bench::MiddleHalf(c.values);
    EXPECT_DOUBLE_EQ(spread.lower, c.lower) << c.what;
    EXPECT_DOUBLE_EQ(spread.median, c.median) << c.what;
    EXPECT_DOUBLE_EQ(spread.upper, c.upper) << c.what;
    EXPECT_EQ(spread.count, c.values.size()) << c.what;
  }
}

TEST(InterleavedRounds, NoValuesGiveNoFigureAndNoVerdict) {
  const Spread spread = bench::MiddleHalf({});
  // NaN equals nothing, itself included, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(spread.median));
  EXPECT_EQ(spread.count, 0u);
  // Both directions are tried, because an empty set must neither pass nor fail a target.
  EXPECT_EQ(bench::Judge(spread, Target{Target::AtLeast, 0.9}), Verdict::Undecided);
  EXPECT_EQ(bench::Judge(spread, Target{Target::AtMost, 1.5}), Verdict::Undecided);
}

struct VerdictCase {
  const char* what;
  Spread spread;
  Target target;
  Verdict verdict;
};

TEST(InterleavedRounds, MetOnlyWhenTheMiddleHalfIsOnTheGoodSide) {
  const Target atLeast{Target::AtLeast, 0.9}, atMost{Target::AtMost, 1.5};
  // A limit counts as the good side. With at least 0.9, a lower end of 0.9 is met, but an upper
  // end of 0.9 is still undecided and only 0.89 is not met. The median alone settles nothing: 0.95
  // with a lower end of 0.85 stays undecided.
  const VerdictCase cases[] = {
      {"at least: all above", {0.95, 1.0, 1.05, 40}, atLeast, Verdict::Met},
      {"at least: lower end on the limit", {0.9, 1.0, 1.05, 40}, atLeast, Verdict::Met},
      {"at least: median above, lower end below", {0.85, 0.95, 1.05, 40}, atLeast, Verdict::Undecided},
      {"at least: median below, upper end above", {0.8, 0.88, 0.92, 40}, atLeast, Verdict::Undecided},
      {"at least: upper end on the limit", {0.8, 0.85, 0.9, 40}, atLeast, Verdict::Undecided},
      {"at least: all below", {0.6, 0.7, 0.89, 40}, atLeast, Verdict::NotMet},
      {"at most: all below", {1.1, 1.2, 1.4, 40}, atMost, Verdict::Met},
      {"at most: upper end on the limit", {1.1, 1.2, 1.5, 40}, atMost, Verdict::Met},
      {"at most: median below, upper end above", {1.2, 1.4, 1.6, 40}, atMost, Verdict::Undecided},
      {"at most: lower end on the limit", {1.5, 1.7, 2.0, 40}, atMost, Verdict::Undecided},
      {"at most: all above", {1.51, 1.8, 2.2, 40}, atMost, Verdict::NotMet},
  };
  for (const VerdictCase& c : cases) EXPECT_EQ(bench::Judge(c.spread, c.target), c.verdict) << c.what;
}

TEST(InterleavedRounds, SeveralFiguresUnderOneTarget) {
  // One NotMet outweighs everything and one Undecided outweighs Met, wherever they stand in the
  // list. An empty list is undecided, so a target without figures cannot pass.
  EXPECT_EQ(bench::JudgeAll({Verdict::Met, Verdict::Met}), Verdict::Met);
  EXPECT_EQ(bench::JudgeAll({Verdict::Met, Verdict::Undecided}), Verdict::Undecided);
  EXPECT_EQ(bench::JudgeAll({Verdict::Undecided, Verdict::NotMet, Verdict::Met}), Verdict::NotMet);
  EXPECT_EQ(bench::JudgeAll({}), Verdict::Undecided);
  EXPECT_EQ(std::string(bench::VerdictText(Verdict::Met)), "met");
  EXPECT_EQ(std::string(bench::VerdictText(Verdict::NotMet)), "not met");
  // rfind from position 0 tests for a prefix, which leaves the rest of the wording free to change.
  EXPECT_EQ(std::string(bench::VerdictText(Verdict::Undecided)).rfind("undecided", 0), 0u);
}

// Multiplies by the index instead of adding up steps, so rounding errors do not build up along the
// sequence. A negative step gives descending values.
std::vector<double> Sequence(int count, double from, double step) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(from + i * step);
  return values;
}

TEST(InterleavedRounds, BoundsOfTheMedianNarrowWithMoreValues) {
  struct Case {
    const char* what;
    std::vector<double> values;
    double lower, upper;
  };
  // The sequences start at 1 with step 1, so a value is also its rank. The expected ranks lie the
  // square root of the count outside the middle pair: 50 - 10 = 40 and 51 + 10 = 61 for a hundred,
  // 200 - 20 = 180 and 201 + 20 = 221 for four hundred. Four times the values thus only double the
  // width in ranks.
  const Case cases[] = {
      {"one value", {7}, 7, 7},
      {"nine values: as wide as the set", Sequence(9, 1, 1), 1, 9},
      {"a hundred values: ranks 40 and 61", Sequence(100, 1, 1), 40, 61},
      {"four hundred: ranks 180 and 221", Sequence(400, 1, 1), 180, 221},
  };
  for (const Case& c : cases) {
    const bench::MedianBounds bounds = bench::BoundsOfMedian(c.values);
    EXPECT_DOUBLE_EQ(bounds.lower, c.lower) << c.what;
    EXPECT_DOUBLE_EQ(bounds.upper, c.upper) << c.what;
  }
  // The same hundred values in descending order must give the same lower bound, so the input need
  // not be sorted.
  std::vector<double> reversed = Sequence(100, 100, -1);
  EXPECT_DOUBLE_EQ(bench::BoundsOfMedian(reversed).lower, 40);
  EXPECT_TRUE(std::isnan(bench::BoundsOfMedian({}).lower));
}

TEST(InterleavedRounds, MedianSettledWhenItsBoundsAreCloseEnough) {
  // 1.00 to 1.99 in steps of 0.01: median 1.495, bounds 1.39 and 1.60 (7 % off).
  const std::vector<double> wide = Sequence(100, 1.0, 0.01);
  // The two tolerances stand on either side of the 7 % worked out above, so the test notices a
  // bound that moves either way.
  EXPECT_FALSE(bench::MedianSettled(wide, 0.05));
  EXPECT_TRUE(bench::MedianSettled(wide, 0.08));
  // The same spread over ten times the rounds: bounds about 2 % off.
  const std::vector<double> many = Sequence(1000, 1.0, 0.001);
  EXPECT_TRUE(bench::MedianSettled(many, 0.03));
  EXPECT_FALSE(bench::MedianSettled(many, 0.01));
  // Without values there is no median, so even a wide tolerance does not settle it.
  EXPECT_FALSE(bench::MedianSettled({}, 0.5));
}

TEST(InterleavedRounds, PlanAddsStepsUntilSettledOrTheMost) {
  struct Case {
    const char* what;
    bench::RoundPlan plan;
    size_t settledAt;            // rounds from which the figures count as settled
    std::vector<size_t> asked;   // rounds at which the plan asks
    size_t rounds;               // rounds run
  };
  // A plan gives the least rounds, the most and the step. With {10, 95, 20} the question comes at
  // 10, 30, 50, 70 and 90; the next step would reach 110, so it is cut to 95, and at the most
  // nothing is asked any more.
  const Case cases[] = {
      {"settled at once: the least", {10, 100, 20}, 0, {10}, 10},
      {"settled after two steps", {10, 100, 20}, 50, {10, 30, 50}, 50},
      {"settled between steps: the step's end", {10, 100, 20}, 35, {10, 30, 50}, 50},
      {"never settled: the most, the last step cut", {10, 95, 20}, 1000, {10, 30, 50, 70, 90}, 95},
      {"least above most: the least, nothing asked", {10, 5, 20}, 1000, {}, 10},
  };
  for (const Case& c : cases) {
    std::vector<size_t> asked;
    // The template argument is written out because a braced list of lambdas gives the compiler
    // nothing to deduce it from.
    const auto figures = bench::RunInterleaved<double>(
        c.plan, {[] { return 1.0; }, [] { return 2.0; }},
        [&](const std::vector<std::vector<double>>& f) {
          // Notes how many rounds were complete at each question; answering true ends the run.
          asked.push_back(f[0].size());
          return f[0].size() >= c.settledAt;
        });
    // Both ways must have the same number of figures, as a round is run whole.
    EXPECT_EQ(figures[0].size(), c.rounds) << c.what;
    EXPECT_EQ(figures[1].size(), c.rounds) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

TEST(InterleavedRounds, WaysTakeTurnsAndRatiosPairTheSameRound) {
  std::string order;
  int a = 0, b = 0, c = 0;
  // The counters make a figure show its round: the third call of the first way returns 30.
  const std::vector<std::function<double()>> ways = {
      [&] { order += 'A'; return 10.0 * ++a; },
      [&] { order += 'B'; return 5.0 * ++b; },
      [&] { order += 'C'; return 1.0 * ++c; },
  };
  const auto figures = bench::RunInterleaved(4, ways);
  // The starting way moves on by one each round and comes back to A in the fourth. The literals
  // are joined by the compiler; the gaps only mark the rounds.
  EXPECT_EQ(order, "ABC" "BCA" "CAB" "ABC");
  ASSERT_EQ(figures.size(), 3u);
  // Figures are filed by way, not by turn, so the changing order does not show here.
  EXPECT_EQ(figures[0], (std::vector<double>{10, 20, 30, 40}));
  EXPECT_EQ(figures[1], (std::vector<double>{5, 10, 15, 20}));
  // Both ways grow with the round number, so the ratio is 2 throughout only if figures of the same
  // round are paired.
  EXPECT_EQ(bench::RoundRatios(figures[0], figures[1]), (std::vector<double>{2, 2, 2, 2}));
  // 6 / 3 = 2 and 8 / 2 = 4; the 9 has no partner and is dropped.
  EXPECT_EQ(bench::RoundRatios({6, 8, 9}, {3, 2}), (std::vector<double>{2, 4}));
}

}  // namespace
