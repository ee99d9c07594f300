/*
 * Wraps one libcurl easy handle for a mail transfer. The constructor sets the timeouts, the TLS
 * policy and the credentials. It registers static callbacks that get `this` as their data, so the
 * object must stay at one address while the handle lives. Each `perform` call resets the per-call
 * state and then runs the transfer. During it, `write` collects data up to a limit, `progress`
 * asks the caller whether to go on, `debug` keeps the server's last reply line, and `verifyChain`
 * checks the certificate and records it. `perform` turns a failure into a MailResult, using the
 * certificate it recorded or `describeFailure`.
 */
#include "mail/curl/curl_easy.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "mail/mail_settings.h"

namespace tarmaq::curlmail {

namespace {

// An IPv6 literal holds colons, so it is bracketed in a URL: "::1" becomes "[::1]".
std::string urlHost(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

bool isServerLine(const std::string& line) {
  return line.size() >= 3 && line[0] >= '0' && line[0] <= '9';
}

// The name is printed in RFC 2253 form into a memory BIO. The BIO's data is not NUL-terminated, so
// the text is taken by its size.
std::string nameText(X509_NAME* name) {
  if (!name) return {};
  BIO* bio = BIO_new(BIO_s_mem());
  if (!bio) return {};
  X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  std::string text(data ? data : "", size > 0 ? static_cast<std::size_t>(size) : 0);
  BIO_free(bio);
  return text;
}

// On failure the fingerprint is empty, and verifyChain never takes an empty fingerprint as a
// match.
std::string sha256Of(X509* certificate) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (X509_digest(certificate, EVP_sha256(), digest, &size) != 1) return {};
  return fingerprintText(digest, size);
}

bool issuedFor(X509* certificate, const std::string& host) {
  if (X509_check_ip_asc(certificate, host.c_str(), 0) == 1) return true;
  return X509_check_host(certificate, host.c_str(), host.size(), 0, nullptr) == 1;
}

}  // namespace

// Each byte becomes two upper-case hex digits, with colons between bytes: bytes 0x0A 0xFF give
// "0A:FF".
std::string fingerprintText(const unsigned char* digest, std::size_t size) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    if (i) text += ':';
    text += digits[digest[i] >> 4];
    text += digits[digest[i] & 15];
  }
  return text;
}

