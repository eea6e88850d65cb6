/*
 * Checks a TrueType file's bytes before stb_truetype, which follows offsets without bounds checks,
 * reads them. Checker runs its stages in a fixed order and stops at the first problem: table
 * directory, metrics, outlines, character map, kerning. The order matters, because the directory
 * stage proves that the listed tables lie inside the file and the required ones exist, and the
 * metrics stage sets the glyph count and location format used later. An empty string means no
 * problem; other messages lack a subject, as the caller puts the path in front.
 */
#include "engine/ui/FontCheck.h"

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

namespace {

constexpr uint32_t TRUETYPE_VERSION = 0x00010000;
constexpr uint32_t APPLE_TRUETYPE_VERSION = 0x74727565;  // "true"
constexpr size_t MIN_HEAD = 54;
constexpr size_t MIN_HHEA = 36;
constexpr size_t MIN_MAXP = 6;
constexpr size_t GLYPH_HEADER = 10;
// Also bounds the recursion of Depth().
constexpr int MAX_COMPOSITE_DEPTH = 16;
constexpr const char* REQUIRED[] = {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"};

// Glyph flags of simple and composite outlines.
constexpr uint8_t REPEAT = 0x08, X_SHORT = 0x02, Y_SHORT = 0x04, X_SAME = 0x10, Y_SAME = 0x20;
constexpr uint16_t ARGS_ARE_WORDS = 0x01, ARGS_ARE_XY = 0x02, HAS_SCALE = 0x08, MORE_COMPONENTS = 0x20,
                   HAS_XY_SCALE = 0x40, HAS_TWO_BY_TWO = 0x80;

struct Table {
  size_t offset = 0;
  size_t length = 0;
};

// Big-endian reads; a caller checks Has() first.
class Bytes {
 public:
  explicit Bytes(const std::vector<unsigned char>& data) : data(data) {}
  // Subtracts instead of adding, so a huge count cannot wrap round. With 100 bytes and offset 90,
  // a count of 20 is compared with the 10 left and fails.
  bool Has(size_t offset, uint64_t count) const { return offset <= data.size() && count <= data.size() - offset; }
  uint8_t U8(size_t at) const { return data[at]; }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(data[at] << 8 | data[at + 1]); }
  int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(size_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }

 private:
  const std::vector<unsigned char>& data;
};

class Checker {
 public:
  explicit Checker(const std::vector<unsigned char>& data) : bytes(data) {}

  std::string Run() {
    std::string problem = ReadDirectory();
    if (problem.empty()) problem = CheckMetrics();
    if (problem.empty()) problem = CheckGlyphs();
    if (problem.empty()) problem = CheckCharacterMap();
    if (problem.empty()) problem = CheckKerning();
    return problem;
  }

 private:
  std::string ReadDirectory() {
    if (!bytes.Has(0, 12)) return "is too small to be a font";
    uint32_t version = bytes.U32(0);
    if (version != TRUETYPE_VERSION && version != APPLE_TRUETYPE_VERSION) return "is not a TrueType font";
    size_t count = bytes.U16(4);
    // A 12-byte header is followed by 16 bytes per table, so 10 tables need 172 bytes.
    if (!bytes.Has(12, 16 * count)) return "is cut short inside its table directory";
    for (size_t i = 0; i < count; ++i) {
      size_t record = 12 + 16 * i;
      std::string tag(4, ' ');
      for (size_t c = 0; c < 4; ++c) tag[c] = static_cast<char>(bytes.U8(record + c));
      // The offset and length follow the tag and a checksum, which is not compared.
      Table table{bytes.U32(record + 8), bytes.U32(record + 12)};
      if (!bytes.Has(table.offset, table.length)) return "is cut short inside its '" + tag + "' table";
      tables.emplace(tag, table);  // the first of a tag wins, as the library finds them
    }
    for (const char* tag : REQUIRED)
      if (!tables.contains(tag)) return std::string("has no '") + tag + "' table";
    return "";
  }

