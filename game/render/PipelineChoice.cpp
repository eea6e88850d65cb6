/*
 * Installs the matcap pipeline and a scene rig that outlives scene loads, both working from one
 * configuration.
 */
#include "game/render/PipelineChoice.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/render/MatcapRendering.h"
#include "game/render/MatcapSceneRig.h"
#include "game/render/MatcapedRenderingAsset.h"

namespace game {

void PipelineChoice::Choose(const std::string& pipeline) {
  if (pipeline != MATCAP) return;
  // Instance loads a new object per call, so this one is shared; with separate copies, a tier set
  // on one would not reach the other.
  auto configuration = MatcapedRenderingAsset::Instance();
  engine::Renderer::Current().SetPipeline(std::make_unique<MatcapRendering>(configuration));
  auto rig = engine::GameObject::Create(MatcapSceneRig::NAME);
  engine::DontDestroyOnLoad(*rig);
  rig->AddComponent<MatcapSceneRig>()->Configuration = configuration;
  engine::Log::Info("Drawing with the matcap pipeline at graphics tier " + std::to_string(configuration->Tier()));
}

}  // namespace game
