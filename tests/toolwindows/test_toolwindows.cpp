// The small tool windows: heat pump library and viewer, update check against a loopback
// server started here, system information from fixed facts, about box, themes, and
// their main-menu items.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <memory>

#include "app/desktopfile.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/startup.h"
#include "app/theme.h"
#include "app/toolwindowset.h"
#include "charts/chartwindow.h"
#include "document/documentstate.h"
#include "forms/toolwindowforms.h"
#include "platform/settingsstore.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"
#include "tests/support/waitfor.h"
#include "toolwindows/connectplonwindow.h"
#include "toolwindows/heatpumplib.h"
#include "toolwindows/heatpumpwindow.h"
#include "toolwindows/smallwindows.h"
#include "toolwindows/sysinfo.h"
#include "toolwindows/updatecheck.h"
#include "toolwindows/updatewindow.h"

namespace jyx::test {
namespace {

// Ratios of a real size at every temperature drawn.
const char* kCoef = "1.5 0.000001 -0.0002 0.2 0 0 1.1 0.001 0 0.4 -0.005 0.00002";

// Heat pump library --------------------------------------------------------------------------

TEST(HeatPumpLib, BrandsModelsAndCounts) {
  // Each block is a brand name line, a model count line, and then a name line and a twelve-number
  // line for every model. Here "None" has the count line "0 models" and is still read as a brand
  // with no models. "Three" holds a model called "Three", and "One" appears a second time at the
  // end.
  const std::string text = std::string("One\r\n1\r\nM1\r\n") + kCoef +
                           "\r\n\r\n\r\nNone\r\n0 models\r\nThree\r\n3\r\nA\r\n" + kCoef +
                           "\r\nB\r\n" + kCoef + "\r\nThree\r\n" + kCoef + "\r\nOne\r\n1\r\nX\r\n" +
                           kCoef + "\r\n";
  const HeatPumpLibrary lib = ParseHeatPumpLibrary(text);
  // Google Test evaluates the streamed message only when the check fails, so front() runs only on
  // a non-empty list.
  EXPECT_TRUE(lib.problems.empty()) << lib.problems.front();
  // The blank lines after the first block and before "None" do not become brands, so four blocks
  // give four brands.
  ASSERT_EQ(lib.brands.size(), 4u);  // the empty lines between blocks are skipped
  EXPECT_EQ(lib.brands[0].name, "One");
  EXPECT_EQ(lib.brands[1].name, "None");
  EXPECT_TRUE(lib.brands[1].models.empty());
  // A model named like a brand and a brand listed twice stay what they are.
  ASSERT_EQ(lib.brands[2].models.size(), 3u);
  EXPECT_EQ(lib.brands[2].models[2].name, "Three");
  EXPECT_EQ(lib.brands[3].name, "One");
  EXPECT_EQ(lib.brands[3].models[0].name, "X");
  // These are the third and last numbers of kCoef, compared exactly with the same literals written
  // in the source.
  EXPECT_EQ(lib.brands[0].models[0].coef[2], -0.0002);
  EXPECT_EQ(lib.brands[0].models[0].coef[11], 0.00002);

  // A count of 0 takes the singular form, like 1. The count 3 takes the plural.
  EXPECT_EQ(ModelCountText(0), "(0 model)");
  EXPECT_EQ(ModelCountText(1), "(1 model)");
  EXPECT_EQ(ModelCountText(3), "(3 models)");
}

TEST(HeatPumpLib, MalformedLinesAreReportedWithTheirLineNumber) {
  // Each case gives the library text, the brands expected, the models kept in the first brand, and
  // the start of the single problem reported.
  const struct {
    std::string text;
    std::size_t brands;
    std::size_t modelsOfFirst;
    const char* problem;
  } cases[] = {
      // a coefficient that is not a number: that model is left out
      {std::string("B\n2\nM1\n1 2 x 4 5 6 7 8 9 10 11 12\nM2\n") + kCoef + "\n", 1, 1,
       "Heatpump.lib line 4: 12 numbers expected for M1"},
      // too few numbers
      {"B\n1\nM1\n1 2 3\n", 1, 0, "Heatpump.lib line 4: 12 numbers expected for M1"},
      // a count that is not a number ends the reading
      {std::string("B\n1\nM\n") + kCoef + "\nC\nmany\nD\n1\n", 1, 1,
       "Heatpump.lib line 6: the model count is not a whole number: \"many\""},
      // the file ends inside a block
      {"B\n3\nM1\n", 1, 0, "Heatpump.lib line 3: the file ends within the models of B"},
      // not finite
      {"B\n1\nM1\ninf 0 0 0 0 0 0 0 0 0 0 0\n", 1, 0,
       "Heatpump.lib line 4: 12 numbers expected for M1"},
      // numbers whose curve overflows where it is drawn: named with the curve and where
      {std::string("B\n2\nM1\n") + kCoef + "\nM2\n1 0 0 1 0 0 1 0 0 5e306 5e306 5e306\n", 1, 1,
       "Heatpump.lib line 6: the curve Power/QH of M2 overflows at 50 °F"},
      {"B\n1\nM1\n0 0 1e306 0 0 0 0 0 0 0 0 0\n", 1, 0,
       "Heatpump.lib line 4: the curve Rej/QC of M1 overflows at 20 °F"},
      // numbers no real curve has, though they stay finite where drawn
      {std::string("B\n2\nM1\n") + kCoef + "\nM2\n1e39 0 0 1 0 0 1 0 0 1 0 0\n", 1, 1,
       "Heatpump.lib line 6: the curve Rej/QC of M2 reaches 1"},
      {"B\n1\nBig one\n1 0 0 1 0 0 1 0 0.002 1 0 0\n", 1, 0,
       "Heatpump.lib line 4: the curve Abs/QC of Big one reaches 10.248 at 68 °F; a real "
       "performance ratio lies between -10 and 10"},
      {"B\n1\nM1\n1 0 0 -10.5 0 0 1 0 0 1 0 0\n", 1, 0,
       "Heatpump.lib line 4: the curve Power/QC of M1 reaches -10.5 at 20 °F"},
  };
  // The twelve numbers form four quadratics. Numbers 0–2 give Rej/QC and 3–5 give Power/QC,
  // checked from 20 °F. Numbers 6–8 give Abs/QC and 9–11 give Power/QH, checked from 50 °F. For
  // "Big one", 1 + 0.002×68² = 10.248 is the first value past 10 (67² gives 9.978), hence 68 °F.
  for (const auto& c : cases) {
    const HeatPumpLibrary lib = ParseHeatPumpLibrary(c.text);
    // This is an assertion and not an expectation, because brands[0] is read on the next line.
    ASSERT_EQ(lib.brands.size(), c.brands) << c.text;
    EXPECT_EQ(lib.brands[0].models.size(), c.modelsOfFirst) << c.text;
    ASSERT_EQ(lib.problems.size(), 1u) << c.text;
    // rfind with position 0 only tests whether the problem starts with the expected text. The 1e39
    // case therefore passes while its message goes on past "reaches 1".
    EXPECT_EQ(lib.problems[0].rfind(c.problem, 0), 0u) << lib.problems[0];
  }
  // Empty text gives no brands and does not fail.
  EXPECT_TRUE(ParseHeatPumpLibrary("").brands.empty());
}

TEST(HeatPumpLib, AtMost1001BrandLinesAreRead) {
  std::string text;
  // This builds 1100 brand blocks, each with a count of 0 and no model lines.
  for (int i = 0; i < 1100; ++i) text += "B" + std::to_string(i) + "\n0\n";
  // Reading stops after the 1001st brand, and the blocks after it are dropped.
  EXPECT_EQ(ParseHeatPumpLibrary(text).brands.size(), 1001u);
}

TEST(HeatPumpLib, FormulaLabels) {
  // The near-zero T term is left out here, while the constant is always written. The third case
  // shows -0.000003 written with an exponent and 0.000002 left out.
  EXPECT_EQ(FormatQuadratic(1.5, 0.000001, -0.25), "=1.5-0.25×T²");
  EXPECT_EQ(FormatQuadratic(0, 0.5, 0.002), "=0+0.5×T+0.002×T²");
  EXPECT_EQ(FormatQuadratic(-2.5, -0.000003, 0.000002), "=-2.5-3E-006×T");
}

TEST(HeatPumpLib, TheShippedLibraryReadsCleanly) {
  // The real library file shipped with the test data is read from the source tree.
  const std::string text = readFile(JYX_TEST_SOURCE_DIR "/data/folder/Heatpump.lib");
  const HeatPumpLibrary lib = ParseHeatPumpLibrary(text);
  EXPECT_TRUE(lib.problems.empty());
  ASSERT_GE(lib.brands.size(), 3u);
  for (const HeatPumpBrand& b : lib.brands) {
    // Every brand in the real file declares exactly as many models as follow it.
    EXPECT_EQ(static_cast<int>(b.models.size()), b.declaredModels);
    for (const HeatPumpModel& m : b.models) {
      const auto& c = m.coef;
      // Ratios of a working heat pump: power below capacity, rejection above 1,
      // absorption below 1, over the temperatures drawn.
      for (int t = 20; t <= 80; ++t) {
        // Numbers 0–2 must stay above 1 and numbers 3–5 above 0 at every whole degree from 20 to
        // 80 °F.
        EXPECT_GT(Quadratic(c[0], c[1], c[2], t), 1.0) << m.name << " " << t;
        EXPECT_GT(Quadratic(c[3], c[4], c[5], t), 0.0) << m.name << " " << t;
      }
      for (int t = 50; t <= 130; ++t) {
        // Numbers 6–8 must stay below 1 and numbers 9–11 above 0 at every whole degree from 50 to
        // 130 °F.
        EXPECT_LT(Quadratic(c[6], c[7], c[8], t), 1.0) << m.name << " " << t;
        EXPECT_GT(Quadratic(c[9], c[10], c[11], t), 0.0) << m.name << " " << t;
      }
      // B0/W35 (95 °F supply): COP between 3.5 and 5.5.
      const double cop = 1.0 / Quadratic(c[9], c[10], c[11], 95);
      EXPECT_GT(cop, 3.5) << m.name;
      EXPECT_LT(cop, 5.5) << m.name;
    }
  }
}

// Heat pump viewer ---------------------------------------------------------------------------

class HeatPumpViewer : public ShellTest {
 protected:
  std::unique_ptr<HeatPumpWindow> w;
  void SetUp() override {
    ShellTest::SetUp();
    // The folder callback is called when the window reads the library, so a file written after
    // construction is still found. The callback ends with a slash so that a file name can follow
    // it directly.
    w = std::make_unique<HeatPumpWindow>([this] { return dir() + "/"; }, test::services(),
                                         test::charts());
  }
  Ui::HPForm& f() { return w->form(); }
  // Series k belongs to the k-th check box. An unticked box leaves its series with no points.
  const QList<QPointF>& points(int k) { return w->chart().series(k).points; }
};

TEST_F(HeatPumpViewer, ShowsBrandsModelsFormulasAndCurves) {
  // Two brands are written. The second brand's first model has all zeros, which is why its first
  // formula is just "=0".
  writeFile(dir("Heatpump.lib"), std::string("One\r\n1\r\nM1\r\n") + kCoef +
                                     "\r\nThree\r\n3\r\nA\r\n0 0 0 0 0 0 0 0 0 0 0 0\r\nB\r\n" +
                                     kCoef + "\r\nC\r\n" + kCoef + "\r\n");
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  EXPECT_EQ(w->windowTitle(), "Heat pump selection");
  EXPECT_EQ(f().Brands->count(), 2);
  EXPECT_EQ(f().Models->count(), 1);
  EXPECT_EQ(f().mynum->text(), "(1 model)");
  // From kCoef, 1.5, 0.000001 and -0.0002 give this label with the tiny T term left out. Numbers
  // 3–5 (0.2, 0, 0) give "=0.2".
  EXPECT_EQ(f().c[0]->text(), QString::fromUtf8("=1.5-0.0002×T²"));
  EXPECT_EQ(f().c[1]->text(), "=0.2");
  // Only the first curve is ticked at start: 20..80 °F.
  EXPECT_EQ(points(0).size(), 61);
  EXPECT_EQ(points(0)[0].x(), 20);
  // At T = 20 the value is 1.5 + 0.00002 − 0.08 = 1.42002.
  EXPECT_DOUBLE_EQ(points(0)[0].y(), 1.5 + 0.000001 * 20 - 0.0002 * 400);
  for (int k = 1; k < 4; ++k) EXPECT_TRUE(points(k).isEmpty());

  // The next brand through the keyboard: its model list, its first model.
  f().Brands->setFocus();
  // Moving the brand selection refills the model list and selects its first model, so the labels
  // follow model A.
  QTest::keyClick(f().Brands, Qt::Key_Down);
  EXPECT_EQ(f().Brands->currentIndex(), 1);
  EXPECT_EQ(f().Models->count(), 3);
  EXPECT_EQ(f().mynum->text(), "(3 models)");
  EXPECT_EQ(f().c[0]->text(), "=0");
  f().Models->setFocus();
  QTest::keyClick(f().Models, Qt::Key_Down);
  // The second model of "Three" is B, whose numbers are kCoef.
  EXPECT_EQ(w->HeatPumpCoef()[11], 0.00002);

  // Ticking the heating ratios draws 50..130 °F.
  QTest::mouseClick(f().CheckBox[3], Qt::LeftButton, {}, QPoint(5, f().CheckBox[3]->height() / 2));
  EXPECT_TRUE(f().CheckBox[3]->isChecked());
  // The range 50 to 130 °F gives 81 points. The last point is at 130: 0.4 − 0.65 + 0.338 = 0.088.
  EXPECT_EQ(points(3).size(), 81);
  EXPECT_EQ(points(3)[80].x(), 130);
  EXPECT_DOUBLE_EQ(points(3)[80].y(), 0.4 - 0.005 * 130 + 0.00002 * 130 * 130);

  // All unticked: an empty chart that keeps its axis title.
  for (QCheckBox* b : f().CheckBox) b->setChecked(false);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(points(k).isEmpty());
  EXPECT_EQ(w->chart().axisX()->titleText(), "Temp (F)");
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST_F(HeatPumpViewer, AMissingLibraryGivesOneBoxPerShowing) {
  w->show();
  // With no file in the folder, a single box is shown, and the brand list shows the same text as
  // its only item.
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Could not find Heatpump.lib"});
  EXPECT_EQ(f().Brands->count(), 1);
  EXPECT_EQ(f().Brands->itemText(0), "Could not find Heatpump.lib");
  EXPECT_EQ(f().Models->count(), 0);
  w->hide();
  w->show();
  // The second showing reads the library again and adds a second box.
  EXPECT_EQ(boxTexts().size(), 2u);
}

TEST_F(HeatPumpViewer, ALibraryBeyondTheCapIsNotReadAndSaysSo) {
  // The file is one byte over the size cap, so the library is refused before it is parsed.
  writeFile(dir("Heatpump.lib"), std::string(kMaxHeatPumpLibBytes + 1, '\n'));
  w->show();
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("too large"), std::string::npos) << boxTexts()[0];
  EXPECT_EQ(f().Models->count(), 0);
}

TEST_F(HeatPumpViewer, AMalformedLibraryIsReportedOnceAndTheRestShown) {
  // "Bad" has only two numbers and is dropped. "Good" is kept, and the count of 2 is still
  // accepted.
  writeFile(dir("Heatpump.lib"), std::string("B\n2\nBad\n1 2\nGood\n") + kCoef + "\n");
  w->show();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Heatpump.lib line 4: 12 numbers expected for Bad"});
  EXPECT_EQ(f().Models->count(), 1);
  EXPECT_EQ(f().Models->itemText(0), "Good");
}

// Update check -------------------------------------------------------------------------------

/// Serves one fixed answer on the loopback address to every request.
class LoopbackServer : public QObject {
 public:
  // status goes after "HTTP/1.1 " in the status line of every answer.
  QByteArray status = "200 OK";
  QByteArray headers;  // more header lines, each ending with CR LF
  QByteArray body;
  int requests = 0;
  QByteArray lastPath;

