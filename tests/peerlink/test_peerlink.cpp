// The peer link: the wire format, what a record does to the design, and the local
// socket driven by peer clients on other threads while the test spins the event loop.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"
#include "engine/units.h"
#include "peerlink/peerhandler.h"
#include "peerlink/peerrecord.h"
#include "peerlink/peerserver.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/deepfield.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"
#include "tests/support/waitfor.h"
#include "tools/jyxpeer/peerclient.h"

namespace jyx {
namespace {

std::string Frame(const TPeerGroundRecord& r, std::uint32_t kind = kPeerKindGroundRecord) {
  return EncodePeerFrame(kind, EncodePeerRecord(r));
}

/// Spins the event loop until the future is ready (the guard only stops a hung test).
template <typename T>
T Await(std::future<T>& f) {
  QElapsedTimer guard;
  guard.start();
  while (f.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
         guard.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  return f.get();
}

/// Whether every connection the server holds has seen the end of its client's sending.
bool ClientsSendingEnded(const PeerLinkServer& server) {
  const auto sockets = server.findChildren<QLocalSocket*>();
  return !sockets.empty() && std::all_of(sockets.begin(), sockets.end(), [](QLocalSocket* s) {
    return s->state() == QLocalSocket::UnconnectedState;
  });
}

void Spin(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct Reply {
  std::string error;
  std::int32_t value = 0;
};

// Wire format -----------------------------------------------------------------------------

TEST(PeerRecord, RoundTripAndFrameStates) {
  TPeerGroundRecord r{"Test field", 2.5f, 0.08f};
  const std::string rec = EncodePeerRecord(r);
  ASSERT_EQ(rec.size(), 59u);
  EXPECT_EQ(rec[0], 10);
  // lambda 2.5 as little-endian float32 at offset 51: 0x40200000
  EXPECT_EQ(std::string(rec.data() + 51, 4), std::string("\x00\x00\x20\x40", 4));
  const std::string frame = Frame(r);
  std::size_t size = 0;
  EXPECT_EQ(CheckPeerFrame(frame, &size), PeerFrameState::Complete);
  EXPECT_EQ(size, 67u);
  const PeerRequest q = DecodePeerFrame(frame);
  EXPECT_TRUE(q.isGroundRecord());
  EXPECT_EQ(q.record.Name, "Test field");
  EXPECT_EQ(q.record.lambda, 2.5f);
  EXPECT_EQ(q.record.rmp, 0.08f);

  EXPECT_EQ(CheckPeerFrame(frame.substr(0, 7)), PeerFrameState::Incomplete);
  EXPECT_EQ(CheckPeerFrame(frame.substr(0, 40)), PeerFrameState::Incomplete);
  EXPECT_EQ(CheckPeerFrame(EncodePeerFrame(2, "ab")), PeerFrameState::TooShort);  // 10 bytes
  EXPECT_EQ(CheckPeerFrame(EncodePeerFrame(2, std::string(4097, 'x')).substr(0, 8)),
            PeerFrameState::TooLong);
  // The kind code is the lowest byte only.
  EXPECT_TRUE(DecodePeerFrame(Frame(r, 0x7702)).isGroundRecord());
  EXPECT_FALSE(DecodePeerFrame(Frame(r, 3)).isGroundRecord());
}

TEST(PeerRecord, LongNamesAreCutAndControlsLeftOutOfTheLog) {
  TPeerGroundRecord r{std::string(60, 'N'), 2.5f, 0.08f};
  const PeerRequest q = DecodePeerFrame(Frame({r.Name, 2.5f, 0.08f}));
  EXPECT_EQ(q.record.Name, std::string(50, 'N'));
  // A length byte of 200 reads 50 characters.
  const std::string rec = EncodePeerRecord(r, 200);
  EXPECT_EQ(DecodePeerFrame(EncodePeerFrame(2, rec)).record.Name, std::string(50, 'N'));
  // Windows-1252: 0xE9 is é.
  std::string ansi = EncodePeerRecord({"", 1, 1});
  ansi[0] = 3;
  ansi[1] = 'C';
  ansi[2] = static_cast<char>(0xE9);
  ansi[3] = '\n';
  const std::string name = DecodePeerFrame(EncodePeerFrame(2, ansi)).record.Name;
  EXPECT_EQ(name, "C\xC3\xA9\n");
  EXPECT_EQ(PeerNameForLog(name), "C\xC3\xA9");
  EXPECT_EQ(PeerNameForLog("a\x01\x1b[2Jb\x7f\xC2\x85z"), "a[2Jbz");
}

TEST(PeerRecord, LengthReplyRoundsHalfToEven) {
  EXPECT_EQ(PeerLengthReply(12, 123.45f), 14814);
  EXPECT_EQ(PeerLengthReply(1, 0.25f), 2);  // 2.5 -> 2
  EXPECT_EQ(PeerLengthReply(1, 0.75f), 8);  // 7.5 -> 8
  EXPECT_EQ(PeerLengthReply(1, 0.0f), kPeerNoDepth);
  EXPECT_EQ(PeerLengthReply(1000, 1e9f), kPeerNoDepth);  // beyond an int32
  EXPECT_EQ(PeerLengthReply(1, std::numeric_limits<float>::quiet_NaN()), kPeerNoDepth);
}

// What a request does to the design --------------------------------------------------------

class PeerHandlerTest : public ::testing::Test {
 protected:
  DocumentState s;
  PeerRequestHandler h{s};
  std::vector<std::string> log;
  int runs = 0;
  RunResult result;  // what the solve command's run returned

  void SetUp() override {
    s.flags.ProjectSaved = true;
    h.log = [this](const std::string& l) { log.push_back(l); };
    h.timeText = [] { return std::string("12:00:00"); };
    // The solve command's run, as far as the reply reads it: 12 boreholes of 123.45 m.
    h.runRequiredLength = [this] {
      ++runs;
      result.mode = RunMode::RequiredLength;
      result.run.SolveCancelled = false;
      result.run.SearchSolutionFound = true;
      s.design.bh.NumBoreholes = 12;
      result.depth = 123.45f;
      return &result;
    };
  }
  PeerRequest request(float lambda, float rmp, std::uint32_t kind = 2) {
    return DecodePeerFrame(Frame({"Test field", lambda, rmp}, kind));
  }
};

TEST_F(PeerHandlerTest, TheExampleRecordIsAppliedAndRepliesTheFreshLength) {
  EXPECT_EQ(h.handle(request(2.5f, 0.08f)), 14814);
  EXPECT_EQ(runs, 1);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "Received record at 12:00:00");
  EXPECT_EQ(log[1], "Test field");
  EXPECT_EQ(log[2], "lambda = 2.5000");
  EXPECT_EQ(log[3], "rmp = 0.08");
  EXPECT_EQ(s.win.GroundPropForm.TC, 2.5);
  EXPECT_EQ(s.win.BTRForm.RGGroup, 1);  // the given resistances
  EXPECT_FLOAT_EQ(static_cast<float>(s.win.BTRForm.FG), 0.08f);
  EXPECT_FALSE(s.flags.ProjectSaved);
}

TEST_F(PeerHandlerTest, EnglishUnitsGoIntoTheFieldsInDisplayUnits) {
  s.win.MainForm.Englishunits1 = true;
  s.win.MainForm.SIunits1 = false;
  h.handle(request(2.5f, 0.08f));
  EXPECT_NEAR(s.win.GroundPropForm.TC, 2.5 / 1.73073, 1e-6);
  EXPECT_NEAR(s.win.BTRForm.FG, 0.08 * 1.73073, 1e-6);
}

TEST_F(PeerHandlerTest, UnusableValuesApplyNothingAndLogOneLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float lambda, rmp;
  } bad[] = {{nan, 0.08f},   {2.5f, nan},  {inf, 0.08f},    {2.5f, -inf}, {0.0f, 0.08f},
             {-1.0f, 0.08f}, {2.5f, 0.0f}, {150.0f, 0.08f}, {2.5f, 12.0f}};
  for (const auto& b : bad) {
    log.clear();
    EXPECT_EQ(h.handle(request(b.lambda, b.rmp)), kPeerBadRequest) << b.lambda << " " << b.rmp;
    EXPECT_EQ(log.size(), 1u);
  }
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(s.win.GroundPropForm.TC, TGroundPropFormState{}.TC);
  EXPECT_EQ(s.win.BTRForm.FG, TBTRFormState{}.FG);
  EXPECT_EQ(s.win.BTRForm.RGGroup, 0);
  EXPECT_TRUE(s.flags.ProjectSaved);
}

TEST_F(PeerHandlerTest, AnotherKindRunsTheSearchWithTheDesignUnchanged) {
  EXPECT_EQ(h.handle(request(9.0f, 1.0f, 3)), 14814);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(s.win.GroundPropForm.TC, TGroundPropFormState{}.TC);
  EXPECT_EQ(s.win.BTRForm.RGGroup, 0);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("the design is unchanged"), std::string::npos) << log[0];
}

TEST_F(PeerHandlerTest, NoStaleLengthIsEverReplied) {
  // An earlier run left a length behind.
  s.design.bh.NumBoreholes = 4;
  s.design.bh.BHDepth = 100;
  // The command refused to run (optimisation running, input refused...).
  h.runRequiredLength = [this]() -> const RunResult* {
    ++runs;
    return nullptr;
  };
  EXPECT_EQ(h.handle(request(2.5f, 0.08f)), kPeerNotRun);
  // The run was cancelled.
  h.runRequiredLength = [this] {
    result.run.SolveCancelled = true;
    return &result;
  };
  EXPECT_EQ(h.handle(request(2.5f, 0.08f)), kPeerNotRun);
  // The search found no depth.
  h.runRequiredLength = [this] {
    result.run.SolveCancelled = false;
    result.run.SearchSolutionFound = false;
    return &result;
  };
  EXPECT_EQ(h.handle(request(2.5f, 0.08f)), kPeerNoDepth);
}

// The solve command's own path -------------------------------------------------------------

/// A new project with the data folder dir, talking to ui.
void NewProject(DocumentState& s, test::RecordingUi& ui, const std::string& dir) {
  s.ui = &ui;
  LoadDefaultLangOut(s.env.text);
  LoadDefaultLangMenu(s.env.text);
  LoadDefaultLangIn(s.env.text);
  s.env.paths.WorkDir = dir;
  SetDefaultInput(s);
}

TEST(PeerLinkSolve, TheRecordRunsTheRequiredLengthCommand) {
  test::TempFolder dir;
  DocumentState s;
  test::RecordingUi ui;
  NewProject(s, ui, dir.dir());
  test::WriteRecords(dir.path() / "gfunc4.jyx", {test::LevelledRecord("1:1x1 single", 1)});
  s.env.gf = ReadGfuncDatabase(dir.dir(), s.ui->messages());
  ASSERT_TRUE(s.env.gf.GfuncLoaded);
  SolveCommands solve(s, ui, test::services(), test::charts());
  solve.solveWindow().setCloseDelay(0);
  PeerRequestHandler h(s);
  h.runRequiredLength = [&] { return solve.requiredBoreholeLength(); };

  const std::int32_t reply = h.handle(DecodePeerFrame(Frame({"Site", 2.5f, 0.08f})));
  EXPECT_EQ(s.design.ground.ThermCondGround, 2.5f);  // read into the design by the command
  EXPECT_EQ(s.design.bh.bore_rb_const, 0.08f);
  EXPECT_FALSE(s.design.bh.calculate_borehole_resistance);
  if (s.lastRun && s.lastRun->result.run.SearchSolutionFound)
    EXPECT_EQ(reply, PeerLengthReply(s.design.bh.NumBoreholes, s.design.bh.BHDepth));
  else
    EXPECT_EQ(reply, kPeerNoDepth);
  EXPECT_NE(reply, kPeerNotRun);

  // While an optimisation runs the command does nothing: no length comes back.
  s.flags.OptimizationRunning = true;
  EXPECT_EQ(h.handle(DecodePeerFrame(Frame({"Site", 3.0f, 0.1f}))), kPeerNotRun);
  s.flags.OptimizationRunning = false;
}

// A record whose design needs a depth beyond the deepest a run takes (the single borehole
// cooled with 80 MWh a year, tests/support/deepfield.h, on the shipped database): the search
// finds none and the reply is "no depth" (-1), where it once replied the length of a depth
// that no run takes. The log says why.
TEST(PeerLinkSolve, ADepthDeeperThanARunTakesRepliesNoDepth) {
  const std::string dir = JYX_TEST_BINARY_DIR "/data/folder/";
  if (!std::filesystem::exists(dir + "gfunc4.jyx")) GTEST_SKIP() << "no database in " << dir;
  DocumentState s;
  test::RecordingUi ui;
  NewProject(s, ui, dir);
  s.env.gf = ReadGfuncDatabase(dir, s.ui->messages());
  ASSERT_TRUE(s.env.gf.GfuncLoaded);
  test::TypeSingleBoreholeCooledBeyondTheDeepestDepth(s, 80);
  SolveCommands solve(s, ui, test::services(), test::charts());
  solve.solveWindow().setCloseDelay(0);
  PeerRequestHandler h(s);
  std::vector<std::string> log;
  h.log = [&](const std::string& l) { log.push_back(l); };
  h.runRequiredLength = [&] { return solve.requiredBoreholeLength(); };

  EXPECT_EQ(h.handle(DecodePeerFrame(Frame({"Site", 3.5f, 0.1f}))), kPeerNoDepth);
  ASSERT_TRUE(!s.lastRun || !s.lastRun->result.run.SearchSolutionFound);
  EXPECT_EQ(s.win.BoreHEForm.Depth, 110.0);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("No depth found: No solution found! Depth not changed. The depth "
                             "needed, ",
                             0),
            0u)
      << log.back();
  EXPECT_NE(log.back().find(" m, exceeds the deepest the program takes, 3000 m."),
            std::string::npos)
      << log.back();
}

