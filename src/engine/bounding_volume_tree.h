#pragma once
// The physics broad phase: a tree of boxes over the colliders' bounds, built when colliders come
// or go and refitted when they move. Ray casts visit nearer boxes first and skip boxes beyond
// the nearest hit so far.

#include <utility>
#include <vector>

#include "platform/bounds.h"
#include "platform/ray.h"

namespace engine {

class BoundingVolumeTree {
 public:
  // Item i has the box items[i].
  void Build(const std::vector<Bounds>& items);
  // New boxes for the same items; the tree keeps its shape.
  void Refit(const std::vector<Bounds>& items);

  // Calls visit(item, limit) for each item whose box the ray meets within `limit`; visit may
  // lower `limit` (a float&) to the distance of a hit it found.
  template <class Visit>
  void Raycast(const Ray& ray, float maxDistance, Visit&& visit) const {
    if (_nodes.empty()) return;
    const Vector3 inverse{1.0f / ray.Direction.x, 1.0f / ray.Direction.y, 1.0f / ray.Direction.z};
    float limit = maxDistance;
    struct Pending {
      int Node;
      float Enter;
    };
    Pending stack[MaxDepth];
    int top = 0;
    float enter = 0;
    if (!Enters(_nodes[0].Box, ray.Origin, inverse, limit, enter)) return;
    stack[top++] = {0, enter};
    while (top > 0) {
      const Pending pending = stack[--top];
      if (pending.Enter > limit) continue;
      const Node& node = _nodes[static_cast<std::size_t>(pending.Node)];
      if (node.Count > 0) {
        for (int i = node.First; i < node.First + node.Count; ++i) visit(_items[static_cast<std::size_t>(i)], limit);
        continue;
      }
      const int left = pending.Node + 1, right = node.Right;
      float enterLeft = 0, enterRight = 0;
      const bool hitLeft = Enters(_nodes[static_cast<std::size_t>(left)].Box, ray.Origin, inverse, limit, enterLeft);
      const bool hitRight = Enters(_nodes[static_cast<std::size_t>(right)].Box, ray.Origin, inverse, limit, enterRight);
      // The nearer child goes on top so it is searched first.
      if (hitLeft && hitRight) {
        const bool leftFirst = enterLeft <= enterRight;
        stack[top++] = leftFirst ? Pending{right, enterRight} : Pending{left, enterLeft};
        stack[top++] = leftFirst ? Pending{left, enterLeft} : Pending{right, enterRight};
      } else if (hitLeft) {
        stack[top++] = {left, enterLeft};
      } else if (hitRight) {
        stack[top++] = {right, enterRight};
      }
    }
  }

  // Calls visit(item) for each item whose box touches `box`.
  template <class Visit>
  void Query(const Bounds& box, Visit&& visit) const {
    if (_nodes.empty()) return;
    int stack[MaxDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const int index = stack[--top];
      const Node& node = _nodes[static_cast<std::size_t>(index)];
      if (!node.Box.Intersects(box)) continue;
      if (node.Count > 0) {
        for (int i = node.First; i < node.First + node.Count; ++i) visit(_items[static_cast<std::size_t>(i)]);
        continue;
      }
      stack[top++] = node.Right;
      stack[top++] = index + 1;
    }
  }

 private:
  static constexpr int LeafSize = 4;
  // Halving splits keep the depth near log2(items / LeafSize); this leaves room for ties.
  static constexpr int MaxDepth = 128;

  // Leaves hold Count > 0 items from First; an inner node's left child follows it directly.
  struct Node {
    Bounds Box;
    int Right = -1;
    int First = 0;
    int Count = 0;
  };

  // Slab test. A zero direction component on a slab's plane gives NaN, which the comparisons
  // below pass over, so such a slab does not limit the ray.
  static bool Enters(const Bounds& b, Vector3 origin, Vector3 inverse, float limit, float& enter) {
    float near = 0.0f, far = limit;
    for (int axis = 0; axis < 3; ++axis) {
      float t1 = (b.Min[axis] - origin[axis]) * inverse[axis];
      float t2 = (b.Max[axis] - origin[axis]) * inverse[axis];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > near) near = t1;
      if (t2 < far) far = t2;
    }
    enter = near;
    return near <= far;
  }

  void BuildRange(const std::vector<Bounds>& items, int first, int count, int depth);

  std::vector<Node> _nodes;
  std::vector<int> _items;
};

}  // namespace engine