  LoopbackServer() {
    // Port 0 lets the system choose a free port, which url() reads back later.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      // All connections waiting at this moment are drained, because one signal can stand for
      // several.
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          // Data is collected per socket until the blank line that ends the request headers. Only
          // then is the request counted and answered, and any request body is ignored.
          buf_[s] += s->readAll();
          if (!buf_[s].contains("\r\n\r\n")) return;
          ++requests;
          // The second space-separated token of the request line is the path that was asked for.
          lastPath = buf_[s].split(' ').value(1);
          // The answer is written all at once, with Connection: close, and the socket is then
          // disconnected. Each request therefore uses its own connection.
          s->write("HTTP/1.1 " + status + "\r\n" + headers +
                   "Content-Type: text/plain\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
          s->disconnectFromHost();
        });
        // The socket is deleted through the event loop once the peer has gone.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QUrl url() const {
    // The address is the loopback address with the chosen port and the update path, so it passes
    // the check that allows plain http on loopback.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(kUpdatePath));
  }

 private:
  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> buf_;
};

class UpdateCheck : public ShellTest {
 protected:
  LoopbackServer server;
  std::unique_ptr<UpdateWindow> w;
  void SetUp() override {
    ShellTest::SetUp();
    w = std::make_unique<UpdateWindow>(test::services());
    w->setUrl(server.url());
  }
  QStringList memo() { return w->form().Memo1->toPlainText().split('\n'); }
  // The spy is connected before the check starts, so a quick finish is not missed. The button
  // stays disabled until checkFinished arrives.
  void check() {
    QSignalSpy done(w.get(), &UpdateWindow::checkFinished);
    w->CheckForUpdate();
    EXPECT_FALSE(w->form().BtnCheck->isEnabled());  // until the answer
    ASSERT_TRUE(done.wait(kWaitLimitMs));
    EXPECT_TRUE(w->form().BtnCheck->isEnabled());
  }
};

TEST_F(UpdateCheck, TheCurrentVersionShowsTheNewsFromTheFirstMarkedLine) {
  // The text is the name, the version, the file and then free lines. Since 4.3 is the current
  // version, the memo keeps only the lines from "# News" on, shown as plain text with no markup.
  server.body = "JYX\r\n4.3\r\njyx43.zip\r\nold news\r\n# News\r\nline & <b>not bold</b>\r\n";
  check();
  EXPECT_EQ(server.lastPath, kUpdatePath);
  // The memo starts with an empty line and two status lines, then an empty line, then the news.
  EXPECT_EQ(memo(),
            (QStringList{"", " - Current version: 4.3", " - You have the most recent version", "",
                         "# News", "line & <b>not bold</b>"}));
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST_F(UpdateCheck, ANewerVersionIsAnnouncedAndShowsTheWindow) {
  // 4.31 is newer, so the status lines come first, followed by every line after the third. The
  // window is also shown.
  server.body = "JYX\n4.31\njyx431.zip\nHow to install\n";
  check();
  EXPECT_EQ(memo(), (QStringList{"", " - Newer version exists", " - Your version: 4.3",
                                 " - Available version: 4.31",
                                 " - See instructions below how to install", "How to install"}));
  EXPECT_TRUE(w->isVisible());
}

TEST_F(UpdateCheck, ATextThatCannotBeReadIsShownAsLoaded) {
  // These texts are a version with no file line, a comma decimal point, and a thousands separator.
  // Each one is shown just as loaded, trimmed, with no box.
  for (const QByteArray& body : {QByteArray("JYX\n4.31"), QByteArray("JYX\n4,31\nf\nnews"),
                                 QByteArray("JYX\n1,004.3\nf\n")}) {
    server.body = body;
    check();
    EXPECT_EQ(w->form().Memo1->toPlainText(), QString::fromLatin1(body).trimmed());
  }
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST_F(UpdateCheck, ServerErrorsAndRefusedConnectionsGiveOneBox) {
  server.status = "404 Not Found";
  server.body = "gone";
  // A 404 leaves the memo empty and gives one box that names the reason phrase. The box text has
  // no final full stop.
  check();
  EXPECT_TRUE(w->form().Memo1->toPlainText().isEmpty());
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("Not Found"), std::string::npos) << boxTexts()[0];
  EXPECT_NE(boxTexts()[0].back(), '.');

  test::messages().reset();
  // A port held by a socket that does not listen: connections to it are refused, and no
  // test running beside this one can take the port meanwhile.
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(held, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Binding to port 0 chose the port, and getsockname reads which one it was.
  ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  w->setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(ntohs(addr.sin_port))));
  check();
  ::close(held);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("refused"), std::string::npos) << boxTexts()[0];
}

