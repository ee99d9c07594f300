/*
 * Keeps, per inbox, the ids of examined mails in the settings store as one space-separated value
 * under ExaminedMailsSection, keyed by the name inboxName builds. examinedMails parses that value;
 * rememberExaminedMail reads it, appends a new id, drops the oldest past MaxExaminedMails and
 * writes the whole value back.
 */
#include "mail/examined_mails.h"

#include <algorithm>
#include <sstream>

#include "mail/mail_settings.h"
#include "model/settings_store.h"

namespace tarmaq {

std::string inboxName(const MailAccount& account) {
  return account.user + "@" + serverName(account.incoming);
}

std::vector<std::string> examinedMails(const SettingsStore& store, const std::string& inbox) {
  std::vector<std::string> ids;
  auto value = store.value(std::string(ExaminedMailsSection), inbox);
  if (!value) return ids;
  std::istringstream in(*value);
  // Ids beyond MaxExaminedMails in a stored value are ignored.
  for (std::string id; in >> id && ids.size() < MaxExaminedMails;) ids.push_back(id);
  return ids;
}

void rememberExaminedMail(SettingsStore& store, const std::string& inbox, const std::string& id) {
  // Whitespace separates the stored ids, so an id holding any would read back as several.
  if (id.empty() || id.find_first_of(" \t\r\n") != std::string::npos) return;
  std::vector<std::string> ids = examinedMails(store, inbox);
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
  ids.push_back(id);
  // The oldest go first: a mail that old is past the days a check looks back anyway.
  if (ids.size() > MaxExaminedMails)
    ids.erase(ids.begin(),
              ids.begin() + static_cast<std::ptrdiff_t>(ids.size() - MaxExaminedMails));
  std::string value;
  for (const std::string& i : ids) value += (value.empty() ? "" : " ") + i;
  store.setValue(std::string(ExaminedMailsSection), inbox, value);
}

}  // namespace tarmaq
