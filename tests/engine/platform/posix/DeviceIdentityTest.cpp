// Tests of the device identifier: known answers of the keyed hash, and the identifier in use.
#include "engine/platform/posix/DeviceIdentity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

struct KnownAnswer {
  std::string machineId;
  unsigned userId;
  const char* identifier;  // from an independent HMAC-SHA256 implementation
};

TEST(DeviceIdentityTest, MatchesKnownAnswers) {
  const KnownAnswer answers[] = {
      // A machine id as systemd writes it.
      {"0123456789abcdef0123456789abcdef", 1000, "00ccfa01a7915094993e69ea143246e8"},
      // The same machine, another user.
      {"0123456789abcdef0123456789abcdef", 1001, "ced4313fee86f67a32f678a2b0ef423d"},
      // The longest message whose padding still fits its last block, and one byte more.
      {std::string(50, 'a'), 1234, "5ea7718b6451112056d4073f4a349a44"},
      {std::string(51, 'a'), 1234, "bcaf606ab41971a3c8a76ce6e5403ad2"},
      // A host name, for systems without a machine id.
      {"towline-box", 0, "cf051dc0ac4d015246d47a6ae6c9a899"},
      // Several blocks, and the largest user id.
      {std::string(200, 'm'), 4294967295u, "d1fc3f514a978455a09c10aa51be32bc"},
  };
  for (const auto& answer : answers)
    EXPECT_EQ(DeviceIdentity::IdentifierFor(answer.machineId, answer.userId), answer.identifier)
        << answer.machineId << " " << answer.userId;
}

TEST(DeviceIdentityTest, DerivesThisMachinesIdentifierFromItsMachineId) {
  const std::string identifier = DeviceIdentity::UniqueIdentifier();
  EXPECT_EQ(identifier, DeviceIdentity::UniqueIdentifier());
  ASSERT_EQ(identifier.size(), 32u);
  EXPECT_EQ(identifier.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::string machineId;
  std::getline(std::ifstream("/etc/machine-id"), machineId);
  if (machineId.empty()) GTEST_SKIP() << "no /etc/machine-id here";
  EXPECT_EQ(identifier, DeviceIdentity::IdentifierFor(machineId, getuid()));
  EXPECT_EQ(identifier.find(machineId.substr(0, 8)), std::string::npos);
}

}  // namespace
}  // namespace engine
