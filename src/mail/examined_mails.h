// The read game mails of an inbox that a check has looked at already, by their ids,
// kept in the settings store: a read mail is fetched once, not at every check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mail/mail_transport.h"

namespace tarmaq {

class SettingsStore;

inline constexpr std::string_view ExaminedMailsSection = "Settings\\EMail\\Examined";
inline constexpr std::size_t MaxExaminedMails = 1000;

// The inbox of an account: the incoming server and the user.
std::string inboxName(const MailAccount& account);

std::vector<std::string> examinedMails(const SettingsStore& store, const std::string& inbox);
void rememberExaminedMail(SettingsStore& store, const std::string& inbox, const std::string& id);

}  // namespace tarmaq
