/*
 * Reads JSON content into checked C++ values, throwing a ContentError that names the place of the
 * first problem. ParseFile yields the document, a ContentReader wraps one object in it, and Object
 * and Items hand out readers for nested objects with a longer path. The value readers fetch their
 * field through Required, test its type and range, and only then convert it. Readers point into
 * the document rather than copy it, so it must outlive them all.
 */
#include "game/content/ContentReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>

#include "engine/core/FileReader.h"
#include "game/content/ContentError.h"

namespace game {

namespace {

std::string Join(const std::vector<std::string>& names) {
  std::string joined;
  for (auto& n : names) joined += (joined.empty() ? "" : ", ") + n;
  return joined;
}

std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Far above any content file we ship; a file larger than this is refused unread.
constexpr size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

// Where the parser is in the document, as a field path ("road.points[3]"), so that an error
// the JSON library raises while reading a value names the field it was reading.
class ParsePlace {
 public:
  // Called by the parser at each event, keeping one frame per open object or array. It returns
  // true each time so that the parser keeps the value.
  bool Step(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::key:
        // The key stays after its value is read, so an error before the next key still names this
        // field.
        if (!frames.empty()) frames.back().key = parsed.get<std::string>();
        break;
      case Event::object_start:
      case Event::array_start:
        frames.push_back({event == Event::array_start, 0, ""});
        break;
      case Event::object_end:
      case Event::array_end:
        // The frame goes first, so that ElementDone counts the closed container as one finished
        // element of the array around it.
        frames.pop_back();
        ElementDone();
        break;
      case Event::value:
        ElementDone();
        break;
    }
    return true;
  }

  // Joins the frames from the outside in: with "road" open, then "points", then an array that has
  // finished two elements, the path is "road.points[2]".
  std::string Path() const {
    std::string path;
    for (auto& frame : frames) {
      if (frame.array)
        path += "[" + std::to_string(frame.next) + "]";
      else if (!frame.key.empty())
        path += (path.empty() ? "" : ".") + frame.key;
    }
    return path;
  }

 private:
  struct Frame {
    bool array;
    size_t next;      // in an array: the index of the element being read
    std::string key;  // in an object: the field being read
  };

  void ElementDone() {
    if (!frames.empty() && frames.back().array) ++frames.back().next;
  }

  std::vector<Frame> frames;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A number a float holds: converting a larger double to float is undefined behaviour.
bool FitsFloat(const nlohmann::json& value) {
  // 1e39 is a finite double but above FLT_MAX, about 3.4e38, so it is refused.
  double d = value.get<double>();
  return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}

}  // namespace

nlohmann::json ContentReader::ParseFile(const std::filesystem::path& file) {
  std::string error;
  auto text = engine::FileReader::Read(file, MAX_FILE_BYTES, error);
  if (!text) throw ContentError(file.string(), "", error);
  // Following the place costs a call for every value, so a file is followed only when its plain
  // parse has failed, the second time failing where the first did.
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception&) {
  }
  ParsePlace place;
  auto follow = [&place](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    return place.Step(event, parsed);
  };
  // Every error of the library, not only its syntax errors: a number beyond double range is
  // an out-of-range error.
  try {
    return nlohmann::json::parse(*text, follow);
  } catch (const nlohmann::json::exception& e) {
    // The path is read after the throw, when the frames still stand where the parser stopped; it
    // is empty if that was outside the outermost container.
    throw ContentError(file.string(), place.Path(), std::string("is not valid JSON: ") + e.what());
  }
}

ContentReader::ContentReader(const nlohmann::json& node, std::string file, std::string path)
    : node(&node), file(std::move(file)), path(std::move(path)) {
  if (!node.is_object()) Fail("", "must be an object");
}

// True for a field holding null as well, so null does not select a fallback but goes on to the
// reader, which refuses its type.
bool ContentReader::Has(const std::string& field) const { return node->contains(field); }

void ContentReader::Fail(const std::string& field, const std::string& reason) const {
  throw ContentError(file, FieldPath(field), reason);
}

// Field "mass" under path "cars[1]" gives "cars[1].mass"; under the root it stays "mass".
std::string ContentReader::FieldPath(const std::string& field) const {
  if (field.empty()) return path;
  return path.empty() ? field : path + "." + field;
}

const nlohmann::json& ContentReader::Required(const std::string& field) const {
  auto found = node->find(field);
  if (found == node->end()) Fail(field, "missing field");
  return *found;
}

ContentReader ContentReader::Object(const std::string& field) const {
  const auto& value = Required(field);
  if (!value.is_object()) Fail(field, "must be an object");
  return ContentReader(value, file, FieldPath(field));
}

std::vector<ContentReader> ContentReader::Items(const std::string& field, size_t minCount) const {
  const auto& value = Required(field);
  if (!value.is_array()) Fail(field, "must be an array");
  if (value.size() < minCount)
    Fail(field, "needs at least " + std::to_string(minCount) + " entries, has " + std::to_string(value.size()));
  std::vector<ContentReader> items;
  for (size_t i = 0; i < value.size(); ++i) {
    // The index goes into each item's path, so an error inside the third car starts with
    // "cars[2]".
    std::string itemPath = FieldPath(field) + "[" + std::to_string(i) + "]";
    if (!value[i].is_object()) throw ContentError(file, itemPath, "must be an object");
    items.emplace_back(value[i], file, itemPath);
  }
  return items;
}

std::vector<ContentReader> ContentReader::OptionalItems(const std::string& field) const {
  return Has(field) ? Items(field) : std::vector<ContentReader>{};
}

std::string ContentReader::String(const std::string& field) const {
  const auto& value = Required(field);
  if (!value.is_string()) Fail(field, "must be a string");
  return value.get<std::string>();
}

