/*
 * Sorts each frame's shadow casters into still and moving ones and tells how much of the shadow
 * map to redraw. Update compares the new list with the last frame's, counts how long each caster
 * has stood, fits the box, and then checks that against what the kept map holds. `_still` and
 * `_moving` point into `_casters`, so they last only until the next Update.
 */
#include "backends/sdl/shadow_casters.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine::sdl {

// The comparison is exact: the smallest change in the matrix counts as a move.
bool ShadowCasters::Caster::SamePlace(const Caster& other) const {
  return Renderer == other.Renderer &&
         std::equal(std::begin(Model.Values), std::end(Model.Values), std::begin(other.Model.Values));
}

// The box starts inside out so that the first caster sets both corners; an empty list leaves it
// so.
ShadowMap::Box ShadowCasters::BoxAround(const std::vector<const Caster*>& casters) {
  ShadowMap::Box box{Vector3::one * 1e9f, Vector3::one * -1e9f};
  for (const Caster* c : casters) {
    box.Min = Vector3(std::min(box.Min.x, c->Centre.x - c->Reach), std::min(box.Min.y, c->Centre.y - c->Reach),
                      std::min(box.Min.z, c->Centre.z - c->Reach));
    box.Max = Vector3(std::max(box.Max.x, c->Centre.x + c->Reach), std::max(box.Max.y, c->Centre.y + c->Reach),
                      std::max(box.Max.z, c->Centre.z + c->Reach));
  }
  return box;
}

ShadowCasters::Draw ShadowCasters::Update(std::vector<Caster> casters, Vector3 towardsSun) {
  // `_drawn` is false on the first call, which therefore always ends in Draw::All.
  const bool sunStill = _drawn && towardsSun == _towardsSun;
  const bool unchanged = sunStill && std::equal(casters.begin(), casters.end(), _casters.begin(), _casters.end(),
                                                [](const Caster& a, const Caster& b) { return a.SamePlace(b); });
  // How long each has stood where it is.
  std::unordered_map<const MeshRenderer*, int> stillFor;
  {
    std::unordered_map<const MeshRenderer*, const Caster*> last;
    for (const Caster& c : _casters) last.emplace(c.Renderer, &c);
    for (const Caster& c : casters) {
      const auto was = last.find(c.Renderer);
      const bool stayed = was != last.end() && was->second->SamePlace(c);
      // A newcomer or a moved caster starts at 0, so it becomes still after 30 unchanged frames in
      // a row.
      stillFor[c.Renderer] = stayed ? _stillFor[c.Renderer] + 1 : 0;
    }
  }
  _stillFor = std::move(stillFor);
  // `last` pointed into the old list, so its scope has to end before this.
  _casters = std::move(casters);
  _drawn = true;
  _towardsSun = towardsSun;
  _still.clear();
  _moving.clear();
  // Still and Moving are both empty after this return, though the counts have gone on.
  if (unchanged) return Draw::Nothing;

  for (const Caster& c : _casters) (_stillFor[c.Renderer] >= SettleFrames ? _still : _moving).push_back(&c);
  ShadowMap::Box around = BoxAround(_still.empty() ? _moving : _still);
  // The caster's whole sphere must fit: with radius 10 and distance 7, a reach of 2 is seen and
  // one of 4 is not.
  const auto seen = [&around](const Caster* c) {
    return Vector3::Distance(c->Centre, around.Centre()) + c->Reach <= around.Radius();
  };
  if (!std::all_of(_moving.begin(), _moving.end(), seen)) {
    std::vector<const Caster*> all;
    for (const Caster& c : _casters) all.push_back(&c);
    around = BoxAround(all);
  }
  // The still casters must also come in the same order as the kept ones.
  const bool keptHolds = sunStill && around == _around &&
                         std::equal(_still.begin(), _still.end(), _kept.begin(), _kept.end(),
                                    [](const Caster* a, const Caster& b) { return a->SamePlace(b); });
  if (keptHolds) return Draw::Moving;
  _kept.clear();
  // Copies, because the next Update replaces the casters that `_still` points to.
  for (const Caster* c : _still) _kept.push_back(*c);
  _around = around;
  return Draw::All;
}

}  // namespace engine::sdl