TEST_F(UpdateCheck, AServerThatNeverAnswersIsNamedAsSuch) {
  // Connections are taken (the listening socket's backlog) but never answered.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  w->setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort())));
  // A timeout of 200 ms is reported as "0.2 s" in the box.
  w->setTimeout(200);
  check();
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("The update server did not answer within 0.2 s"), std::string::npos)
      << boxTexts()[0];
  // The box speaks of the time limit and not of a cancelled request.
  EXPECT_EQ(boxTexts()[0].find("cancel"), std::string::npos) << boxTexts()[0];
  EXPECT_TRUE(w->form().Memo1->toPlainText().isEmpty());
  // The default timeout is reported as 15 s.
  EXPECT_EQ(UpdateTimeoutText(kUpdateTimeoutMs)
                .toStdString()
                .rfind("The update server did not answer within 15 s.", 0),
            0u);
}

TEST_F(UpdateCheck, AnAddressThatIsNotSecureIsNotFetched) {
  // This is plain http to a host that is not loopback, so it is refused before any request is
  // made.
  w->setUrl(QUrl("http://jyx.halvek.example/UpdateInfo/JYX/4/jyx.txt"));
  check();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"The update address "
                                     "http://jyx.halvek.example/UpdateInfo/JYX/4/jyx.txt is not "
                                     "a secure (https) address"});
  EXPECT_EQ(server.requests, 0);
}