  std::string CheckMetrics() {
    // These lookups find existing entries only because ReadDirectory has already required the
    // tags; otherwise operator[] would add empty tables at offset 0.
    const Table &head = tables["head"], &hhea = tables["hhea"], &maxp = tables["maxp"], &hmtx = tables["hmtx"];
    if (head.length < MIN_HEAD || hhea.length < MIN_HHEA || maxp.length < MIN_MAXP)
      return "has a header table too short for its fields";
    // 0 means 16-bit glyph locations and 1 means 32-bit ones.
    longLoca = bytes.U16(head.offset + 50);
    if (longLoca > 1) return "has an unknown glyph location format";
    glyphCount = bytes.U16(maxp.offset + 4);
    if (glyphCount == 0) return "has no glyphs";
    // Ascent minus descent, with descent usually negative: 1500 - (-500) = 2000. The library
    // divides the pixel height by this, so zero would give no usable scale.
    if (bytes.I16(hhea.offset + 4) - bytes.I16(hhea.offset + 6) <= 0) return "has no line height";
    size_t longMetrics = bytes.U16(hhea.offset + 34);
    size_t shortMetrics = glyphCount > longMetrics ? glyphCount - longMetrics : 0;
    // Long entries hold an advance and a bearing in 4 bytes; the glyphs after them have only a
    // 2-byte bearing and share the last advance. With 100 glyphs and 90 long entries that is 360 +
    // 20 = 380 bytes. At least one long entry is needed for that shared advance.
    if (longMetrics == 0 || hmtx.length < 4 * longMetrics + 2 * shortMetrics)
      return "has fewer horizontal metrics than glyphs";
    return "";
  }

  std::string CheckGlyphs() {
    const Table &loca = tables["loca"], &glyf = tables["glyf"];
    size_t entry = longLoca ? 4 : 2;
    // There is one location more than there are glyphs, since each glyph ends where the next
    // begins.
    if (loca.length < (glyphCount + 1) * entry) return "has fewer glyph locations than glyphs";
    auto location = [&](size_t glyph) -> size_t {
      size_t at = loca.offset + glyph * entry;
      // Short locations are stored halved: 300 stands for byte 600 of the outlines.
      return longLoca ? bytes.U32(at) : 2 * static_cast<size_t>(bytes.U16(at));
    };
    components.assign(glyphCount, {});
    for (size_t glyph = 0; glyph < glyphCount; ++glyph) {
      size_t start = location(glyph), end = location(glyph + 1);
      if (start > end || end > glyf.length) return "has glyph " + std::to_string(glyph) + " outside its outlines";
      // Equal locations mean a glyph without an outline, such as a space, so there is no header to
      // check.
      if (start == end) continue;
      if (!CheckOutline(glyf.offset + start, end - start, components[glyph]))
        return "has a damaged outline for glyph " + std::to_string(glyph);
    }
    // Starts only after the loop above has gathered the components of all glyphs, since a
    // composite may name a glyph that comes later.
    depth.assign(glyphCount, -1);
    for (size_t glyph = 0; glyph < glyphCount; ++glyph)
      if (Depth(glyph, 0) > MAX_COMPOSITE_DEPTH) return "has glyphs built of themselves or nested too deeply";
    return "";
  }

  // One outline of `length` bytes at `at`: everything the library reads lies inside it.
  bool CheckOutline(size_t at, size_t length, std::vector<size_t>& parts) const {
    if (length < GLYPH_HEADER) return false;
    // A positive value counts the contours of a simple outline, a negative one marks a composite,
    // and zero leaves nothing past the header to read.
    int contours = bytes.I16(at);
    if (contours > 0) return CheckSimpleOutline(at, length, static_cast<size_t>(contours));
    if (contours < 0) return CheckComposite(at, length, parts);
    return true;
  }