Easy::Easy(const MailServer& server, const MailAccount& account, const char* protocols,
           const MailProgress* progress)
    : h_(curl_easy_init()),
      server_(server),
      scheme_(std::string_view(protocols).substr(0, 4)),
      progress_(progress) {
  // When init fails, h_ stays null and perform reports that the library could not be started.
  if (!h_) return;
  curl_easy_setopt(h_, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, error_);
  curl_easy_setopt(h_, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(h_, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
  // A transfer is ended when it runs below 1 byte per second for 60 seconds.
  curl_easy_setopt(h_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h_, CURLOPT_LOW_SPEED_TIME, 60L);
  // When several trusted entries name this server, the last one wins.
  for (const TrustedCertificate& t : account.trusted)
    if (t.server == serverName(server)) pinned_ = t.fingerprint;
  curl_easy_setopt(h_, CURLOPT_SSL_VERIFYPEER, 1L);
  // The chain is checked by verifyChain, which also notes the certificate for a
  // failure's message. A certificate the player trusts for this server is taken as it
  // is, whatever name it was issued for; any other must carry the server's name, which
  // verifyChain checks itself where a trusted certificate exists, libcurl elsewhere.
  curl_easy_setopt(h_, CURLOPT_SSL_VERIFYHOST, pinned_.empty() ? 2L : 0L);
  curl_easy_setopt(h_, CURLOPT_SSL_CTX_FUNCTION, &Easy::sslContext);
  curl_easy_setopt(h_, CURLOPT_SSL_CTX_DATA, this);
  if (!account.caFile.empty()) curl_easy_setopt(h_, CURLOPT_CAINFO, account.caFile.c_str());
  // No security means no TLS; STARTTLS to a loopback host means TLS is tried; every other case
  // requires TLS.
  long useSsl = CURLUSESSL_ALL;
  if (server.security == MailSecurity::None) useSsl = CURLUSESSL_NONE;
  // On this computer a server may offer no STARTTLS at all; elsewhere it must.
  else if (server.security == MailSecurity::StartTls && isLoopbackHost(server.host))
    useSsl = CURLUSESSL_TRY;
  curl_easy_setopt(h_, CURLOPT_USE_SSL, useSsl);
  if (!account.user.empty()) {
    curl_easy_setopt(h_, CURLOPT_USERNAME, account.user.c_str());
    curl_easy_setopt(h_, CURLOPT_PASSWORD, account.password.c_str());
  }
  curl_easy_setopt(h_, CURLOPT_WRITEFUNCTION, &Easy::write);
  curl_easy_setopt(h_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(h_, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h_, CURLOPT_XFERINFOFUNCTION, &Easy::progress);
  curl_easy_setopt(h_, CURLOPT_XFERINFODATA, this);
  // The server's own answers are kept for the message a failure shows.
  curl_easy_setopt(h_, CURLOPT_DEBUGFUNCTION, &Easy::debug);
  curl_easy_setopt(h_, CURLOPT_DEBUGDATA, this);
  // Verbose mode is needed for libcurl to call the debug callback at all.
  curl_easy_setopt(h_, CURLOPT_VERBOSE, 1L);
}

Easy::~Easy() {
  if (h_) curl_easy_cleanup(h_);
}

std::string Easy::rootUrl() const {
  return scheme_ + (server_.security == MailSecurity::Tls ? "s" : "") + "://" +
         urlHost(server_.host) + ":" + std::to_string(server_.port);
}

MailResult Easy::perform(const std::string& what, std::string* out, std::size_t limit) {
  if (!h_) return MailResult::failure("The network library could not be started.");
  // Per-call state is reset so that a previous transfer's reply, certificate or error text cannot
  // end up in this call's message.
  stage_ = what;
  out_ = out;
  limit_ = limit;
  overLimit_ = false;
  lastAnswer_.clear();
  peer_.reset();
  error_[0] = '\0';
  // A cancel before the transfer returns a cancelled result without contacting the server.
  if (progress_ && *progress_ && !(*progress_)(what)) {
    MailResult r = MailResult::failure("Cancelled.");
    r.cancelled = true;
    return r;
  }
  const CURLcode code = curl_easy_perform(h_);
  // Once out_ is cleared, data arriving outside a perform call is dropped by write.
  out_ = nullptr;
  if (code == CURLE_OK) return {};
  if (overLimit_)
    return MailResult::failure("The message is larger than " + std::to_string(limit_ >> 20) +
                               " MiB, more than a game mail can be.");
  // peer_ is set by verifyChain. An empty problem means the chain passed and libcurl's own name
  // check failed.
  if (code == CURLE_PEER_FAILED_VERIFICATION && peer_) {
    MailResult r = MailResult::failure({});
    r.untrusted = peer_;
    r.untrusted->server = serverName(server_);
    // libcurl checks the name after the chain: the chain was fine, the name was not.
    if (r.untrusted->problem.empty())
      r.untrusted->problem = "it was issued for another server name than " + server_.host;
    const ServerCertificate& c = *r.untrusted;
    r.error = "The mail server " + c.server + " presented a certificate that could not be " +
              "verified (" + c.problem + "), so the connection was not trusted. It was issued " +
              "to " + c.subject + " by " + c.issuer + "; its SHA-256 fingerprint is " +
              c.fingerprint + ". To use this server, trust the certificate when you are " +
              "asked, or choose its file with \"Trust this certificate file...\" in the " +
              "Options dialog's E-Mail tab.";
    return r;
  }
  return describeFailure(code, error_, lastAnswer_, what);
}

CURLcode Easy::sslContext(CURL*, void* context, void* self) {
  // Installs verifyChain in place of OpenSSL's chain check for this handle's TLS connections, with
  // the Easy as its argument.
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &Easy::verifyChain, self);
  return CURLE_OK;
}

int Easy::verifyChain(X509_STORE_CTX* store, void* self) {
  auto* e = static_cast<Easy*>(self);
  // The normal verification runs first so that its error is known for the message. With a pinned
  // fingerprint, a match is accepted whatever the chain or name, and the error is reset to OK.
  // Otherwise a good chain must also carry the server's name. Without a pin, the plain result
  // stands, and libcurl checks the name.
  const int verified = X509_verify_cert(store);
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  // Without a leaf certificate there is nothing to record.
  if (!leaf) return verified == 1 ? 1 : 0;
  ServerCertificate peer;
  peer.subject = nameText(X509_get_subject_name(leaf));
  peer.issuer = nameText(X509_get_issuer_name(leaf));
  peer.fingerprint = sha256Of(leaf);
  if (verified != 1) peer.problem = X509_verify_cert_error_string(X509_STORE_CTX_get_error(store));
  if (!e->pinned_.empty()) {
    if (!peer.fingerprint.empty() && peer.fingerprint == e->pinned_) {
      X509_STORE_CTX_set_error(store, X509_V_OK);
      return 1;
    }
    if (verified == 1 && issuedFor(leaf, e->server_.host)) return 1;
    if (verified == 1) {
      peer.problem = "it was issued for another server name than " + e->server_.host;
      X509_STORE_CTX_set_error(store, X509_V_ERR_HOSTNAME_MISMATCH);
    }
    e->peer_ = std::move(peer);
    return 0;
  }
  e->peer_ = std::move(peer);
  return verified == 1 ? 1 : 0;
}

size_t Easy::write(char* data, size_t size, size_t n, void* self) {
  auto* e = static_cast<Easy*>(self);
  const size_t bytes = size * n;
  // With no output string the data is counted as taken and dropped.
  if (!e->out_) return bytes;
  if (e->out_->size() + bytes > e->limit_) {
    e->overLimit_ = true;
    // Returning fewer bytes than given makes libcurl abort with a write error; overLimit_ lets
    // perform say why.
    return 0;  // ends the transfer
  }
  e->out_->append(data, bytes);
  return bytes;
}

int Easy::progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* e = static_cast<Easy*>(self);
  // A nonzero return aborts the transfer, which becomes CURLE_ABORTED_BY_CALLBACK and is described
  // as "Cancelled.".
  if (e->progress_ && *e->progress_ && !(*e->progress_)(e->stage_)) return 1;
  return 0;
}

int Easy::debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  // Only incoming header data is read here, which carries the server's replies. Each line is
  // capped at 400 characters, and a later reply replaces an earlier one.
  if (type != CURLINFO_HEADER_IN) return 0;
  auto* e = static_cast<Easy*>(self);
  std::string line(data, std::min<size_t>(size, 400));
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  // SMTP replies start with a number, IMAP's tagged ones with the tag and NO or BAD.
  if (isServerLine(line) || line.find(" NO ") != std::string::npos ||
      line.find(" BAD ") != std::string::npos)
    e->lastAnswer_ = line;
  return 0;
}

