// Which shadow casters the shadow map draws each frame: the still ones once into its kept part,
// the moving ones every frame, and all again when the kept part no longer holds.

#include "backends/sdl/shadow_casters.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::sdl::ShadowCasters;
using Draw = ShadowCasters::Draw;

const Vector3 Sun{0, 1, 0};

// Ten blocks of a level in a row and a character walking among them.
class ShadowCastersTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 11; ++i) _renderers.push_back(&_world.CreateObject("o").AddComponent<engine::MeshRenderer>());
  }

  // The level's blocks where they stand, the character at `walker`.
  [[nodiscard]] std::vector<ShadowCasters::Caster> Frame(Vector3 walker) const {
    std::vector<ShadowCasters::Caster> casters;
    for (int i = 0; i < 10; ++i) casters.push_back(At(i, Vector3(static_cast<float>(i), 0, 0)));
    casters.push_back(At(10, walker));
    return casters;
  }
  [[nodiscard]] ShadowCasters::Caster At(int renderer, Vector3 where) const {
    return {_renderers[static_cast<std::size_t>(renderer)],
            Matrix4x4::TRS(where, engine::Quaternion::identity, Vector3::one), where, 0.5f};
  }
  // Walks the character for `frames` frames, a little further each, and says how the last was drawn.
  Draw Walk(int frames) {
    Draw last = Draw::Nothing;
    for (int i = 0; i < frames; ++i) {
      _step += 0.01f;
      last = _casters.Update(Frame({3 + _step, 1, 0}), Sun);
    }
    return last;
  }

  engine::World _world;
  std::vector<engine::MeshRenderer*> _renderers;
  ShadowCasters _casters;
  float _step = 0;
};

TEST_F(ShadowCastersTest, WhatStandsStillIsDrawnOnceAndOnlyTheWalkerEveryFrame) {
  // At first nothing has stood still long enough: all are drawn, every frame, the map fitted
  // around all of them.
  EXPECT_EQ(Walk(1), Draw::All);
  EXPECT_TRUE(_casters.Still().empty());
  EXPECT_EQ(_casters.Moving().size(), 11u);
  EXPECT_EQ(Walk(ShadowCasters::SettleFrames - 1), Draw::Moving);
  EXPECT_EQ(_casters.Moving().size(), 11u);
  // The blocks have settled: into the kept map once, then only the walker.
  EXPECT_EQ(Walk(1), Draw::All);
  EXPECT_EQ(_casters.Still().size(), 10u);
  ASSERT_EQ(_casters.Moving().size(), 1u);
  EXPECT_EQ(_casters.Moving()[0]->Renderer, _renderers[10]);
  EXPECT_EQ(Walk(5), Draw::Moving);
  EXPECT_EQ(_casters.Moving().size(), 1u);
  // The map sees the blocks only (and the walker among them).
  EXPECT_TRUE(_casters.Around().Min == Vector3(-0.5f, -0.5f, -0.5f)) << _casters.Around().Min.x;
  EXPECT_TRUE(_casters.Around().Max == Vector3(9.5f, 0.5f, 0.5f));
}

TEST_F(ShadowCastersTest, NothingMovedKeepsTheLastMap) {
  EXPECT_EQ(_casters.Update(Frame({3, 1, 0}), Sun), Draw::All);
  EXPECT_EQ(_casters.Update(Frame({3, 1, 0}), Sun), Draw::Nothing);
}

TEST_F(ShadowCastersTest, TheKeptMapIsDrawnAgainWhenItNoLongerHolds) {
  Walk(ShadowCasters::SettleFrames + 2);
  ASSERT_EQ(Walk(1), Draw::Moving);

  // A block moves: it moves out of the kept map.
  std::vector<ShadowCasters::Caster> moved = Frame({3.5f, 1, 0});
  moved[4] = At(4, {4, 0.5f, 0});
  EXPECT_EQ(_casters.Update(moved, Sun), Draw::All);
  EXPECT_EQ(_casters.Still().size(), 9u);
  EXPECT_EQ(_casters.Moving().size(), 2u);

  // The sun turns.
  moved[10] = At(10, {3.6f, 1, 0});
  EXPECT_EQ(_casters.Update(moved, {0, 1, 0.1f}), Draw::All);

  // A block goes.
  moved.erase(moved.begin());
  moved[9] = At(10, {3.7f, 1, 0});
  EXPECT_EQ(_casters.Update(moved, {0, 1, 0.1f}), Draw::All);
}

TEST_F(ShadowCastersTest, AWalkerLeavingWhatTheMapSeesRefitsItAroundAll) {
  Walk(ShadowCasters::SettleFrames + 2);
  EXPECT_EQ(_casters.Update(Frame({4.5f, 40, 0}), Sun), Draw::All);
  EXPECT_FLOAT_EQ(_casters.Around().Max.y, 40.5f);
}

}  // namespace
