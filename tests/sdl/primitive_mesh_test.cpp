#include "backends/sdl/primitive_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::PrimitiveShape;
using engine::Vector3;
using engine::sdl::MeshVertex;
using engine::sdl::PrimitiveMesh;

namespace {

struct ShapeCase {
  PrimitiveShape Shape;
  Vector3 Size;
  int Segments = PrimitiveMesh::MostSegments;
};

class PrimitiveMeshTest : public testing::TestWithParam<ShapeCase> {};

// Every shape fills its box exactly, and every triangle faces out and turns the way the
// renderer culls by: a wrong winding would make faces vanish on screen.
TEST_P(PrimitiveMeshTest, FillsItsBoxWithOutwardClockwiseTriangles) {
  const auto [shape, size, segments] = GetParam();
  const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(shape, size, segments);
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.size() % 3, 0u);
  Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  for (std::size_t i = 0; i < mesh.size(); i += 3) {
    const Vector3 a = mesh[i].Position, b = mesh[i + 1].Position, c = mesh[i + 2].Position;
    const Vector3 normal = mesh[i].Normal;
    EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-4f);
    const Vector3 cross = Vector3::Cross(b - a, c - a);
    ASSERT_GT(cross.Magnitude(), 0.0f) << "degenerate triangle " << i / 3;
    EXPECT_GT(Vector3::Dot(cross.Normalized(), normal), 0.999f) << "triangle " << i / 3 << " turns the wrong way";
    EXPECT_TRUE(mesh[i + 1].Normal == normal && mesh[i + 2].Normal == normal) << "flat shading";
    if (shape == PrimitiveShape::Plane) {
      EXPECT_TRUE(normal == Vector3::up);
    } else {
      EXPECT_GT(Vector3::Dot(normal, a + b + c), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
    for (const Vector3& p : {a, b, c}) {
      for (int axis = 0; axis < 3; ++axis) {
        low[axis] = std::min(low[axis], p[axis]);
        high[axis] = std::max(high[axis], p[axis]);
      }
    }
  }
  const Vector3 half = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    const float extent = shape == PrimitiveShape::Plane && axis == 1 ? 0.0f : half[axis];
    EXPECT_NEAR(low[axis], -extent, 1e-4f) << "axis " << axis;
    EXPECT_NEAR(high[axis], extent, 1e-4f) << "axis " << axis;
  }
}

// The shadow map draws the same triangles by shared corners: the very same corners (to the bit, so
// the map is the same) in the same order, each position once, fewer than the vertices.
TEST_P(PrimitiveMeshTest, SharedCornersMakeTheSameTriangles) {
  const auto [shape, size, segments] = GetParam();
  const auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(shape, size, segments);
  const PrimitiveMesh::Corners corners = PrimitiveMesh::SharedCorners(mesh);
  ASSERT_EQ(corners.Indices.size(), mesh.size());
  for (std::size_t i = 0; i < mesh.size(); ++i) {
    ASSERT_LT(corners.Indices[i], corners.Positions.size());
    EXPECT_TRUE(same(corners.Positions[corners.Indices[i]], mesh[i].Position)) << "corner " << i;
  }
  for (std::size_t i = 0; i < corners.Positions.size(); ++i) {
    for (std::size_t j = i + 1; j < corners.Positions.size(); ++j) {
      ASSERT_FALSE(same(corners.Positions[i], corners.Positions[j])) << "positions " << i << " and " << j;
    }
  }
  EXPECT_LT(corners.Positions.size() * 2, mesh.size());
}