  bool CheckSimpleOutline(size_t at, size_t length, size_t contours) const {
    // Skips the header, a 2-byte end point per contour and the 2-byte instruction length: 3
    // contours give 10 + 6 + 2 = 18.
    size_t pos = GLYPH_HEADER + 2 * contours + 2;
    if (pos > length) return false;
    // End points must rise, because the last one sets the point count: ends 3 and 7 mean 8 points.
    // An earlier end above the last would name a point past that count.
    for (size_t c = 1; c < contours; ++c)
      if (bytes.U16(at + GLYPH_HEADER + 2 * c) <= bytes.U16(at + GLYPH_HEADER + 2 * (c - 1))) return false;
    size_t points = static_cast<size_t>(bytes.U16(at + GLYPH_HEADER + 2 * (contours - 1))) + 1;
    // This may carry `pos` past the outline. There is at least one point, so the loop's first test
    // catches it.
    pos += bytes.U16(at + GLYPH_HEADER + 2 * contours);  // the instructions
    size_t coordinates = 0;
    for (size_t point = 0; point < points;) {
      if (pos >= length) return false;
      uint8_t flags = bytes.U8(at + pos++);
      size_t repeat = 1;
      // The byte after such a flag says how many further points share it.
      if (flags & REPEAT) {
        if (pos >= length) return false;
        repeat += bytes.U8(at + pos++);
      }
      // A short coordinate takes one byte, an unchanged one none, and any other two. X_SHORT with
      // Y_SAME therefore costs 1 byte per point.
      size_t each = (flags & X_SHORT ? 1 : flags & X_SAME ? 0 : 2) + (flags & Y_SHORT ? 1 : flags & Y_SAME ? 0 : 2);
      // A run past the last point is cut to the points left: at point 6 of 8, a run of 5 takes 2.
      size_t taken = repeat < points - point ? repeat : points - point;
      coordinates += each * taken;
      point += taken;
    }
    // The flags are followed by the x and y coordinates, whose total size was summed above.
    return pos + coordinates <= length;
  }

  bool CheckComposite(size_t at, size_t length, std::vector<size_t>& parts) const {
    size_t pos = GLYPH_HEADER;
    // Starting with MORE_COMPONENTS set makes the loop read the first component. Each round moves
    // on at least 6 bytes, so even an endless chain of flags stops at the outline's length.
    for (uint16_t flags = MORE_COMPONENTS; flags & MORE_COMPONENTS;) {
      if (pos + 4 > length) return false;
      flags = bytes.U16(at + pos);
      size_t part = bytes.U16(at + pos + 2);
      // Components placed by matching points are not read by the library; it would then read
      // the rest of the outline out of step.
      if (!(flags & ARGS_ARE_XY) || part >= glyphCount) return false;
      pos += 4 + (flags & ARGS_ARE_WORDS ? 4 : 2);
      // Adds the size of the optional transform. A component with word arguments and a single
      // scale takes 4 + 4 + 2 = 10 bytes.
      pos += flags & HAS_SCALE ? 2 : flags & HAS_XY_SCALE ? 4 : flags & HAS_TWO_BY_TWO ? 8 : 0;
      if (pos > length) return false;
      parts.push_back(part);
    }
    return true;
  }

  // Levels of composites under `glyph`; past the limit when it contains itself.
  int Depth(size_t glyph, int level) {
    // Stops glyphs that contain themselves: each round adds a level until the limit is passed. A
    // simple glyph has depth 0, a composite of simple glyphs 1.
    if (level > MAX_COMPOSITE_DEPTH) return level;
    if (depth[glyph] >= 0) return depth[glyph];
    int deepest = 0;
    for (size_t part : components[glyph]) {
      int below = Depth(part, level + 1);
      if (below + 1 > deepest) deepest = below + 1;
      // Returns without storing, so a depth past the limit is never kept as a known result.
      if (deepest > MAX_COMPOSITE_DEPTH) return deepest;
    }
    return depth[glyph] = deepest;
  }

  // The subtable the library picks: the last Unicode one of the list.
  std::string CheckCharacterMap() const {
    const Table& cmap = tables.at("cmap");
    if (cmap.length < 4) return "has a character map too short for its list";
    size_t count = bytes.U16(cmap.offset + 2);
    if (cmap.length < 4 + 8 * count) return "has a character map too short for its list";
    std::optional<size_t> chosen;
    for (size_t i = 0; i < count; ++i) {
      size_t record = cmap.offset + 4 + 8 * i;
      uint16_t platform = bytes.U16(record), encoding = bytes.U16(record + 2);
      // Platform 0 is Unicode, and platform 3 is Windows with its two Unicode encodings. There is
      // no break, since a later match must replace an earlier one to agree with the library's
      // choice.
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = bytes.U32(record + 4);
    }
    if (!chosen) return "has no Unicode character map";
    // Leaves room for the 2-byte format number that CheckSubtable reads before any test of its
    // own.
    if (*chosen + 2 > cmap.length) return "has a character map outside its table";
    return CheckSubtable(cmap.offset + *chosen, cmap.length - *chosen);
  }