// The socket -------------------------------------------------------------------------------

class PeerServerTest : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  PeerLinkServer server;
  std::vector<std::string> log;
  int calls = 0;
  int depth = 0;
  int maxDepth = 0;

  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    server.log = [this](const std::string& l) { log.push_back(l); };
    // A request "runs" by spinning the event loop, as the modal solve window does; the
    // reply is 1000 × lambda.
    server.handler = [this](const PeerRequest& q) {
      ++calls;
      maxDepth = std::max(maxDepth, ++depth);
      Spin(30);
      --depth;
      return static_cast<std::int32_t>(std::lround(q.record.lambda * 1000));
    };
    server.canRun = [] { return QApplication::activeModalWidget() == nullptr; };
    ASSERT_TRUE(server.listen(folder.path())) << (log.empty() ? "" : log.back());
  }

  std::future<Reply> send(const std::string& bytes) {
    const std::string path = server.socketPath().toStdString();
    return std::async(std::launch::async, [path, bytes] {
      Reply r;
      r.error = SendPeerBytes(path, bytes, &r.value, 30000);
      return r;
    });
  }
  Reply request(const std::string& bytes) {
    auto f = send(bytes);
    return Await(f);
  }
};

TEST_F(PeerServerTest, ARecordIsAnsweredWithTheHandlersReply) {
  const Reply r = request(Frame({"A", 2.5f, 0.08f}));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.value, 2500);
  EXPECT_EQ(calls, 1);
}