TEST_F(UpdateCheck, ARedirectLeavesTheLoopbackAddressOnlyForHttps) {
  // To plain HTTP on another computer: refused before anything is asked there.
  server.status = "302 Found";
  // The first server answers 302 with this Location, pointing to plain http on another host.
  server.headers = "Location: http://jyx.halvek.example/jyx.txt\r\n";
  check();
  // Only the request to the loopback server was made. The redirect target is refused without a
  // request.
  EXPECT_EQ(server.requests, 1);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"The update server redirects to "
                                                 "http://jyx.halvek.example/jyx.txt, which is "
                                                 "not a secure (https) address"});
  EXPECT_TRUE(w->form().Memo1->toPlainText().isEmpty());

  // To the loopback address again: followed.
  test::messages().reset();
  LoopbackServer second;
  second.body = "JYX\n4.31\njyx431.zip\nHow to install\n";
  // The Location now points to the second loopback server, which has a newer version to report.
  server.headers = "Location: " + second.url().toEncoded() + "\r\n";
  check();
  EXPECT_EQ(second.requests, 1);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(memo().value(3), " - Available version: 4.31");

  const QUrl loop("http://127.0.0.1:8080/a"), https("https://jyx.halvek.example/a");
  // A redirect may go from loopback to https and from https to https. It may not go from https to
  // plain http, even on loopback, nor to http on another host, nor to another scheme.
  EXPECT_TRUE(UpdateRedirectAllowed(loop, https));
  EXPECT_TRUE(UpdateRedirectAllowed(https, https));
  EXPECT_FALSE(UpdateRedirectAllowed(https, loop));  // never less safe
  EXPECT_FALSE(UpdateRedirectAllowed(loop, QUrl("http://192.168.1.2/a")));
  EXPECT_FALSE(UpdateRedirectAllowed(loop, QUrl("ftp://127.0.0.1/a")));
}

