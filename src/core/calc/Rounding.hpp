#pragma once

namespace xf {

// The value rounded to the given number of decimal places, ties to even, judged on the exact
// binary value (2.5 → 2 at 0 places, 0.125 → 0.12 at 2 places). Infinity and NaN come back as they
// are. Independent of the process locale.
double roundDecimals(double value, int decimals);

// The value as a single-precision number; Failure 6 (overflow) when it lies beyond the single
// range (or is not a number), the way a conversion to single fails.
float toSingle(double value);

}  // namespace xf
