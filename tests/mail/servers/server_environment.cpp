#include "server_environment.h"

#include <memory>

namespace tarmaq::testing {

namespace {

std::unique_ptr<MailServers> servers;

}  // namespace

void MailServerTest::SetUp() {
  const std::string missing = MailServers::missingPrograms();
  if (!missing.empty()) GTEST_SKIP() << "mail servers " << missing;
  // Once for the test program: where it is not allowed, the servers take free ports of
  // the machine's loopback.
  static const bool isolated = MailServers::isolateNetwork();
  ::testing::Test::RecordProperty("privateNetwork", isolated ? "yes" : "no");
  auto s = std::make_unique<MailServers>();
  std::string error;
  ASSERT_TRUE(s->start(error)) << error;
  servers = std::move(s);
}

void MailServerTest::TearDown() { servers.reset(); }

MailServers* runningServers() { return servers.get(); }

}  // namespace tarmaq::testing