TEST_F(PeerServerTest, MalformedFramesAreAnsweredWithAnErrorAndNeverHandled) {
  for (const std::string& bytes : {EncodePeerFrame(2, "ab"),                    // a 10-byte frame
                                   EncodePeerFrame(2, std::string(4097, 'x')),  // longer than 4 KiB
                                   EncodePeerFrame(2, std::string(58, 'x'))}) {  // one byte short
    const Reply r = request(bytes);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.value, kPeerBadRequest);
  }
  EXPECT_EQ(calls, 0);
  // The link still serves.
  EXPECT_EQ(request(Frame({"A", 1.0f, 0.1f})).value, 1000);
}

// A client may close its sending side once its bytes are out and still read the reply:
// half a frame is bad whether held open or ended, a whole frame is answered as any other,
// also when it had to wait for the program.
TEST_F(PeerServerTest, AClientThatEndsItsSendingGetsItsReplyAsAnyOther) {
  const std::string path = server.socketPath().toStdString();
  const std::string frame = Frame({"Slow", 2.5f, 0.08f});
  const struct {
    std::string bytes;
    bool shutSending;
    bool modal;  // a modal dialog holds the request in the queue meanwhile
    std::int32_t reply;
  } cases[] = {
      {frame.substr(0, frame.size() / 2), false, false, kPeerBadRequest},
      {frame.substr(0, frame.size() / 2), true, false, kPeerBadRequest},
      {EncodePeerFrame(2, "ab"), true, false, kPeerBadRequest},
      {frame, true, false, 2500},
      {frame, true, true, 2500},
  };
  for (const auto& c : cases) {
    // Half a frame held open runs into a short frame timeout; a whole one must never meet
    // it, however long the client takes between connecting and sending.
    server.setFrameTimeout(c.bytes == frame ? test::kWaitLimitMs : 300);
    auto f = std::async(std::launch::async, [path, c] {
      Reply r;
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        r.error = "connect";
      } else {
        ::send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL);  // and nothing more
        if (c.shutSending) ::shutdown(fd, SHUT_WR);
        char buf[4];
        std::size_t got = 0;
        pollfd p{fd, POLLIN, 0};
        while (got < 4 && ::poll(&p, 1, 30000) > 0) {
          const ssize_t n = ::recv(fd, buf + got, 4 - got, 0);
          if (n <= 0) break;
          got += static_cast<std::size_t>(n);
        }
        if (got == 4)
          r.value = DecodePeerReply(buf);
        else
          r.error = "no reply";
      }
      ::close(fd);
      return r;
    });
    if (c.modal) {
      QDialog modal;
      modal.setModal(true);
      modal.show();
      ASSERT_TRUE(test::WaitFor([&] { return server.queuedRequests() == 1; }));
      // The end of its sending arrives while it waits.
      ASSERT_TRUE(test::WaitFor([&] { return ClientsSendingEnded(server); }));
      EXPECT_EQ(server.queuedRequests(), 1u);
      modal.close();
    }
    const Reply r = Await(f);
    EXPECT_EQ(r.error, "") << c.bytes.size() << c.shutSending << c.modal;
    EXPECT_EQ(r.value, c.reply) << c.bytes.size() << c.shutSending << c.modal;
  }
  EXPECT_EQ(calls, 2);

  // A client that closes its socket altogether while its request waits has gone: the
  // request is not run.
  {
    QDialog modal;
    modal.setModal(true);
    modal.show();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    ASSERT_TRUE(test::WaitFor([&] { return server.queuedRequests() == 1; }));
    ::close(fd);
    ASSERT_TRUE(test::WaitFor([&] { return server.queuedRequests() == 0; }));  // let go of
    modal.close();
    Spin(200);
  }
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(request(Frame({"A", 1.0f, 0.1f})).value, 1000);  // the link still serves
}