  std::string CheckSubtable(size_t at, size_t room) const {
    const std::string bad = "has a damaged character map";
    uint16_t format = bytes.U16(at);
    switch (format) {
      case 0:
        return room >= 6 && bytes.U16(at + 2) <= room ? "" : bad;
      case 6:
        return room >= 10 && 10 + 2 * static_cast<size_t>(bytes.U16(at + 8)) <= room ? "" : bad;
      case 12:
      case 13:
        // The group count has 32 bits, so the product is computed in 64 bits to keep it from
        // wrapping where size_t is narrower.
        return room >= 16 && 16 + 12 * static_cast<uint64_t>(bytes.U32(at + 12)) <= room ? "" : bad;
      case 4:
        return CheckSegments(at, room) ? "" : bad;
      default:
        return "has a character map of format " + std::to_string(format) + ", which is not read";
    }
  }

  // Format 4: the binary search's header must agree with the segment count, or the library's
  // search walks off the segment arrays; and every glyph a segment reads must be inside.
  bool CheckSegments(size_t at, size_t room) const {
    if (room < 14) return false;
    size_t doubled = bytes.U16(at + 6), segments = doubled / 2;
    // The file stores twice the segment count, so an odd value is damage. Fixed fields take 16
    // bytes and four 2-byte arrays take 8 per segment: 5 segments need 56.
    if (segments == 0 || doubled % 2 != 0 || 16 + 8 * segments > room) return false;
    // Finds the largest power of two not above the segment count. For 5 segments that is 4 with
    // log 2, so the three header fields must be 8, 2 and 2.
    size_t power = 1, log = 0;
    while (power * 2 <= segments) power *= 2, ++log;
    if (bytes.U16(at + 8) != 2 * power || bytes.U16(at + 10) != log || bytes.U16(at + 12) != 2 * (segments - power))
      return false;
    for (size_t item = 0; item < segments; ++item) {
      // The end codes start at 14; after them come 2 unused bytes, the start codes, the deltas and
      // the range offsets.
      size_t last = bytes.U16(at + 14 + 2 * item), first = bytes.U16(at + 16 + 2 * segments + 2 * item);
      size_t rangeOffset = bytes.U16(at + 16 + 6 * segments + 2 * item);
      // With a range offset of 0 the glyph is computed from the delta, and no glyph array is read.
      if (rangeOffset == 0 || first > last) continue;
      // The range offset counts from its own position. For a single segment from 65 to 90 with
      // offset 2, the last glyph ends at 22 + 2 + 50 + 2 = 76.
      if (16 + 6 * segments + 2 * item + rangeOffset + 2 * (last - first) + 2 > room) return false;
    }
    return true;
  }

  std::string CheckKerning() const {
    auto found = tables.find("kern");
    // Kerning is optional, so a font without this table passes.
    if (found == tables.end()) return "";
    const Table& kern = found->second;
    if (kern.length < 4) return "has a damaged kern table";
    if (bytes.U16(kern.offset + 2) == 0) return "";
    if (kern.length < 12) return "has a damaged kern table";
    // The library reads only a first subtable marked as horizontal in format 0; with any other it
    // applies no kerning, so there is nothing more to check.
    if (bytes.U16(kern.offset + 8) != 1) return "";
    // The pairs start at byte 18 and take 6 bytes each: 100 pairs need 618 bytes.
    return 18 + 6 * static_cast<size_t>(bytes.U16(kern.offset + 10)) <= kern.length ? "" : "has a damaged kern table";
  }

  Bytes bytes;
  std::map<std::string, Table> tables;
  unsigned longLoca = 0;
  size_t glyphCount = 0;
  std::vector<std::vector<size_t>> components;  // per glyph, the glyphs a composite is made of
  std::vector<int> depth;                       // per glyph, composite levels below it; -1 unknown
};

}  // namespace

// The Checker holds only a reference to `data`, so it lives no longer than this call.
std::string FontCheck::Problem(const std::vector<unsigned char>& data) { return Checker(data).Run(); }

}  // namespace engine
