// Mail servers of a test's own: each test that uses them starts its servers before it
// runs and stops them after, so every test begins with empty mailboxes and no mail of an
// earlier test can arrive in it.
#pragma once

#include <gtest/gtest.h>

#include "mail_servers.h"

namespace tarmaq::testing {

// The base of the tests that use the servers: skipped when the servers' programs are not
// installed, failed when they are but do not start.
class MailServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The servers of the running test (started by MailServerTest), or nullptr.
MailServers* runningServers();

}  // namespace tarmaq::testing
