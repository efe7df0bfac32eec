#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/services/CurlWebService.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A loopback HTTP server on a free port, for as long as it lives.
class LoopbackServer {
public:
    LoopbackServer() {
        _server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        _server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(600ms);
            res.set_content("late", "text/plain");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the accept loop runs would be lost and the join would hang.
        for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// A port that nothing listens on: bound once to learn a free number, then closed.
int RefusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class CurlWeb : public testing::Test {
protected:
    // Frames until the request has finished, waiting for the network between them; bounded.
    bool PumpUntilDone(CurlWebService& web, const std::shared_ptr<WebRequest>& request) {
        for (int frame = 0; frame < kMaxFrames && !request->IsDone(); ++frame) {
            web.WaitForActivity(10ms);
            host.StepFrames(1);
        }
        return request->IsDone();
    }

    static constexpr int kMaxFrames = 1000;  // 10 s of waiting at most
    LoopbackServer server;  // outlives the host, whose web service may hold a kept-alive connection
    HeadlessHost host;
};

TEST_F(CurlWeb, SuccessCarriesTheStatusAndTheBody) {
    CurlWebService web(host.GetRuntime());
    auto request = web.Get(server.Url("/hello"));
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PumpUntilDone(web, request));
    EXPECT_EQ(request->Response().outcome, WebOutcome::Success);
    EXPECT_EQ(request->Response().statusCode, 200);
    EXPECT_EQ(request->Response().body, "hi there");
    EXPECT_EQ(web.PendingCount(), 0u);
}

TEST_F(CurlWeb, AnHttpErrorStatusIsAProtocolErrorWithItsBody) {
    CurlWebService web(host.GetRuntime());
    auto request = web.Get(server.Url("/missing"));
    ASSERT_TRUE(PumpUntilDone(web, request));
    EXPECT_EQ(request->Response().outcome, WebOutcome::ProtocolError);
    EXPECT_EQ(request->Response().statusCode, 404);
    EXPECT_EQ(request->Response().body, "nope");
}

TEST_F(CurlWeb, ARefusedPortIsAConnectionError) {
    CurlWebService web(host.GetRuntime());
    auto request = web.Get("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/");
    ASSERT_TRUE(PumpUntilDone(web, request));
    EXPECT_EQ(request->Response().outcome, WebOutcome::ConnectionError);
    EXPECT_FALSE(request->Response().error.empty());
}

TEST_F(CurlWeb, ASlowAnswerTimesOutAsAConnectionError) {
    CurlWebService web(host.GetRuntime(), {.timeout = 100ms});
    auto request = web.Get(server.Url("/slow"));
    ASSERT_TRUE(PumpUntilDone(web, request));
    EXPECT_EQ(request->Response().outcome, WebOutcome::ConnectionError);
    EXPECT_NE(request->Response().error.find("imed out"), std::string::npos) << request->Response().error;
}

TEST_F(CurlWeb, AnOversizedAnswerIsADataProcessingError) {
    CurlWebService web(host.GetRuntime(), {.maxBodyBytes = 1000});
    auto request = web.Get(server.Url("/big"));
    ASSERT_TRUE(PumpUntilDone(web, request));
    EXPECT_EQ(request->Response().outcome, WebOutcome::DataProcessingError);
}

TEST_F(CurlWeb, ARoutineWaitsForTheAnswerInItsUpdatePhase) {
    Services::InstallWeb(std::make_unique<CurlWebService>(host.GetRuntime()));
    auto& web = static_cast<CurlWebService&>(Services::Web());
    std::string body;
    auto fetch = [&]() -> Task<> {
        auto request = Services::Web().Get(server.Url("/hello"));
        co_await WaitForResponse(request);
        body = request->Response().body;
    };
    Task<> t = fetch();
    for (int frame = 0; frame < kMaxFrames && !t.IsDone(); ++frame) {
        web.WaitForActivity(10ms);
        host.StepFrames(1);
    }
    EXPECT_EQ(body, "hi there");
}

TEST_F(CurlWeb, ClosingTheServiceFinishesWhatIsPending) {
    std::shared_ptr<WebRequest> request;
    {
        CurlWebService web(host.GetRuntime());
        request = web.Get(server.Url("/slow"));
        host.StepFrames(1);
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Response().outcome, WebOutcome::ConnectionError);
    host.StepFrames(1);  // the frame hook is gone with the service
}

}  // namespace
