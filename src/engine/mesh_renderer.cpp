/*
 * Supplies the material and colour an object is drawn with and keeps it in the RenderRegistry
 * while enabled. The shared material is looked up on first use, and a private copy, once made,
 * takes precedence for drawing.
 */
#include "platform/mesh_renderer.h"

#include "engine/facility_membership.h"
#include "platform/material_library.h"
#include "platform/render_registry.h"
#include "platform/world.h"

namespace engine {

Material* MeshRenderer::SharedMaterial() const {
  if (!_resolved) {
    _shared = GetWorld().Service<MaterialLibrary>().Get(_materialAsset);
    // A null result counts as resolved too, so a missing material is not looked up on each draw.
    _resolved = true;
  }
  return _shared;
}

void MeshRenderer::SetSharedMaterial(Material* material) {
  _shared = material;
  _resolved = true;
  // Copies of this object name the asset; a material made at run time is not an asset.
  _materialAsset.Path = material != nullptr ? material->AssetPath() : std::string();
  // Drops the private copy, which would otherwise hide the new material; references from
  // GetMaterial end here.
  _own.reset();
}

Material& MeshRenderer::GetMaterial() {
  if (!_own) {
    const Material* shared = SharedMaterial();
    // Copying lets the caller edit this object's look without changing others that share the
    // material.
    _own = std::make_unique<Material>(shared != nullptr ? *shared : Material());
    _own->SetName(_own->Name() + " (Instance)");
    _own->SetAssetPath({});
  }
  return *_own;
}

const Material* MeshRenderer::DrawMaterial() const { return _own ? _own.get() : SharedMaterial(); }

Color MeshRenderer::DrawColor() const {
  const Material* material = DrawMaterial();
  return material != nullptr ? material->GetColor() * Tint : Tint;
}

void MeshRenderer::Fields(FieldVisitor& f) {
  f("Shape", Shape);
  f("Size", Size);
  f("Tint", Tint);
  f("Material", _materialAsset);
  f("CastShadows", CastShadows);
  f("ReceiveShadows", ReceiveShadows);
}

void MeshRenderer::OnEnable() { JoinFacility<RenderRegistry>(*this); }

void MeshRenderer::OnDisable() { LeaveFacility<RenderRegistry>(*this); }

}  // namespace engine
