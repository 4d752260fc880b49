#pragma once
// The one-euro filter: a low-pass filter whose cut-off rises with the speed of the signal, so a
// still pose is steady and a moving one follows without lag.

namespace engine::ar {

class OneEuroFilter {
 public:
  OneEuroFilter(double minCutoff, double beta, double derivativeCutoff = 1.0)
      : _minCutoff(minCutoff), _beta(beta), _derivativeCutoff(derivativeCutoff) {}

  // The filtered value of `value` sampled at `seconds`.
  double Filter(double value, double seconds);
  void Reset() { _started = false; }

 private:
  double _minCutoff;
  double _beta;
  double _derivativeCutoff;
  bool _started = false;
  double _value = 0;
  double _derivative = 0;
  double _seconds = 0;
};

}  // namespace engine::ar
