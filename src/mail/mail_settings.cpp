/*
 * Keeps the two mail servers and the user name in the settings store, parses server URLs, keeps
 * per-server trusted certificate fingerprints and decides whether a server may be used. Servers
 * are stored under the key prefixes "Outgoing" and "Incoming" with Server, Port and Security
 * suffixes. A certificate is stored under the name serverName builds, so the lookup and the trust
 * call must both use that name. serverRefusal is the gate that keeps connections without TLS to
 * the loopback address.
 */
#include "mail/mail_settings.h"

#include <charconv>

#include "model/settings_store.h"

namespace tarmaq {

namespace {

const std::string Section(MailServersSection);

// Returns 0 for anything that is not wholly a decimal number in 1..65535: "25a", "" and "70000"
// all give 0, which callers treat as no port.
int portValue(std::string_view text) {
  int port = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || p != text.data() + text.size() || port < 1 || port > 65535) return 0;
  return port;
}

// A missing key, or an unreadable port or security name, leaves the field's existing value, so the
// defaults of MailServerSettings survive a partly written store.
void loadServer(const SettingsStore& store, const std::string& prefix, MailServer& server) {
  if (auto host = store.value(Section, prefix + "Server")) server.host = *host;
  if (auto port = store.value(Section, prefix + "Port"))
    if (int p = portValue(*port)) server.port = p;
  if (auto sec = store.value(Section, prefix + "Security"))
    if (auto s = securityFromName(*sec)) server.security = *s;
}

void saveServer(const MailServer& server, const std::string& prefix, SettingsStore& store) {
  store.setValue(Section, prefix + "Server", server.host);
  store.setValue(Section, prefix + "Port", std::to_string(server.port));
  store.setValue(Section, prefix + "Security", std::string(securityName(server.security)));
}

}  // namespace

// Any value not named by the first two cases, StartTls included, yields "STARTTLS".
std::string_view securityName(MailSecurity security) {
  switch (security) {
    case MailSecurity::Tls:
      return "SSL/TLS";
    case MailSecurity::None:
      return "None";
    case MailSecurity::StartTls:
      break;
  }
  return "STARTTLS";
}

// The match is exact and case-sensitive: "starttls" is not recognised, and loadServer then keeps
// its default.
std::optional<MailSecurity> securityFromName(std::string_view name) {
  for (MailSecurity s : {MailSecurity::StartTls, MailSecurity::Tls, MailSecurity::None})
    if (securityName(s) == name) return s;
  return std::nullopt;
}

MailServerSettings loadMailServerSettings(const SettingsStore& store) {
  MailServerSettings s;
  loadServer(store, "Outgoing", s.outgoing);
  loadServer(store, "Incoming", s.incoming);
  if (auto user = store.value(Section, "UserName")) s.user = *user;
  if (auto ca = store.value(Section, "CertificateFile")) s.caFile = *ca;
  return s;
}

void saveMailServerSettings(const MailServerSettings& settings, SettingsStore& store) {
  saveServer(settings.outgoing, "Outgoing", store);
  saveServer(settings.incoming, "Incoming", store);
  store.setValue(Section, "UserName", settings.user);
  store.setValue(Section, "CertificateFile", settings.caFile);
}

std::optional<MailServer> parseServerUrl(std::string_view url, bool outgoing) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = url.substr(0, colon);
  const std::string_view plain = outgoing ? "smtp" : "imap";
  MailServer server;
  if (scheme == plain) {
    server.security = MailSecurity::StartTls;
    server.port = outgoing ? 587 : 143;
  } else if (scheme.size() == plain.size() + 1 && scheme.substr(0, plain.size()) == plain &&
             scheme.back() == 's') {
    server.security = MailSecurity::Tls;
    server.port = outgoing ? 465 : 993;
  } else {
    return std::nullopt;
  }
  std::string_view rest = url.substr(colon + 3);
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  // A second slash, a query, a fragment, a user part or a blank would mean more than host and
  // port, so the URL is refused.
  if (rest.empty() || rest.find_first_of("/?#@ ") != std::string_view::npos) return std::nullopt;
  std::string_view host = rest;
  std::string_view port;
  if (rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = rest.substr(1, close - 1);
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') return std::nullopt;
      port = rest.substr(close + 2);
    }
  } else if (const std::size_t c = rest.rfind(':'); c != std::string_view::npos) {
    host = rest.substr(0, c);
    port = rest.substr(c + 1);
  }
  if (host.empty()) return std::nullopt;
  if (!port.empty() || rest.back() == ':') {
    server.port = portValue(port);
    if (server.port == 0) return std::nullopt;
  }
  server.host = std::string(host);
  return server;
}

// Brackets a host that holds a colon: host "::1" with port 587 becomes "[::1]:587", so the port
// stays separable.
std::string serverName(const MailServer& server) {
  const std::string host =
      server.host.find(':') != std::string::npos ? "[" + server.host + "]" : server.host;
  return host + ":" + std::to_string(server.port);
}

std::optional<std::string> trustedFingerprint(const SettingsStore& store,
                                              const std::string& server) {
  auto value = store.value(std::string(TrustedCertificatesSection), server);
  // A stored empty value counts as no trusted certificate.
  if (!value || value->empty()) return std::nullopt;
  return value;
}

void trustCertificate(SettingsStore& store, const std::string& server,
                      const std::string& fingerprint) {
  store.setValue(std::string(TrustedCertificatesSection), server, fingerprint);
}

std::vector<TrustedCertificate> trustedCertificates(const SettingsStore& store,
                                                    const MailServerSettings& servers) {
  std::vector<TrustedCertificate> out;
  // Gives at most two entries, outgoing first; a server without a stored fingerprint adds none.
  for (const MailServer* s : {&servers.outgoing, &servers.incoming}) {
    const std::string name = serverName(*s);
    if (auto f = trustedFingerprint(store, name)) out.push_back({name, *f});
  }
  return out;
}

bool isLoopbackHost(std::string_view host) {
  if (host == "::1") return true;
  // 127.0.0.0/8, written as a dotted quad.
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return false;
  }
  return dots == 3;
}

// Checks run in order: missing host, port out of range, then security None off loopback. An empty
// result means the server may be used. With what "outgoing", an empty host gives "No outgoing
// server is set up."
std::string serverRefusal(const MailServer& server, std::string_view what) {
  if (server.host.empty()) return "No " + std::string(what) + " server is set up.";
  if (server.port < 1 || server.port > 65535)
    return "The " + std::string(what) + " server's port is not valid.";
  if (server.security == MailSecurity::None && !isLoopbackHost(server.host))
    return "The " + std::string(what) + " server " + server.host +
           " would be used without encryption. Choose STARTTLS or SSL/TLS: a connection "
           "without TLS is allowed only to this computer (127.0.0.1).";
  return {};
}

}  // namespace tarmaq
