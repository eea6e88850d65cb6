/*
 * Keeps the enabled keyword ids sorted and free of duplicates, which the binary searches rely on.
 */
#include "engine/render/ShaderGlobals.h"

#include <algorithm>

namespace engine {

void ShaderGlobals::EnableKeyword(int id) {
  auto at = std::lower_bound(keywords.begin(), keywords.end(), id);
  // Already enabled: the version stays, so no upload is caused.
  if (at != keywords.end() && *at == id) return;
  // Enabling 5 in {3, 7} gives {3, 5, 7}.
  keywords.insert(at, id);
  ++version;
}

void ShaderGlobals::DisableKeyword(int id) {
  auto at = std::lower_bound(keywords.begin(), keywords.end(), id);
  if (at == keywords.end() || *at != id) return;
  keywords.erase(at);
  ++version;
}

bool ShaderGlobals::IsKeywordEnabled(int id) const { return std::binary_search(keywords.begin(), keywords.end(), id); }

}  // namespace engine