// Maps the curl code to a sentence. Unless the transfer was cancelled, it appends the server's
// answer, and then libcurl's detail labelled with the stage name. An answer such as "535
// Authentication failed" gains a closing period.
MailResult describeFailure(CURLcode code, const std::string& detail, const std::string& answer,
                           const std::string& what) {
  std::string words;
  MailResult r = MailResult::failure({});
  switch (code) {
    case CURLE_LOGIN_DENIED:
      words = "The mail server refused the user name or the password.";
      r.loginRefused = true;
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      words =
          "The mail server's certificate could not be verified, so the connection was not "
          "trusted.";
      break;
    case CURLE_SSL_CACERT_BADFILE:
      words = "The certificate file set in the Options dialog's E-Mail tab could not be read.";
      break;
    case CURLE_SSL_CONNECT_ERROR:
      words = "A secure (TLS) connection to the mail server could not be made.";
      break;
    case CURLE_USE_SSL_FAILED:
      words = "The mail server does not offer a secure connection (STARTTLS).";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
      words = "The mail server's name could not be found.";
      break;
    case CURLE_COULDNT_CONNECT:
      words = "The mail server could not be reached.";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      words = "The mail server did not answer in time.";
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      words = "Cancelled.";
      r.cancelled = true;
      break;
    case CURLE_REMOTE_ACCESS_DENIED:
      words = "The mail server refused access to the mailbox.";
      break;
    default:
      words = "The mail server did not accept the request.";
      break;
  }
  r.error = words;
  if (!r.cancelled) {
    // The server's own words often end a sentence already.
    if (!answer.empty()) {
      r.error += " The server answered: " + answer;
      if (answer.back() != '.' && answer.back() != '!' && answer.back() != '?') r.error += ".";
    }
    // detail is the text libcurl left in the error buffer; it is added only when that buffer is
    // non-empty.
    if (!detail.empty()) r.error += " (" + what + ": " + detail + ")";
  }
  return r;
}

}  // namespace tarmaq::curlmail