TEST_F(UpdateCheck, AnOversizedAnswerIsRefused) {
  // A body of 300 KiB is over the size cap, so the answer gives one box and nothing else.
  server.body = QByteArray(300 * 1024, 'x');
  check();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"The answer of the update server is too large"});
}

TEST(UpdateText, VersionNumbersAndAddresses) {
  float v = 0;
  // Spaces around the number are accepted. Only digits, one dot and digits are read, so signs,
  // commas, exponents and a missing side are refused.
  EXPECT_TRUE(ParseVersionNumber(" 4.31 ", &v));
  EXPECT_EQ(v, 4.31f);
  EXPECT_TRUE(ParseVersionNumber("4.3", &v));
  // 4.3 is at most kNewerThan, so only a version above that counts as newer.
  EXPECT_LE(v, kNewerThan);  // 4.3 as a float is the current version
  for (const char* bad : {"4,31", "1,004.3", "-4.3", "+4.3", "4.", ".5", "4.3e0", "", "v4.3"})
    EXPECT_FALSE(ParseVersionNumber(bad, &v)) << bad;
  // The locale changes nothing.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_TRUE(ParseVersionNumber("4.31", &v));
  EXPECT_EQ(v, 4.31f);
  // The C locale is restored, so later tests are not affected by the German one.
  QLocale::setDefault(QLocale::c());

  // A UTF-8 byte order mark is removed. A UTF-16 little-endian mark makes the text read as UTF-16.
  // A byte that is not valid UTF-8 falls back to Windows-1252.
  EXPECT_EQ(DecodeVersionText("\xEF\xBB\xBFx\xC3\xA9"), QString::fromUtf8("x\xC3\xA9"));
  EXPECT_EQ(DecodeVersionText(QByteArray("\xFF\xFEx\0", 4)), "x");
  EXPECT_EQ(DecodeVersionText("\xE9"), QString::fromUtf8("\xC3\xA9"));  // Windows-1252

  // A most-recent text without a marked line: the news part is empty.
  EXPECT_EQ(InterpretVersionText("a\n4.3\nb\nnews\n").memo.size(), 4);

  EXPECT_TRUE(UpdateUrlAllowed(QUrl(kDefaultUpdateUrl)));
  EXPECT_TRUE(UpdateUrlAllowed(QUrl("http://127.0.0.1:8080/x")));
  EXPECT_FALSE(UpdateUrlAllowed(QUrl("http://jyx.halvek.example/x")));
  EXPECT_FALSE(UpdateUrlAllowed(QUrl("ftp://127.0.0.1/x")));
  EXPECT_FALSE(UpdateUrlAllowed(QUrl("file:///etc/passwd")));
}

