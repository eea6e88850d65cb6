// Damaged font files: each is refused with its reason (and the interface then warns once and
// lays text out without glyphs), or, when what is left still reads as a font, every glyph
// it draws stays inside the file. Run under AddressSanitizer, a read outside fails the test.
#include "engine/ui/Font.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "tests/support/TemporaryFolder.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

constexpr float PIXELS = 48.0f;
constexpr int FLIPPED_FONTS = 40;
constexpr int FLIPS_PER_FONT = 16;

std::string Shipped() {
  std::ifstream in(GlyphCache::DEFAULT_REGULAR, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Draws every printable ASCII character and kerns every neighbouring pair, as text would.
void DrawEverything(const Font& font) {
  int previous = 0;
  for (char32_t c = 0x20; c < 0x7f; ++c) {
    int glyph = font.GlyphIndex(c);
    font.Advance(glyph, PIXELS);
    font.Kerning(previous, glyph, PIXELS);
    font.Rasterise(glyph, PIXELS);
    previous = glyph;
  }
  font.Metrics(PIXELS);
}

struct BadFont {
  const char* name;
  std::function<void(const fs::path&)> make;  // puts the bad font at the path
  const char* reason;                         // a fragment of the refusal
};

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

const BadFont BAD_FONTS[] = {
    // Cut short after its header and directory: every table lies past the end.
    {"CutAfterTheDirectory", [](const fs::path& f) { Write(f, Shipped().substr(0, 400)); }, "cut short"},
    // Cut in half, inside the outlines.
    {"CutInHalf", [](const fs::path& f) { Write(f, Shipped().substr(0, Shipped().size() / 2)); }, "cut short"},
    // Not even a whole header.
    {"Tiny", [](const fs::path& f) { Write(f, Shipped().substr(0, 6)); }, "too small"},
    {"Empty", [](const fs::path& f) { Write(f, ""); }, "too small"},
    // Noise throughout.
    {"Garbage", [](const fs::path& f) { Write(f, Noise(64 * 1024, 1)); }, "not a TrueType font"},
    // A real header and directory in front of noise: the tables are in place but hold nonsense.
    {"GarbageTables",
     [](const fs::path& f) {
       std::string shipped = Shipped();
       Write(f, shipped.substr(0, 400) + Noise(shipped.size() - 400, 2));
     },
     "has"},
    {"Folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
};

void PrintTo(const BadFont& row, std::ostream* out) { *out << row.name; }

class BadFontTest : public UiFixture, public ::testing::WithParamInterface<BadFont> {
 protected:
  ~BadFontTest() override { Text::SetFontPaths("", ""); }
  TemporaryFolder folder{"font-test"};
};

TEST_P(BadFontTest, IsRefusedWithItsReasonAndTextGoesOnWithoutGlyphs) {
  fs::path file = folder.Path() / "font.ttf";
  GetParam().make(file);
  std::string error;
  EXPECT_EQ(Font::Load(file.string(), error), nullptr);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;

  Text::SetFontPaths(file.string());
  auto label = Element("Label", {0.0f, 0.0f}, {400.0f, 100.0f})->GetGameObject().AddComponent<Text>();
  label->SetText("Towline 123");
  Step();
  canvas->GetDrawList();
  EXPECT_EQ(Log::CountContaining("No interface font could be loaded"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadFontTest, ::testing::ValuesIn(BAD_FONTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontTest, TheShippedFontDrawsItsGlyphs) {
  std::string error;
  auto font = Font::Load(GlyphCache::DEFAULT_REGULAR, error);
  ASSERT_NE(font, nullptr) << error;
  int glyph = font->GlyphIndex(U'A');
  EXPECT_NE(glyph, 0);
  EXPECT_GT(font->Rasterise(glyph, PIXELS).coverage.size(), 0u);
  EXPECT_GT(font->Advance(glyph, PIXELS), 0.0f);
}

// Bytes flipped at random all over the file: a font that still loads draws inside its buffer.
TEST(FontTest, AFontWithFlippedBytesIsRefusedOrReadsInsideItsFile) {
  TemporaryFolder folder("font-test");
  const std::string shipped = Shipped();
  std::mt19937 random(5);
  std::uniform_int_distribution<size_t> place(0, shipped.size() - 1);
  int loaded = 0;
  for (int font = 0; font < FLIPPED_FONTS; ++font) {
    std::string bytes = shipped;
    for (int flip = 0; flip < FLIPS_PER_FONT; ++flip) bytes[place(random)] = static_cast<char>(random());
    fs::path file = folder.Path() / ("flipped" + std::to_string(font) + ".ttf");
    Write(file, bytes);
    std::string error;
    if (auto read = Font::Load(file.string(), error)) {
      DrawEverything(*read);
      ++loaded;
    }
  }
  std::cout << loaded << " of " << FLIPPED_FONTS << " damaged fonts still loaded\n";
}

}  // namespace
}  // namespace engine::testing
