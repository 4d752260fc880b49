/*
 * Low-pass filters one signal sample by sample: the smoothed speed sets the cut-off, which sets
 * how far the value moves.
 */
#include "backends/ar/one_euro_filter.h"

#include <cmath>

namespace engine::ar {

namespace {

constexpr double Pi = 3.14159265358979323846;

double Alpha(double cutoff, double dt) {
  const double tau = 1 / (2 * Pi * cutoff);
  return 1 / (1 + tau / dt);
}

}  // namespace

double OneEuroFilter::Filter(double value, double seconds) {
  if (!_started) {
    _started = true;
    _value = value;
    _derivative = 0;
    _seconds = seconds;
    return _value;
  }
  const double dt = seconds - _seconds;
  // A repeated or earlier time returns the last value and changes nothing, which also keeps the
  // division below from a zero dt.
  if (!(dt > 0)) return _value;
  _seconds = seconds;
  const double derivative = (value - _value) / dt;
  _derivative += Alpha(_derivativeCutoff, dt) * (derivative - _derivative);
  const double cutoff = _minCutoff + _beta * std::abs(_derivative);
  _value += Alpha(cutoff, dt) * (value - _value);
  return _value;
}

}  // namespace engine::ar