// System information ---------------------------------------------------------------------

class FixedFacts : public SystemFactsProvider {
 public:
  SystemFacts f;
  // The facts are returned by value at each call, so a change to f shows at the next showing.
  SystemFacts facts() const override { return f; }
};

SystemFacts SampleFacts() {
  SystemFacts f;
  f.computerName = "host";
  f.platform = "Linux";
  f.architecture = "paX64";
  f.osVersionText = "Linux 6.1.0";
  f.style = "Luna";
  f.totalPhys = std::uint64_t{24} << 30;                                  // 24 GiB
  // This is 10 GiB plus half a MiB, which is 10240.5 MiB and rounds to the even 10240.
  f.availPhys = (std::uint64_t{10} << 30) + (std::uint64_t{1} << 19);     // + 0.5 MiB
  // This is 3.5 MiB, which rounds to 4 by the same rule of halves to the even number.
  f.totalPageFile = (std::uint64_t{3} << 20) + (std::uint64_t{1} << 19);  // 3.5 MiB
  f.availPageFile = 0;
  f.memoryLoad = 58;
  return f;
}

TEST(SystemInfo, FortyNineLinesWithTheEmptyOnesInPlace) {
  SystemFacts f = SampleFacts();
  const std::vector<std::string> lines = SystemInfoLines(f);
  ASSERT_EQ(lines.size(), 49u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool empty = i + 1 == 21 || i + 1 == 32 || i + 1 == 39 || i + 1 == 43;
    EXPECT_EQ(lines[i].empty(), empty) << i + 1 << ": " << lines[i];
  }
  EXPECT_EQ(lines[0], "Computer Name                      : host");
  EXPECT_EQ(lines[2], "Version                            : 4.3. March 27, 2024");
  EXPECT_EQ(lines[6], "MAC Address                        : ");  // unreadable: empty
  EXPECT_EQ(lines[7], "TOSVersion.ToString                : Linux 6.1.0.");
  EXPECT_EQ(lines[13], "Is 64 Bit?                         : Yes");
  EXPECT_EQ(lines[19], "System Manufacturer                : ");
  EXPECT_EQ(lines[37], "Style                              : Luna");
  EXPECT_EQ(lines[43], "Memory                             : 24 GB");
  EXPECT_EQ(lines[44], "Memory in use                      : 58 %");
  // 24 GiB in bytes does not fit in 32 bits, so this line shows that 64-bit sizes are used.
  EXPECT_EQ(lines[45], " - 24576 MB of physical memory");                 // 64-bit figures
  EXPECT_EQ(lines[46], " - 10240 MB of available physical memory");       // 10240.5 -> even
  EXPECT_EQ(lines[47], " - 4 MB that can be stored in the paging file");  // 3.5 -> 4
  EXPECT_EQ(lines[48], " - 0 MB available in the paging file");

  // On Windows, major version 10 with build 22000 adds "[Win 11]". Build 19045 gives the plain
  // text with its full stop.
  f.platform = "Windows";
  f.osMajor = 10;
  f.osBuild = 22000;
  EXPECT_EQ(SystemInfoLines(f)[7], "TOSVersion.ToString                : Linux 6.1.0 [Win 11]");
  EXPECT_EQ(SystemInfoLines(f)[19], "System Manufacturer                :  OE604");
  f.osBuild = 19045;
  EXPECT_EQ(SystemInfoLines(f)[7], "TOSVersion.ToString                : Linux 6.1.0.");
  // Only the x64 architecture counts as 64-bit, so x86 gives "No".
  f.architecture = "paX86";
  EXPECT_EQ(SystemInfoLines(f)[13], "Is 64 Bit?                         : No");
}

