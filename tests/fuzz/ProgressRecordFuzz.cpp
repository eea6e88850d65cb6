// libFuzzer target for the reading of stored progress records: any stored text, read as the
// holder reads either record, is refused with an XmlError or gives a record whose written
// document reads back and writes the very same document again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/core/Progress.h"
#include "game/core/StoredText.h"
#include "game/core/XML.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& document, const std::string& again = {}) {
  std::fprintf(stderr, "%s:\n%s\n%s\n", what, document.c_str(), again.c_str());
  std::abort();
}

// Any other exception escapes on purpose: the holder catches XmlError only, so anything
// else would reach the frame loop and lose the record.
template <class R>
void ReadAsRecord(const std::string& stored) {
  std::optional<R> record;
  try {
    record = game::XML::Deserialize<R>(game::StoredText::Replaced(stored));
  } catch (const game::XmlError&) {
    return;
  }
  if (!record) return;
  std::string written = game::XML::Serialize(*record);
  std::optional<R> again;
  try {
    again = game::XML::Deserialize<R>(written);
  } catch (const game::XmlError& e) {
    Fail(e.what(), written);
  }
  if (!again) Fail("a written record reads back as no record", written);
  if (std::string rewritten = game::XML::Serialize(*again); rewritten != written)
    Fail("a written record does not read back to itself", written, rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string stored(reinterpret_cast<const char*>(data), size);
  ReadAsRecord<game::Progress::Game>(stored);
  ReadAsRecord<game::Progress::Settings>(stored);
  engine::Log::ClearMemory();
  return 0;
}
