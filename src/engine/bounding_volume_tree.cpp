/*
 * Builds a binary tree over item boxes by halving the items along the axis where their centres
 * spread most. Nodes are stored parent first, then the whole left subtree, then the right, and
 * each leaf owns a range of `_items`, a reordering of the item indices. Refit relies on that
 * layout and needs the same items in the same order as the last Build.
 */
#include "engine/bounding_volume_tree.h"

#include <algorithm>
#include <numeric>

namespace engine {

void BoundingVolumeTree::Build(const std::vector<Bounds>& items) {
  _nodes.clear();
  _items.resize(items.size());
  std::iota(_items.begin(), _items.end(), 0);
  if (items.empty()) return;
  // Only an estimate: ten items split into 5 and 5, then each into 2 and 3, making seven nodes
  // against six reserved.
  _nodes.reserve(2 * items.size() / LeafSize + 1);
  BuildRange(items, 0, static_cast<int>(items.size()), 0);
}

void BoundingVolumeTree::BuildRange(const std::vector<Bounds>& items, int first, int count, int depth) {
  const auto item = [&](int i) -> const Bounds& {
    return items[static_cast<std::size_t>(_items[static_cast<std::size_t>(i)])];
  };
  // The node is addressed by index because the recursive calls append to `_nodes` and may move its
  // storage, which would leave a reference dangling.
  const int index = static_cast<int>(_nodes.size());
  _nodes.push_back({});
  Bounds box = item(first);
  // The split axis comes from the centres alone, so one very long box does not decide it by its
  // extent.
  Bounds centres{item(first).Center(), item(first).Center()};
  for (int i = first + 1; i < first + count; ++i) {
    box.Encapsulate(item(i));
    centres.Encapsulate({item(i).Center(), item(i).Center()});
  }
  _nodes[static_cast<std::size_t>(index)].Box = box;
  // Stack depth is bounded: past the limit the rest stays in one (larger) leaf.
  if (count <= LeafSize || depth >= MaxDepth - 2) {
    _nodes[static_cast<std::size_t>(index)].First = first;
    _nodes[static_cast<std::size_t>(index)].Count = count;
    return;
  }
  const Vector3 spread = centres.Size();
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Splitting by count rather than position divides even items with equal centres. Here count is
  // at least 5, so neither half is empty.
  const int half = count / 2;
  const auto begin = _items.begin() + first;
  // Only the partition around the middle matters; the order within each half is left open, which
  // is cheaper than a full sort.
  std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
    return items[static_cast<std::size_t>(a)].Center()[axis] < items[static_cast<std::size_t>(b)].Center()[axis];
  });
  BuildRange(items, first, half, depth + 1);
  // The right child's index is known only once the whole left subtree has been appended.
  const int right = static_cast<int>(_nodes.size());
  _nodes[static_cast<std::size_t>(index)].Right = right;
  BuildRange(items, first + half, count - half, depth + 1);
}

void BoundingVolumeTree::Refit(const std::vector<Bounds>& items) {
  // Children come after their parent, so a backward pass sees them first.
  for (std::size_t n = _nodes.size(); n-- > 0;) {
    Node& node = _nodes[n];
    if (node.Count > 0) {
      node.Box = items[static_cast<std::size_t>(_items[static_cast<std::size_t>(node.First)])];
      for (int i = node.First + 1; i < node.First + node.Count; ++i) {
        node.Box.Encapsulate(items[static_cast<std::size_t>(_items[static_cast<std::size_t>(i)])]);
      }
    } else {
      node.Box = _nodes[n + 1].Box;
      node.Box.Encapsulate(_nodes[static_cast<std::size_t>(node.Right)].Box);
    }
  }
}

}  // namespace engine
