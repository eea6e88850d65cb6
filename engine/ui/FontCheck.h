// The checks a font file passes before stb_truetype may read it. The library follows every
// offset, count and index in the file without knowing the buffer's size, so a truncated or
// damaged file would make it read far outside the buffer; this walks the same structures with
// the size in hand first.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Design note: only what stb_truetype itself reads is checked (the table directory, the
// tables it finds at start-up, the character map it picks, every glyph outline and the kern
// table), and only TrueType outlines are accepted. Its GPOS reader is not checked but turned
// off (Font reads kerning from the kern table): validating every lookup and class table was
// the larger job for the one font feature it feeds.
class FontCheck {
 public:
  // Empty when stb_truetype can read `data` as font 0 staying inside it; else what is wrong.
  static std::string Problem(const std::vector<unsigned char>& data);
};

}  // namespace engine