TEST_F(PeerServerTest, FiveClientsAtOnceAreTakenOneAtATime) {
  std::vector<std::future<Reply>> fs;
  for (int i = 1; i <= 5; ++i)
    fs.push_back(send(Frame({"C" + std::to_string(i), static_cast<float>(i), 0.1f})));
  for (int i = 1; i <= 5; ++i) {
    const Reply r = Await(fs[i - 1]);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.value, 1000 * i);
  }
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(maxDepth, 1);  // never nested
}

TEST_F(PeerServerTest, ARequestWaitsWhileAModalDialogIsOpen) {
  QDialog modal;
  modal.setModal(true);
  modal.show();
  Spin(20);
  ASSERT_EQ(QApplication::activeModalWidget(), &modal);
  auto f = send(Frame({"Wait", 2.0f, 0.1f}));
  ASSERT_TRUE(test::WaitFor([&] { return server.queuedRequests() == 1; }));
  Spin(300);  // a few rounds of the queue's poll: the request is still not taken
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(server.queuedRequests(), 1u);
  modal.close();
  const Reply r = Await(f);
  EXPECT_EQ(r.value, 2000);
  EXPECT_EQ(calls, 1);
}

TEST_F(PeerServerTest, ARequestThatCannotBeTakenInTimeIsAnsweredBusy) {
  server.setBusyTimeout(200);
  QDialog modal;
  modal.setModal(true);
  modal.show();
  Spin(20);
  const Reply r = request(Frame({"Busy", 2.0f, 0.1f}));
  EXPECT_EQ(r.value, kPeerBusy);
  EXPECT_EQ(calls, 0);
  modal.close();
}

