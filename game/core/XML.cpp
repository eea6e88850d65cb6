// Record documents on pugixml: writing with the fixed layout, reading leniently.
#include "game/core/XML.h"

#include <charconv>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

namespace game {

namespace {

// Translates between XmlElement trees and document text, with pugixml confined to this layer.
// Write copies the tree into a pugixml document, dropping characters XML cannot hold, and then
// serialises it; Read parses leniently and copies the nodes back out, so the result outlives the
// parser's document. FieldElement and ReadValue convert single values to and from elements.
// Malformed documents and unconvertible numbers or booleans surface as XmlError, which
// ProgressBase catches in order to set the text aside.
constexpr const char* XSD_NAMESPACE = "http://www.w3.org/2001/XMLSchema";
constexpr const char* XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view XML_WHITE_SPACE = " \t\n\r";

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence at `at` and its code point; length 0 for a
// byte that starts no such sequence (stray continuation, overlong form, surrogate, cut off).
std::pair<size_t, char32_t> DecodeUtf8(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) return {1, lead};
  // The lead byte gives the length; continuation bytes (0x80 to 0xBF) and leads above 0xF4 give 0.
  size_t length = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return {0, 0};
  // The shift leaves just the payload bits of the lead byte: for C3 A9 the mask is 0x1F, C3 yields
  // 3, and adding the six bits 0x29 makes 0xE9.
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length; C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  static constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < SHORTEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {length, code};
}

std::string XmlSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    auto [length, code] = DecodeUtf8(text, at);
    if (length == 0) {
      // Only the bad byte is skipped, so a valid character right behind it survives.
      ++at;
      continue;
    }
    if (IsXmlChar(code)) safe.append(text.substr(at, length));
    at += length;
  }
  return safe;
}

void Append(pugi::xml_node parent, const XmlElement& element) {
  pugi::xml_node node = parent.append_child(element.Name.c_str());
  for (const XmlElement& child : element.Children) Append(node, child);
  // An element with neither text nor children is written in the short form "<Name />", also
  // when all of its text is dropped, so that the document reads back to the very same one.
  if (!element.Children.empty()) return;
  // XmlSafe has removed any zero character, so c_str() does not cut the text short.
  if (std::string text = XmlSafe(element.Text); !text.empty()) node.text() = text.c_str();
}

XmlElement Convert(const pugi::xml_node& node) {
  // text() yields the first text child only; text after a child element is not collected.
  XmlElement element{.Name = node.name(), .Text = node.text().get()};
  pugi::xml_attribute nil = node.attribute("xsi:nil");
  // The prefix is matched literally, without resolving namespaces; a missing attribute leaves Nil
  // false.
  element.Nil = nil && (std::string_view(nil.value()) == "true" || std::string_view(nil.value()) == "1");
  for (const pugi::xml_node& child : node.children())
    if (child.type() == pugi::node_element) element.Children.push_back(Convert(child));
  return element;
}

std::string_view Trimmed(const std::string& text) {
  auto first = text.find_first_not_of(XML_WHITE_SPACE);
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(XML_WHITE_SPACE);
  return std::string_view(text).substr(first, last - first + 1);
}

[[noreturn]] void Unconvertible(const XmlElement& element, const char* what) {
  throw XmlError("the element <" + element.Name + "> holds '" + element.Text + "', which is not " + what);
}

bool ParseBool(const XmlElement& element) {
  auto text = Trimmed(element.Text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  Unconvertible(element, "a boolean");
}

}  // namespace

std::string XML::Write(const XmlElement& root) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  // Without an explicit declaration node pugixml would write its own, which has no encoding
  // attribute.
  declaration.append_attribute("encoding") = "utf-8";
  Append(document, root);
  pugi::xml_node top = document.document_element();
  top.append_attribute("xmlns:xsd") = XSD_NAMESPACE;
  top.append_attribute("xmlns:xsi") = XSI_NAMESPACE;
  std::ostringstream out;
  document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  std::string text = out.str();
  if (text.ends_with('\n')) text.pop_back();
  std::string written;
  written.reserve(text.size());
  for (char c : text) {
    // A raw carriage return would be read back as a line feed through end-of-line normalisation;
    // the character reference preserves it. This has to happen after saving, since pugixml would
    // escape the "&" itself.
    if (c == '\r')
      written.append("&#xD;");
    else
      written.push_back(c);
  }
  return written;
}

XmlElement XML::Read(const std::string& text) {
  pugi::xml_document document;
  // The extra flag keeps white space that is an element's sole content, so a string of blanks
  // survives, while indentation between elements is still dropped.
  auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                     pugi::encoding_utf8);
  if (!parsed)
    throw XmlError(std::string("not a well-formed document (") + parsed.description() + " at offset " +
                   std::to_string(parsed.offset) + ")");
  pugi::xml_node root = document.document_element();
  if (!root) throw XmlError("the document has no root element");
  return Convert(root);
}

XmlElement XML::FieldElement(const char* name, bool value) { return {.Name = name, .Text = value ? "true" : "false"}; }

XmlElement XML::FieldElement(const char* name, int32_t value) { return {.Name = name, .Text = std::to_string(value)}; }

XmlElement XML::FieldElement(const char* name, const std::string& value) { return {.Name = name, .Text = value}; }

XmlElement XML::FieldElement(const char* name, const engine::List<bool>& value) {
  XmlElement element{.Name = name};
  for (bool item : value) element.Children.push_back(FieldElement(BOOL_ITEM, item));
  return element;
}

void XML::ReadValue(const XmlElement& element, bool& value) { value = ParseBool(element); }

void XML::ReadValue(const XmlElement& element, int32_t& value) {
  auto text = Trimmed(element.Text);
  // from_chars accepts no leading plus, so "+5" is stripped to "5"; "+-5" keeps its plus and is
  // therefore rejected.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int32_t parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be consumed and fit: "12a" stops early and 2147483648 is out of range.
  // `value` is assigned only after this check.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    Unconvertible(element, "a 32-bit whole number");
  value = parsed;
}

// Strings are not trimmed, unlike numbers and booleans, because their blanks are content.
void XML::ReadValue(const XmlElement& element, std::string& value) { value = element.Text; }

void XML::ReadValue(const XmlElement& element, engine::List<bool>& value) {
  // Items are appended to whatever `value` already holds; children with another name are skipped,
  // but an unreadable item throws.
  for (const XmlElement& item : element.Children)
    if (item.Name == BOOL_ITEM) value.Add(ParseBool(item));
}

}  // namespace game
