#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The nearest-rank p-quantile (p in [0, 1]) of the values; 0 when there are none.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  return values[std::min(i, values.size() - 1)];
}
