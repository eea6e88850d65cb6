/*
 * Forwards game code's requests to the running engine or to the host platform. Quitting, the data
 * folder and developer mode go through Engine::Get; the URL, network and device calls go to
 * classes chosen at compile time.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
// Each build has the host services of its own platform: the desktop's or the browser's.
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/DeviceIdentity.h"
#include "engine/platform/web/NetworkStatus.h"
#include "engine/platform/web/UrlOpener.h"
#else
#include "engine/platform/posix/DeviceIdentity.h"
#include "engine/platform/posix/NetworkStatus.h"
#include "engine/platform/posix/UrlOpener.h"
#endif

namespace engine {

void Application::Quit() { Engine::Get().RequestQuit(); }

std::filesystem::path Application::PersistentDataPath() { return Engine::Get().Settings().dataDir; }

bool Application::OpenURL(const std::string& url) { return UrlOpener::Open(url); }

Reachability Application::InternetReachability() { return NetworkStatus::Current(); }

bool Application::IsDeveloperMode() { return Engine::Get().Settings().developerMode; }

std::string Application::DeviceUniqueIdentifier() {
  // Looked up on the first call only; later calls return copies of the same string.
  static const std::string identifier = DeviceIdentity::UniqueIdentifier();
  return identifier;
}

}  // namespace engine