bool ContentReader::Bool(const std::string& field) const {
  const auto& value = Required(field);
  if (!value.is_boolean()) Fail(field, "must be true or false");
  return value.get<bool>();
}

bool ContentReader::Bool(const std::string& field, bool fallback) const {
  return Has(field) ? Bool(field) : fallback;
}

// Choice passes the keys of its map, so a name returned from here is sure to be found there; one
// that matches none is refused with the full list.
std::string ContentReader::ChoiceName(const std::string& field, const std::vector<std::string>& names) const {
  std::string name = String(field);
  for (auto& n : names)
    if (n == name) return name;
  Fail(field, "unknown value '" + name + "' (one of: " + Join(names) + ")");
}

float ContentReader::Float(const std::string& field) const {
  const auto& value = Required(field);
  if (!value.is_number()) Fail(field, "must be a number");
  if (!FitsFloat(value)) Fail(field, "must be a finite number");
  return value.get<float>();
}

float ContentReader::Float(const std::string& field, float min, float max) const {
  float f = Float(field);
  // Both ends are allowed, and the comparison is made in float, so 0.15 in a file meets a 0.15f
  // limit.
  if (f < min || f > max) Fail(field, Number(f) + " is outside " + Number(min) + ".." + Number(max));
  return f;
}

// The fallback is returned as it is, without a range check; only a value in the file is held to
// the limits.
float ContentReader::Float(const std::string& field, float fallback, float min, float max) const {
  return Has(field) ? Float(field, min, max) : fallback;
}

int ContentReader::Int(const std::string& field, int min, int max) const {
  const auto& value = Required(field);
  // 4.0 is a floating-point number to the library and is refused here.
  if (!value.is_number_integer()) Fail(field, "must be a whole number");
  // Converted to long long, a larger unsigned value would wrap: 18446744073709551615 would become
  // -1 and could pass the range check below.
  if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
    Fail(field, value.dump() + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  long long i = value.get<long long>();
  if (i < min || i > max)
    Fail(field, std::to_string(i) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<int>(i);
}

int ContentReader::Int(const std::string& field, int fallback, int min, int max) const {
  return Has(field) ? Int(field, min, max) : fallback;
}

// Takes a full path, not a field name, so it throws directly: Fail would put this node's path in
// front a second time.
glm::vec3 ContentReader::ReadVec3(const nlohmann::json& value, const std::string& fieldPath) const {
  if (!value.is_array() || value.size() != 3)
    throw ContentError(file, fieldPath, "must be an array of three numbers");
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    if (!value[i].is_number()) throw ContentError(file, fieldPath, "must be an array of three numbers");
    if (!FitsFloat(value[i])) throw ContentError(file, fieldPath, "must hold finite numbers");
    v[i] = value[i].get<float>();
  }
  return v;
}

glm::vec3 ContentReader::Vec3(const std::string& field) const { return ReadVec3(Required(field), FieldPath(field)); }

glm::vec3 ContentReader::Vec3(const std::string& field, glm::vec3 fallback) const {
  return Has(field) ? Vec3(field) : fallback;
}

std::vector<glm::vec3> ContentReader::Points(const std::string& field, size_t minCount,
                                             const std::string& tooFew) const {
  const auto& value = Required(field);
  if (!value.is_array()) Fail(field, "must be an array of [x, y, z] points");
  // Only too few is refused; extra points are returned, and a caller that wants an exact count
  // checks it, as ReadTrailer does.
  if (value.size() < minCount) Fail(field, tooFew);
  std::vector<glm::vec3> points;
  for (size_t i = 0; i < value.size(); ++i)
    points.push_back(ReadVec3(value[i], FieldPath(field) + "[" + std::to_string(i) + "]"));
  return points;
}

glm::vec3 ContentReader::Size(const std::string& field) const {
  glm::vec3 v = Vec3(field);
  if (v.x <= 0 || v.y <= 0 || v.z <= 0) Fail(field, "every dimension must be above zero");
  return v;
}

glm::quat ContentReader::Rotation(const std::string& field) const {
  const auto& value = Required(field);
  if (!value.is_array() || value.size() != 4) Fail(field, "must be a quaternion [x, y, z, w]");
  float c[4];
  for (int i = 0; i < 4; ++i) {
    if (!value[i].is_number() || !FitsFloat(value[i])) Fail(field, "must be a quaternion [x, y, z, w]");
    c[i] = value[i].get<float>();
  }
  // The file lists w last but glm's constructor takes it first: [0, 0, 0, 1] becomes the identity.
  glm::quat q(c[3], c[0], c[1], c[2]);
  // Components near 1e20 pass FitsFloat, yet their squares overflow and the length is infinite;
  // normalising that, or a length near zero, would give no usable rotation.
  if (!std::isfinite(glm::length(q)) || glm::length(q) < 1e-4f) Fail(field, "must not be the zero quaternion");
  return glm::normalize(q);
}

glm::vec3 ContentReader::Colour(const std::string& field) const {
  std::string text = String(field);
  // The length is settled first, so the indices 1 to 6 below are in range.
  if (text.size() != 7 || text[0] != '#') Fail(field, "must be a colour \"#rrggbb\"");
  glm::vec3 colour;
  for (int i = 0; i < 3; ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) Fail(field, "must be a colour \"#rrggbb\"");
    // "#ff8000" gives 1, 128 / 255 (about 0.5) and 0.
    colour[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return colour;
}

glm::vec3 ContentReader::Colour(const std::string& field, glm::vec3 fallback) const {
  return Has(field) ? Colour(field) : fallback;
}

}  // namespace game
