/*
 * Runs a private OpenSMTPD and Dovecot pair for tests. start makes a temporary folder, picks three
 * loopback ports, creates alice's and bob's Maildirs owned by uid 5000, makes a self-signed
 * certificate with openssl, writes both configurations into that folder, spawns the servers and
 * polls each port for a greeting. OpenSMTPD delivers into the Maildirs, and Dovecot serves them
 * over IMAP and relays submission to OpenSMTPD's port. account, waitForMail, deliver and logs all
 * use root_ and the ports set by start. stop, also run by the destructor, ends both processes and
 * removes the folder.
 */
#include "mail_servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

// Passed to execve so the spawned programs inherit the test's environment.
extern char** environ;

namespace tarmaq::testing {

namespace {

// Absolute paths, because execve does not search PATH.
constexpr const char* Smtpd = "/usr/sbin/smtpd";
constexpr const char* Dovecot = "/usr/sbin/dovecot";
constexpr const char* OpenSsl = "/usr/bin/openssl";
constexpr const char* Unshare = "/usr/bin/unshare";
constexpr const char* Shell = "/bin/sh";
// The uid and gid written into both servers' user tables and given to the Maildir files; the three
// must agree.
constexpr uid_t MailUid = 5000;

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Yields an empty string for a file that cannot be opened, so logs() still works before a server
// has written anything.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A free TCP port on 127.0.0.1, found by letting the system pick one.
int freePort() {
  // Binding to port 0 makes the kernel choose a port; closing the socket frees it again for the
  // server to bind. Returns 0 if bind or getsockname fails.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

// Starts a program in its own session, its output going to `log`. It is sent SIGTERM
// when the test program ends, however it ends, so no server outlives its test.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
  // Everything the child needs is made before the fork: after it, only calls that are
  // safe in a copy of a threaded process.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string logPath = log.string();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent died between fork and prctl, the death signal would never come, so the child
  // exits instead.
  if (getppid() != parent) _exit(127);
  // In its own session, signals sent to the test's process group do not reach the server.
  setsid();
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // stdin reads /dev/null and stdout and stderr are appended to the log. Any failure exits with
  // 127 before exec.
  if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(127);
  execve(argv[0], argv.data(), environ);
  _exit(127);
}

// True only when the program ran and exited with status 0; death by a signal counts as failure.
bool runToEnd(const std::vector<std::string>& args, const std::filesystem::path& log) {
  pid_t pid = spawn(args, log);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Waits for a server's greeting ("220 " or "* OK") on a port.
bool answers(int port, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    // The two-second receive timeout keeps read from blocking on a port that accepts connections
    // but has not greeted yet.
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      char buf[64] = {};
      const ssize_t n = read(fd, buf, sizeof buf - 1);
      close(fd);
      // A failed or timed-out read (n of -1) gives an empty greeting, so the loop tries again
      // after the pause.
      const std::string greeting(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
      if (greeting.rfind("220 ", 0) == 0 || greeting.rfind("* OK", 0) == 0) return true;
    } else {
      close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// OpenSMTPD keeps its control socket in /run and its queue in /var/spool/smtpd whatever
// its configuration says, so a second copy on one machine refuses to start ("control
// socket already listening") or would share the first one's queue. Each copy started
// here gets a mount namespace of its own with empty folders over both, which ends with
// its processes.
const char* const PrivateFolders =
    "mount -t tmpfs -o mode=0755 tarmaq-mail /run && "
    "mount -t tmpfs -o mode=0755 tarmaq-mail /var/spool";

// Builds unshare --mount --propagation private /bin/sh -c "<mounts> && exec \"$@\"" /bin/sh
// followed by the command. The second /bin/sh becomes $0, so the command's words are $1 onwards,
// and exec puts the server in the shell's place inside the namespace. For {"/bin/true"} the list
// ends "/bin/sh /bin/true".
std::vector<std::string> inPrivateFolders(const std::vector<std::string>& command) {
  std::string script = std::string(PrivateFolders) + " && exec \"$@\"";
  std::vector<std::string> args = {Unshare, "--mount", "--propagation", "private",
                                   Shell,   "-c",      script,          Shell};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

// Whether this system lets the test make those folders (root, and a kernel and
// container that allow mount namespaces).
bool privateFoldersWork(const std::filesystem::path& log) {
  return access(Unshare, X_OK) == 0 && runToEnd(inPrivateFolders({"/bin/true"}), log);
}

// Sends SIGTERM, then polls for up to 100 × 50 ms = 5 s before SIGKILL. Setting pid to -1 makes
// later calls, such as stop followed by the destructor, do nothing.
void stopProcess(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  pid = -1;
}

// Stops at the first chown that fails, for example when the test does not run as root, leaving the
// rest owned by the test user.
void chownTree(const std::filesystem::path& root) {
  if (chown(root.c_str(), MailUid, MailUid) != 0) return;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (chown(e.path().c_str(), MailUid, MailUid) != 0) return;
}

}  // namespace

bool MailServers::isolateNetwork() {
  // The original namespace is kept open so the thread can return to it if loopback cannot be
  // brought up.
  const int original = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
  if (original < 0) return false;
  bool up = false;
  if (unshare(CLONE_NEWNET) == 0) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq lo{};
    // A new namespace's loopback starts down, so its flags are read and written back with IFF_UP
    // set.
    std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
    if (fd >= 0 && ioctl(fd, SIOCGIFFLAGS, &lo) == 0) {
      lo.ifr_flags = static_cast<short>(lo.ifr_flags | IFF_UP);
      up = ioctl(fd, SIOCSIFFLAGS, &lo) == 0;
    }
    if (fd >= 0) close(fd);
    // A namespace whose loopback stays down reaches nothing: back to the machine's.
    if (!up && setns(original, CLONE_NEWNET) != 0) std::abort();
  }
  close(original);
  return up;
}

// Builds, for example, "not installed: /usr/sbin/smtpd, /usr/bin/openssl"; empty when all three
// are executable.
std::string MailServers::missingPrograms() {
  std::string missing;
  for (const char* p : {Smtpd, Dovecot, OpenSsl})
    if (access(p, X_OK) != 0) missing += std::string(missing.empty() ? "" : ", ") + p;
  return missing.empty() ? std::string() : "not installed: " + missing;
}

bool MailServers::start(std::string& error) {
  // mkdtemp replaces the XXXXXX in place, so the array then holds the folder's name.
  char pattern[] = "/tmp/tarmaq-mail-XXXXXX";
  if (!mkdtemp(pattern)) {
    error = "no temporary folder";
    return false;
  }
  root_ = pattern;
  // The servers' own users must reach the Maildirs below it.
  chmod(root_.c_str(), 0755);
  const std::string t = root_.string();
  // The three picks are independent, so equal ones are picked again: if SMTP and IMAP both got
  // 40000, IMAP is re-picked until they differ.
  smtpPort_ = freePort();
  imapPort_ = freePort();
  submissionPort_ = freePort();
  while (imapPort_ == smtpPort_) imapPort_ = freePort();
  while (submissionPort_ == smtpPort_ || submissionPort_ == imapPort_) submissionPort_ = freePort();

  // run holds Dovecot's base_dir and state its state_dir, both named in its configuration below.
  std::filesystem::create_directories(root_ / "run");
  std::filesystem::create_directories(root_ / "state");
  for (const char* user : {"alice", "bob"}) {
    for (const char* sub : {"new", "cur", "tmp"})
      std::filesystem::create_directories(root_ / "mail" / user / "Maildir" / sub);
  }
  // Runs after all the folders exist, so the servers, which run as uid 5000, can write to every
  // one of them.
  chownTree(root_ / "mail");

  if (!runToEnd(
          {OpenSsl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
           "-nodes", "-days", "2", "-subj", "/CN=mail.example.test", "-addext",
           "subjectAltName=DNS:mail.example.test,IP:127.0.0.1", "-keyout", t + "/key.pem", "-out",
           t + "/cert.pem"},
          root_ / "openssl.log")) {
    error = "the certificate could not be made: " + readFile(root_ / "openssl.log");
    return false;
  }
  chmod((root_ / "key.pem").c_str(), 0600);

  // Userbase lines are name uid:gid:home, and the virtual table maps each address to one of those
  // names. The deliver action writes to %{user.directory}/Maildir, the folders made above.
  writeFile(root_ / "smtpd-users",
            "alice 5000:5000:" + t + "/mail/alice\nbob 5000:5000:" + t + "/mail/bob\n");
  writeFile(root_ / "smtpd-virtual", "alice@example.test alice\nbob@example.test bob\n");
  writeFile(root_ / "smtpd.conf",
            "table users file:" + t + "/smtpd-users\n" + "table vusers file:" + t +
                "/smtpd-virtual\n" + "listen on 127.0.0.1 port " + std::to_string(smtpPort_) +
                " hostname mail.example.test\n" +
                "action \"deliver\" maildir \"%{user.directory}/Maildir\" userbase <users> "
                "virtual <vusers>\n" +
                "match from local for domain \"example.test\" action \"deliver\"\n");
  chmod((root_ / "smtpd.conf").c_str(), 0644);

  // passwd-file lines are user:{PLAIN}password:uid:gid::home::. The passwords are the user name
  // plus "pw", which account() repeats.
  writeFile(root_ / "dovecot-users", "alice:{PLAIN}alicepw:5000:5000::" + t +
                                         "/mail/alice::\nbob:{PLAIN}bobpw:5000:5000::" + t +
                                         "/mail/bob::\n");
  // base_dir, state_dir and instance_name keep this Dovecot apart from any other on the machine.
  // Port 0 turns IMAPS off. disable_plaintext_auth = no allows login on the plain IMAP port that
  // account() hands out. Submission relays to smtpPort_, so mail sent that way lands in the same
  // Maildirs.
  writeFile(
      root_ / "dovecot.conf",
      "protocols = imap submission\n"
      "listen = 127.0.0.1\n"
      "hostname = mail.example.test\n"
      "base_dir = " +
          t +
          "/run/dovecot\n"
          "state_dir = " +
          t +
          "/state\n"
          "instance_name = tarmaqtest\n"
          "log_path = /dev/stderr\n"
          "ssl = yes\n"
          "ssl_cert = <" +
          t +
          "/cert.pem\n"
          "ssl_key = <" +
          t +
          "/key.pem\n"
          "disable_plaintext_auth = no\n"
          "auth_mechanisms = plain login\n"
          "auth_failure_delay = 0\n"
          "mail_location = maildir:~/Maildir\n"
          "submission_relay_host = 127.0.0.1\n"
          "submission_relay_port = " +
          std::to_string(smtpPort_) +
          "\n"
          "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%n " +
          t +
          "/dovecot-users\n}\n"
          "userdb {\n  driver = passwd-file\n  args = username_format=%n " +
          t +
          "/dovecot-users\n}\n"
          "service imap-login {\n  inet_listener imap {\n    address = 127.0.0.1\n    port = " +
          std::to_string(imapPort_) +
          "\n  }\n  inet_listener imaps {\n    port = 0\n  }\n}\n"
          "service submission-login {\n  inet_listener submission {\n    address = 127.0.0.1\n"
          "    port = " +
          std::to_string(submissionPort_) + "\n  }\n}\n");

  // -d keeps smtpd in the foreground, as -F does Dovecot, so the spawned pid stays the server's
  // own process and stopProcess can signal it.
  const std::vector<std::string> smtpd = {Smtpd, "-d", "-f", t + "/smtpd.conf"};
  // Where the system does not allow the private folders, the servers still run, one
  // test program at a time.
  smtpd_ = spawn(privateFoldersWork(root_ / "smtpd.log") ? inPrivateFolders(smtpd) : smtpd,
                 root_ / "smtpd.log");
  dovecot_ = spawn({Dovecot, "-F", "-c", t + "/dovecot.conf"}, root_ / "dovecot.log");
  // They answer within a tenth of a second on a quiet machine; the bound is for a busy one.
  if (smtpd_ <= 0 || dovecot_ <= 0 || !answers(smtpPort_, 60) || !answers(imapPort_, 60) ||
      !answers(submissionPort_, 60)) {
    // The logs are read before stop() because stop deletes the folder that holds them.
    error = "the mail servers did not start:\n" + logs();
    stop();
    return false;
  }
  return true;
}

// Safe to call twice: the pids are -1 and root_ is empty after the first call. Errors from
// remove_all are ignored.
void MailServers::stop() {
  stopProcess(dovecot_);
  stopProcess(smtpd_);
  if (!root_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    root_.clear();
  }
}

// Outgoing is either plain SMTP on smtpPort_ or STARTTLS submission on submissionPort_; incoming
// is always plain IMAP. The password and caFile match what start wrote.
MailAccount MailServers::account(const std::string& user, bool submission) const {
  MailAccount a;
  a.outgoing = submission ? MailServer{"127.0.0.1", submissionPort_, MailSecurity::StartTls}
                          : MailServer{"127.0.0.1", smtpPort_, MailSecurity::None};
  a.incoming = {"127.0.0.1", imapPort_, MailSecurity::None};
  a.user = user;
  a.password = user + "pw";
  a.fromAddress = user + "@example.test";
  a.caFile = certificate().string();
  return a;
}

// Counts the entries in new and cur every 50 ms. A folder that cannot be listed counts as zero.
// The deadline is checked after counting, so mail already there is found even with seconds of 0.
bool MailServers::waitForMail(const std::string& user, std::size_t count, int seconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    std::size_t n = 0;
    std::error_code ec;
    for (const char* sub : {"new", "cur"})
      for (auto it = std::filesystem::directory_iterator(maildir(user) / sub, ec);
           !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    if (n >= count) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Writes into tmp and then renames into new or cur, so a reader never sees a partly written file.
// The name joins seconds, a per-process counter and the pid, for example "<seconds>.test3.4242". A
// read message goes to cur with the ":2,S" suffix, Maildir's Seen flag.
void MailServers::deliver(const std::string& user, const std::string& message, bool read) const {
  static int serial = 0;
  const std::string name = std::to_string(time(nullptr)) + ".test" + std::to_string(++serial) +
                           "." + std::to_string(getpid());
  const std::filesystem::path tmp = maildir(user) / "tmp" / name;
  writeFile(tmp, message);
  const std::filesystem::path target =
      read ? maildir(user) / "cur" / (name + ":2,S") : maildir(user) / "new" / name;
  std::filesystem::rename(tmp, target);
  // Owned by uid 5000 so the servers can rename or change the file later.
  if (chown(target.c_str(), MailUid, MailUid) != 0) return;
}

// Returns both servers' log files under headings, each empty if its file cannot be read.
std::string MailServers::logs() const {
  return "--- smtpd ---\n" + readFile(root_ / "smtpd.log") + "--- dovecot ---\n" +
         readFile(root_ / "dovecot.log");
}

}  // namespace tarmaq::testing
