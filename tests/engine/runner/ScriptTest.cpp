// Parsing of scenario scripts and of the command line: good lines, and the line number and
// reason of bad ones.
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/runner/CommandLine.h"
#include "engine/runner/Script.h"

namespace engine {
namespace {

// Feeds script text and argument lists to the two parsers and checks what comes back. Both return
// a variant that holds either the parsed value or a string with the reason of refusal, so a test
// asks which one it holds before reading it. Script text goes through a string stream, while
// loading is tried on real paths of a Unix system. The last test changes the environment of the
// whole process and has to put it back.
std::variant<Script, std::string> ParseText(const std::string& text) {
  std::istringstream in(text);
  return Script::Parse(in);
}

TEST(ScriptTest, ParsesEveryCommand) {
  auto parsed = ParseText(
      "# warm up\n"
      "frames 90\n"
      "seconds 1.5\n"
      "until active Canvas/RootMenu timeout 5\n"
      "until log Level End\n"
      "press 0.2 0.8\n"
      "release\n"
      "tap\n"
      "key R   # reload\n"
      "hold W\n"
      "unhold W\n"
      "click PanelLevelFailed/ButtonContinue\n"
      "type Panel/InputName Player 42\n"
      "dump out.json\n");
  // The message after << is evaluated only when the assertion fails, which is when the variant
  // holds the string; otherwise this `std::get` would throw.
  ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<std::string>(parsed);
  auto& c = std::get<Script>(parsed).Commands();
  // Fourteen lines give thirteen commands, because the comment line makes none.
  ASSERT_EQ(c.size(), 13u);
  using K = ScriptCommand::Kind;
  EXPECT_EQ(c[0].kind, K::Frames);
  EXPECT_EQ(c[0].frames, 90);
  // The comment above it still counts as a line, so error messages point at the line an editor
  // shows.
  EXPECT_EQ(c[0].line, 2);
  EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
  EXPECT_EQ(c[2].path, "Canvas/RootMenu");
  EXPECT_DOUBLE_EQ(c[2].timeout, 5.0);
  // The condition text runs to the end of the line, spaces included, unless a timeout follows;
  // without one the default applies.
  EXPECT_EQ(c[3].path, "Level End");
  EXPECT_DOUBLE_EQ(c[3].timeout, ScriptCommand::DEFAULT_TIMEOUT);
  EXPECT_EQ(c[4].position, glm::vec2(0.2f, 0.8f));
  // A tap without a position lands in the middle of the screen.
  EXPECT_EQ(c[6].position, glm::vec2(0.5f, 0.5f));
  // The trailing comment after the key name is cut off before the name is looked up.
  EXPECT_EQ(c[7].key, KeyCode::R);
  EXPECT_EQ(c[10].path, "PanelLevelFailed/ButtonContinue");
  EXPECT_EQ(c[11].path, "Panel/InputName");
  // Only the first word after `type` is the path; the rest is the text, so it may hold spaces.
  EXPECT_EQ(c[11].text, "Player 42");
  EXPECT_EQ(c[12].path, "out.json");
}

struct BadLine {
  std::string text;
  std::string error;
};

// Several lines hold numbers that a careless conversion would let through. 4294967297 is 2^32 + 1
// and would become 1 in 32 bits, turning the name into F1. 1e300 is whole but fits no frame count.
// Comparisons with nan are false, so a check written as "below 0 or above 1" would accept it.
const BadLine BAD_LINES[] = {
    {"frames\n", "line 1: expected a whole number of frames"},
    {"frames 2.5\n", "line 1: expected a whole number of frames"},
    {"\n# ok\njump 3\n", "line 3: unknown command 'jump'"},
    {"until visible X\n", "line 1: unknown until condition 'visible'"},
    {"until log X timeout -1\n", "line 1: bad timeout '-1'"},
    {"press 2 0.5\n", "line 1: position must be two numbers from 0 to 1"},
    {"key Hyper\n", "line 1: unknown key 'Hyper'"},
    {"key F4294967297\n", "line 1: unknown key 'F4294967297'"},
    {"release now\n", "line 1: release takes no arguments"},
    {"click\n", "line 1: expected a path"},
    {"frames 1e300\n", "line 1: expected a whole number of frames"},
    {"seconds nan\n", "line 1: expected a number of seconds"},
    {"until log X timeout inf\n", "line 1: bad timeout 'inf'"},
    {"press nan 0.5\n", "line 1: position must be two numbers from 0 to 1"},
    // Control bytes of the script come back escaped, never raw to the terminal.
    {"\x1b[2Jjump\n", "line 1: unknown command '\\x1b[2Jjump'"},
    {"key \x07\x7f\n", "line 1: unknown key '\\x07\\x7f'"},
    // A line no script needs, refused before it is taken apart.
    {std::string(64 * 1024 + 1, 'x') + "\n", "line 1: longer than 65536 characters"},
};

TEST(ScriptTest, RefusesBadLinesWithTheirNumberAndReason) {
  for (auto& bad : BAD_LINES) {
    auto parsed = ParseText(bad.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad.text;
    EXPECT_EQ(std::get<std::string>(parsed), bad.error);
  }
}

// A path that is no script file, or one without end, is refused with the reason.
TEST(ScriptTest, LoadRefusesAFolderAndAnEndlessFile) {
  struct Case {
    const char* file;
    const char* reason;
  };
  // /dev/zero never reports an end, so the size limit has to act on what is read: 16777216 bytes
  // are 16 MiB.
  for (const Case& c : {Case{"/tmp", "is a folder, not a file"}, Case{"/dev/zero", "is larger than 16777216 bytes"},
                        Case{"/nonexistent/script", "cannot be opened"}}) {
    auto loaded = Script::Load(c.file);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.file;
    EXPECT_EQ(std::get<std::string>(loaded), std::string("cannot read the script ") + c.file + ": it " + c.reason);
  }
}

TEST(CommandLineTest, ParsesOptionsAndRefusesBadOnes) {
  auto ok = CommandLine::Parse({"--headless", "--frames", "90", "--dt", "0.125", "--seed", "7",
                                "--size", "720x1280", "--data-dir", "/tmp/d", "--bot", "--developer"});
  ASSERT_TRUE(std::holds_alternative<RunOptions>(ok)) << std::get<std::string>(ok);
  auto& o = std::get<RunOptions>(ok);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.bot);
  EXPECT_TRUE(o.developer);
  // The flag must be off unless it is given, so a bare run does not become a developer run.
  EXPECT_FALSE(std::get<RunOptions>(CommandLine::Parse({"--headless"})).developer);
  EXPECT_EQ(*o.frames, 90);
  EXPECT_DOUBLE_EQ(o.frameSeconds, 0.125);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.size, glm::ivec2(720, 1280));
  EXPECT_EQ(o.dataDir, "/tmp/d");