TEST(SystemInfo, MemoryFromProcMeminfo) {
  SystemFacts f;
  // MemTotal of 25165824 kB is 24 GiB. The avail value comes from MemAvailable (6 GiB), and
  // MemFree is not used. The page file sizes add swap to memory: 24 + 2 = 26 GiB in total and 6 +
  // 1 = 7 GiB available. The load is (24 − 6) / 24 = 75 %.
  MemInfoFromText(
      "MemTotal:       25165824 kB\nMemFree: 1 kB\nMemAvailable:   6291456 kB\n"
      "SwapTotal:      2097152 kB\nSwapFree:       1048576 kB\n",
      f);
  EXPECT_EQ(f.totalPhys, std::uint64_t{24} << 30);
  EXPECT_EQ(f.availPhys, std::uint64_t{6} << 30);
  EXPECT_EQ(f.totalPageFile, std::uint64_t{26} << 30);
  EXPECT_EQ(f.availPageFile, std::uint64_t{7} << 30);
  EXPECT_EQ(f.memoryLoad, 75);
  SystemFacts none;
  // Empty text leaves every value at zero.
  MemInfoFromText("", none);
  EXPECT_EQ(none.totalPhys, 0u);
  EXPECT_EQ(none.memoryLoad, 0);
  // Halves go to the even whole unit: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(RoundedUnits(std::uint64_t{5} << 19, 20), 2u);  // 2.5 MiB -> 2
  EXPECT_EQ(RoundedUnits(std::uint64_t{7} << 19, 20), 4u);  // 3.5 MiB -> 4
}

