#pragma once
// A kit whose every picture the test decides: found or not, the pose, the buttons pressed.

#include <vector>

#include "platform/ar_tracker.h"

namespace ar_test {

class FakeArKit final : public engine::ArKit {
 public:
  // What the next polls report; shared with the test that made the kit.
  struct Script {
    engine::ArPoll Next = engine::ArPoll::Picture;
    engine::ArObservation Seen;
    int Resets = 0;
  };
  explicit FakeArKit(Script& script) : _script(script) {}

  [[nodiscard]] std::vector<engine::ArDataSet> LoadedDataSets() const override {
    engine::ArImageTarget target{"PadvinderKaart", 1, {180, 180}, {{"KnopLinks", 12, 136, 44, 168}}};
    return {engine::ArDataSet{"Kaarten", {target}, true},
            engine::ArDataSet{"Extra", {{"Ander", 2, {90, 90}, {}}}, true}};
  }
  engine::ArPoll Poll(double /*realSeconds*/, std::span<const engine::ArDataSet> /*dataSets*/,
                      engine::ArObservation& out) override {
    if (_script.Next == engine::ArPoll::Picture) {
      out = _script.Seen;
      out.Width = 2;
      out.Height = 1;
      out.Rgb.assign(6, 128);
    }
    return _script.Next;
  }
  void Reset() override { ++_script.Resets; }
  [[nodiscard]] float FieldOfView() const override { return 45; }
  [[nodiscard]] std::string SourceName() const override { return "fake-camera"; }

 private:
  Script& _script;
};

}  // namespace ar_test