  // These fail for different reasons: a missing value, a value out of range or of the wrong form,
  // an unknown pipeline and an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "-3"}, {"--dt", "0"}, {"--size", "100"}, {"--pipeline", "fancy"}, {"--wat"},
      // A frame so short that no timeout would ever end.
      {"--dt", "1e-300"}, {"--dt", "0.00009"}};
  for (auto& args : bad) EXPECT_TRUE(std::holds_alternative<std::string>(CommandLine::Parse(args))) << args[0];
  // The shortest accepted frame lies between the refused 0.00009 and this 0.0001.
  EXPECT_TRUE(std::holds_alternative<RunOptions>(CommandLine::Parse({"--dt", "0.0001"})));
}

// The XDG rules: an absolute XDG_DATA_HOME holds the data folder; a relative one is ignored.
TEST(CommandLineTest, TheDataFolderFollowsAnAbsoluteXdgDataHomeOnly) {
  // Copied into a string because a later `setenv` may invalidate the pointer that `getenv`
  // returned.
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* saved = std::getenv("XDG_DATA_HOME");
  std::string previous = saved ? saved : "";
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(CommandLine::DefaultDataDir(), "/data/xdg/towline");
  ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
  // The relative value is passed over and the folder falls back to .local/share under HOME.
  EXPECT_EQ(CommandLine::DefaultDataDir(), "/home/player/.local/share/towline");
  ::setenv("HOME", home.c_str(), 1);
  // By now `saved` serves only to tell unset from set; the text comes from the copy, as the old
  // pointer may no longer be valid.
  if (saved)
    ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