TEST(SystemInfo, TheWindowCopiesExactlyTheMemo) {
  FixedFacts facts;
  facts.f = SampleFacts();
  SysInfoWindow w(facts);
  w.showWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QString text = w.form().Memo1->toPlainText();
  EXPECT_EQ(text.split('\n').size(), 49);
  QApplication::clipboard()->clear();
  // Button1 puts exactly the memo text on the clipboard, all 49 lines.
  QTest::mouseClick(w.form().Button1, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  // Shown again, it shows the facts of that moment.
  w.close();
  facts.f.style = "Auric";
  w.showWindow();
  EXPECT_TRUE(w.form().Memo1->toPlainText().contains("Style                              : Auric"));
  // The local provider gives 49 lines as well, whatever this machine lets it read.
  LocalSystemFacts local;
  // The local provider reads this machine's facts, and any value it cannot read still leaves 49
  // lines.
  EXPECT_EQ(SystemInfoLines(local.facts()).size(), 49u);
  EXPECT_EQ(local.facts().platform, "Linux");
}

// About box and themes -----------------------------------------------------------------------

TEST(AboutBoxTest, VersionLabelAndCheckForUpdates) {
  AboutBox box(test::opener());
  int checks = 0;
  box.checkForUpdates = [&] { ++checks; };
  // The label is the same after every showing, so it is set and not added to.
  for (int i = 0; i < 2; ++i) {
    box.show();
    EXPECT_EQ(box.form().Version->text(), "Ver 4.3      March 27, 2024");
    box.hide();
  }
  EXPECT_EQ(box.windowTitle(), "About");
  EXPECT_EQ(box.form().Title->text(), "Kelmorra Planner - JYX");
  box.show();
  // The button hides the box and calls checkForUpdates exactly once.
  QTest::mouseClick(box.form().CheckUpdatesBtn, Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(checks, 1);
}

TEST_F(ShellTest, ThemesApplyAtOnceAndRoundTripThroughTheThemeFile) {
  StylesWindow w(AvailableStyleNames(), ApplyStyleByName, ActiveStyleName);
  // The style starts from "Windows" so that this test does not depend on the style left by others.
  ApplyStyleByName("Windows");
  QComboBox* box = w.form().ComboBoxStyles;
  // Fourteen names are listed, with "Aqua Light Slate" first and "Windows" last.
  ASSERT_EQ(box->count(), 14);
  EXPECT_EQ(box->itemText(0), "Aqua Light Slate");
  EXPECT_EQ(box->itemText(13), "Windows");
  w.showWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(box->currentText(), "Windows");
  const QColor startWindow = QApplication::palette().color(QPalette::Window);

  // "Auric" is the second entry: one step down from the first.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  // Moving the combo selection applies the style at once, with no button needed.
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(ActiveStyleName(), "Auric");
  // "Auric" runs on the Fusion style with a dark palette.
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#2b2b2b"));
  EXPECT_EQ(box->currentText(), "Auric");

  // Written at the end, applied at the next start.
  DocumentState s;
  // The name is written to Theme.txt in the folder, ending in CR LF.
  ASSERT_TRUE(SaveTheme(s, dir() + "/", ActiveStyleName()));
  EXPECT_EQ(readFile(dir("Theme.txt")), "Auric\r\n");
  ASSERT_TRUE(ApplyStyleByName("Windows"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), startWindow);
  // Reading the file back applies "Auric" again, as happens at start.
  ApplySavedTheme(dir() + "/", test::messages());
  EXPECT_EQ(ActiveStyleName(), "Auric");
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#2b2b2b"));

  // An unknown name applies nothing.
  EXPECT_FALSE(ApplyStyleByName("Aurik"));
  EXPECT_EQ(ActiveStyleName(), "Auric");
  // Opened again, the window shows the style in force.
  w.close();
  ApplyStyleByName("Luna");
  // showWindow selects the style in force in the combo box.
  w.showWindow();
  EXPECT_EQ(box->currentText(), "Luna");
  // "Windows" is restored for the tests that follow.
  ApplyStyleByName("Windows");
}

// Main menu ----------------------------------------------------------------------------------

TEST_F(ShellTest, TheToolItemsOpenTheirWindowsAndHiddenShortcutsWork) {
  // The working folder is the temporary folder, so files looked up there stay inside the test.
  QDir::setCurrent(tmp_.path());
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QCoreApplication::processEvents();
  ToolWindowSet& tools = *windows.tools();
  const QString unavailable = "not available";
  // The message bar label shows what a menu item said, including "not available" for items that
  // have no window.
  auto message = [&] { return w.findChild<QLabel*>("MessBar")->text(); };

  // Hidden items answer their shortcuts.
  QTest::keyClick(w.windowHandle(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(tools.connectWindow().isVisible());
  tools.connectWindow().close();
  // The main window has to be active again for the next shortcut to reach it.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Closes the next modal window once it is up, and says which it was.
  QWidget* modal = nullptr;
  // The heat pump window and the about box are modal, so the key press or trigger does not return
  // until they are closed. The timer looks every 10 ms for a modal window, closes it and records
  // which it was.
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      modal = m;
      m->close();
      closer.stop();
    }
  });
  closer.start();
  QTest::keyClick(w.windowHandle(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(modal, &tools.heatPump());

  // The message is cleared before each item, so "not available" could only come from that item.
  for (const char* item : {"Update1", "Systeminfo1", "Styles1"}) {
    w.setMessage({});
    w.action(item)->trigger();
    EXPECT_FALSE(message().contains(unavailable)) << item;
  }
  EXPECT_TRUE(tools.updates().isVisible());
  // Opening the update window starts no request.
  EXPECT_FALSE(tools.updates().checking());  // showing the window checks nothing
  EXPECT_TRUE(tools.sysInfo().isVisible());
  EXPECT_TRUE(tools.styles().isVisible());
  modal = nullptr;
  closer.start();
  w.action("About1")->trigger();
  EXPECT_EQ(modal, &tools.about());
  EXPECT_FALSE(message().contains(unavailable));
  // Boxes shown during the test, such as the heat pump window's, are cleared for later tests.
  test::messages().reset();
}

TEST_F(ShellTest, YesToTheStartupQuestionChecksForUpdates) {
  QDir::setCurrent(tmp_.path());
  LoopbackServer server;
  server.body = "JYX\n4.3\nf\n# News\n";
  // The variable that stops the start-up question is saved and removed, and the stored answer is
  // erased, so the question is asked.
  const QByteArray saved = qgetenv(kNoUpdatePromptVariable);
  qunsetenv(kNoUpdatePromptVariable);
  RegistryIniFile(kUpdatePromptKey).eraseSection(kUpdatePromptSection);
  {
    DocumentState s;
    s.env.paths.WorkDir = dir() + "/";
    MainWindow w(s, test::services());
    // The random draw is fixed at 0 so that the start-up path is the same on every run.
    w.setRandomDraw([] { return 0; });
    ProgramWindows windows(s, w, test::charts());
    UpdateWindow& updates = windows.tools()->updates();
    updates.setUrl(server.url());
    test::messages().reset();
    // The queued Yes answers the start-up question. The question comes through the event loop
    // after construction, so the spy made afterwards still sees checkFinished.
    test::messages().queueAnswers({MsgAnswer::Yes});
    QSignalSpy done(&updates, &UpdateWindow::checkFinished);
    ASSERT_TRUE(done.wait(kWaitLimitMs));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Check for updates?"});
    EXPECT_EQ(server.requests, 1);
    EXPECT_TRUE(updates.isVisible());
    EXPECT_TRUE(updates.form().Memo1->toPlainText().contains("You have the most recent version"));

    // The window's check box is the question's setting.
    QCheckBox* ask = updates.form().AskAtStart;
    EXPECT_TRUE(ask->isVisible());
    EXPECT_TRUE(ask->isChecked());
    QTest::mouseClick(ask, Qt::LeftButton, {}, QPoint(5, ask->height() / 2));
    EXPECT_FALSE(UpdatePromptEnabled());
    updates.close();
    updates.showWindow();
    EXPECT_FALSE(ask->isChecked());
  }
  // The windows are destroyed at the end of the block before the stored answer and the variable
  // are restored.
  RegistryIniFile(kUpdatePromptKey).eraseSection(kUpdatePromptSection);
  qputenv(kNoUpdatePromptVariable, saved);
  test::messages().reset();
}

}  // namespace
}  // namespace jyx::test
