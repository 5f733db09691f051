// The calendar's month page and the computation behind it.

#include <benchmark/benchmark.h>

#include "core/calendar/ComputedCalendar.hpp"
#include "core/calendar/MonthSheet.hpp"

namespace {

// A month page as the window and `xingfan-cli calendar` draw it, walking pages over the whole
// range 1700 … 2300 (tables and computed years alike), once every year has been seen: the cost
// of a page when paging back and forth. The first page of a computed year costs what the two
// benchmarks below measure on top.
void MonthPageAnywhere(benchmark::State& state) {
    for (int seen = 1700; seen <= 2300; ++seen) benchmark::DoNotOptimize(xf::monthSheetOf(seen, 1));
    int year = 1700;
    int month = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xf::monthSheetOf(year, month));
        month = month % 12 + 1;
        year = year + 37 > 2300 ? year + 37 - 601 : year + 37;
    }
}
BENCHMARK(MonthPageAnywhere);

// The first page of a year outside the tables: its lunar year and solar terms computed.
void ComputeOneLunarYear(benchmark::State& state) {
    int year = 2100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xf::computedLunarYear(year));
        year = year == 2300 ? 2100 : year + 1;
    }
}
BENCHMARK(ComputeOneLunarYear)->Unit(benchmark::kMillisecond);

void ComputeOneYearsTerms(benchmark::State& state) {
    int year = 2100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xf::computedSolarTermDays(year));
        year = year == 2300 ? 2100 : year + 1;
    }
}
BENCHMARK(ComputeOneYearsTerms)->Unit(benchmark::kMillisecond);

}  // namespace