TEST_F(PeerServerTest, AnotherUserIsRefused) {
  server.setAllowedUid(geteuid() + 1);  // as if this process were someone else
  const Reply r = request(Frame({"Other", 2.5f, 0.08f}));
  EXPECT_NE(r.error, "");
  EXPECT_EQ(calls, 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "Refused a peer of another user."), log.end());
}

TEST_F(PeerServerTest, AProcessOfASecondUidCannotReachTheSocket) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to switch to a second uid";
  const std::string path = server.socketPath().toStdString();
  const std::string frame = Frame({"Intruder", 2.5f, 0.08f});
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    std::int32_t reply = 0;
    _exit(SendPeerBytes(path, frame, &reply, 2000).empty() ? 0 : 1);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) Spin(10);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // refused
  EXPECT_EQ(calls, 0);
}

TEST(PeerUid, TheOtherEndOfASocketPairIsThisUser) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  uid_t uid = 12345;
  EXPECT_TRUE(PeerUidOf(fds[0], &uid));
  EXPECT_EQ(uid, geteuid());
  ::close(fds[0]);
  ::close(fds[1]);
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  EXPECT_FALSE(PeerUidOf(pipefd[0], &uid));  // not a socket: refused
  ::close(pipefd[0]);
  ::close(pipefd[1]);
}