// The lit shader draws them by shared vertices: the same triangles with the same normals, each
// position with its normal once, and the two triangles of each flat quad sharing two of them.
TEST_P(PrimitiveMeshTest, SharedVerticesMakeTheSameTrianglesWithTheirNormals) {
  const auto [shape, size, segments] = GetParam();
  const auto same = [](const MeshVertex& a, const MeshVertex& b) {
    return a.Position.x == b.Position.x && a.Position.y == b.Position.y && a.Position.z == b.Position.z &&
           a.Normal.x == b.Normal.x && a.Normal.y == b.Normal.y && a.Normal.z == b.Normal.z;
  };
  const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(shape, size, segments);
  const PrimitiveMesh::Shared shared = PrimitiveMesh::SharedVertices(mesh);
  ASSERT_EQ(shared.Indices.size(), mesh.size());
  for (std::size_t i = 0; i < mesh.size(); ++i) {
    ASSERT_LT(shared.Indices[i], shared.Vertices.size());
    EXPECT_TRUE(same(shared.Vertices[shared.Indices[i]], mesh[i])) << "vertex " << i;
  }
  // A quad's four corners instead of six; a cone's side and the poles are single triangles.
  const double share = static_cast<double>(shared.Vertices.size()) / static_cast<double>(mesh.size());
  EXPECT_LT(share, shape == PrimitiveShape::Cone ? 0.9 : 0.8) << shared.Vertices.size() << " of " << mesh.size();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    testing::Values(ShapeCase{PrimitiveShape::Box, {2, 3, 4}}, ShapeCase{PrimitiveShape::Sphere, {1, 1, 1}},
                    ShapeCase{PrimitiveShape::Sphere, {2, 1, 3}}, ShapeCase{PrimitiveShape::Cylinder, {0.5f, 2, 0.5f}},
                    ShapeCase{PrimitiveShape::Cone, {1.5f, 2, 1.5f}}, ShapeCase{PrimitiveShape::Capsule, {1, 3, 1}},
                    ShapeCase{PrimitiveShape::Capsule, {2, 1, 2}},  // shorter than wide
                    ShapeCase{PrimitiveShape::Plane, {10, 1, 6}},
                    // Fewer segments for what is small on screen.
                    ShapeCase{PrimitiveShape::Sphere, {1, 1, 1}, 8}, ShapeCase{PrimitiveShape::Sphere, {2, 1, 3}, 12},
                    ShapeCase{PrimitiveShape::Cylinder, {0.5f, 2, 0.5f}, 8},
                    ShapeCase{PrimitiveShape::Cone, {1.5f, 2, 1.5f}, 12},
                    ShapeCase{PrimitiveShape::Capsule, {1, 3, 1}, 8},
                    ShapeCase{PrimitiveShape::Capsule, {2, 1, 2}, 12}));

// A shape gets as few segments as keep its outline within three quarters of a pixel of the true
// circle: the chord's depth r (1 - cos(pi / n)).
TEST(PrimitiveMeshShapes, SegmentsFollowTheSizeOnScreen) {
  const struct {
    float PixelRadius;
    int Segments;
  } cases[] = {{0, 8}, {2, 8}, {9.8f, 8}, {10, 12}, {21.9f, 12}, {22.1f, 16}, {300, 16}};
  for (const auto& c : cases) EXPECT_EQ(PrimitiveMesh::SegmentsFor(c.PixelRadius), c.Segments) << c.PixelRadius;
  for (float r = 0.5f; r < 400; r *= 1.1f) {
    const int n = PrimitiveMesh::SegmentsFor(r);
    if (n < PrimitiveMesh::MostSegments) {
      EXPECT_LE(r * (1 - std::cos(engine::Mathf::PI / static_cast<float>(n))), 0.75f) << r;
    }
    EXPECT_LE(n, PrimitiveMesh::SegmentsFor(r * 1.1f)) << "more pixels, never fewer segments: " << r;
  }
  // Fewer segments, fewer triangles to work out.
  EXPECT_LT(PrimitiveMesh::Build(PrimitiveShape::Sphere, {1, 1, 1}, 8).size() * 3,
            PrimitiveMesh::Build(PrimitiveShape::Sphere, {1, 1, 1}).size());
}

TEST(PrimitiveMeshShapes, OnlyCapsulesAreBuiltPerSize) {
  // A capsule stretched from size one would squash its round ends.
  for (const PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                     PrimitiveShape::Cone, PrimitiveShape::Plane}) {
    EXPECT_TRUE(PrimitiveMesh::ScalesFromUnit(shape));
  }
  EXPECT_FALSE(PrimitiveMesh::ScalesFromUnit(PrimitiveShape::Capsule));
  // Its ends stay round: caps as tall as the radius, a straight side between them.
  const auto capsule = PrimitiveMesh::Build(PrimitiveShape::Capsule, {1, 4, 1});
  float straightTop = -1e9f, straightBottom = 1e9f;
  for (const MeshVertex& v : capsule) {
    if (std::fabs(v.Normal.y) > 1e-4f) continue;
    straightTop = std::max(straightTop, v.Position.y);
    straightBottom = std::min(straightBottom, v.Position.y);
  }
  EXPECT_NEAR(straightTop, 1.5f, 1e-4f);
  EXPECT_NEAR(straightBottom, -1.5f, 1e-4f);
}

}  // namespace