TEST_F(PeerServerTest, ASecondInstanceLeavesTheLiveSocketAlone) {
  PeerLinkServer second;
  std::vector<std::string> secondLog;
  second.log = [&](const std::string& l) { secondLog.push_back(l); };
  EXPECT_FALSE(second.listen(folder.path()));
  ASSERT_EQ(secondLog.size(), 1u);
  EXPECT_EQ(secondLog[0].rfind("Peer link unavailable", 0), 0u) << secondLog[0];
  EXPECT_EQ(request(Frame({"A", 3.0f, 0.1f})).value, 3000);  // the first still serves
}

TEST(PeerServerStale, AStaleSocketIsReplaced) {
  QTemporaryDir folder;
  const std::string path = folder.path().toStdString() + "/" + kPeerSocketName;
  // A socket file left by a program that ended.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  PeerLinkServer server;
  EXPECT_TRUE(server.listen(folder.path()));
}

TEST(PeerSocketFolder, TheRuntimeFolderIsUsedOnlyWhenPrivate) {
  QTemporaryDir runtime;  // mode 0700
  const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  EXPECT_EQ(PeerSocketFolder(), runtime.path());
  QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
  const QString fallback = PeerSocketFolder();
  EXPECT_NE(fallback, runtime.path());
  EXPECT_FALSE(fallback.isEmpty());
  qputenv("XDG_RUNTIME_DIR", old);
}

}  // namespace
}  // namespace jyx
