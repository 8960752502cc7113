// The network layer against the local HTTPS server: the reply's size cap,
// time limits, cancelling and TLS (the test CA, the minimum version).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/reply_limits.h"
#include "net/transfer.h"
#include "support/local_server.h"

namespace tripdesk::net {
namespace {

using testing::LocalGeocoder;

class TransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new LocalGeocoder({"--big-bytes", "300000"}); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // A GET of `mode` at the local server, its certificate trusted.
    static void aim(Transfer& transfer, const std::string& mode, std::string& url) {
        url = server_->base_url(mode) + "?latlng=1,2";
        transfer.set(CURLOPT_URL, url.c_str());
        transfer.tls({.ca_file = server_->ca_file()});
        transfer.proxy("");
    }

    static LocalGeocoder* server_;
};

LocalGeocoder* TransferTest::server_ = nullptr;

TEST_F(TransferTest, CollectsTheWholeReplyWithinTheCap) {
    Transfer transfer;
    std::string url;
    aim(transfer, "ok", url);
    transfer.collect_reply(kServiceReplyLimit);
    const Outcome outcome = transfer.perform();
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(transfer.response_code(), 200);
    EXPECT_NE(transfer.reply().find("<formatted_address>Námestie 1,2 &amp; okolie</formatted_address>"),
              std::string::npos);
    EXPECT_FALSE(outcome.reply_cut);
}

// A reply over the cap stops the transfer with a text that says so, whether
// it announced its length or not; the memory held stays within the cap.
TEST_F(TransferTest, ReplyOverTheCapIsCutAndSaysSo) {
    for (const char* mode : {"big", "stream"}) {
        SCOPED_TRACE(mode);
        Transfer transfer;
        std::string url;
        aim(transfer, mode, url);
        transfer.collect_reply(100000);
        const Outcome outcome = transfer.perform();
        EXPECT_FALSE(outcome.ok());
        EXPECT_TRUE(outcome.reply_cut);
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_EQ(outcome.error, "odpoveď servera je väčšia ako 100000 bajtov, prenos bol prerušený");
        EXPECT_LE(transfer.reply().size(), 100000u);
    }
    // The same reply passes under a cap that fits it.
    Transfer transfer;
    std::string url;
    aim(transfer, "stream", url);
    transfer.collect_reply(kServiceReplyLimit);
    const Outcome outcome = transfer.perform();
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_GE(transfer.reply().size(), 300000u);
    EXPECT_EQ(reply_too_large_text(kServiceReplyLimit), "odpoveď servera je väčšia ako 1 MiB, prenos bol prerušený");
}

TEST_F(TransferTest, TimeLimitsEndASilentServer) {
    const Timeouts limits[] = {{.total_ms = 800}, {.stall_seconds = 1}};
    for (const Timeouts& limit : limits) {
        Transfer transfer;
        std::string url;
        aim(transfer, "hang", url);
        transfer.timeouts(limit);
        const auto start = std::chrono::steady_clock::now();
        const Outcome outcome = transfer.perform();
        EXPECT_EQ(outcome.code, CURLE_OPERATION_TIMEDOUT) << outcome.error;
        EXPECT_FALSE(outcome.cancelled);
        // Generous: the server would hold the request for a minute.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    }
}

// The caller's watch runs while the transfer waits and cancels it, here on
// a flag another thread sets; the transfer says it was cancelled.
TEST_F(TransferTest, WatchRunsWhileWaitingAndCancels) {
    Transfer transfer;
    std::string url;
    aim(transfer, "hang", url);
    std::atomic<bool> stop = false;
    std::atomic<int> calls = 0;
    transfer.watch([&] {
        ++calls;
        return !stop.load();
    });
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = transfer.perform();
    canceller.join();
    EXPECT_EQ(outcome.code, CURLE_ABORTED_BY_CALLBACK);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.error, "prenos bol zrušený");
    EXPECT_GT(calls.load(), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(outcome.reply_cut);
}

TEST_F(TransferTest, TrustsTheGivenCaBesidesTheSystemsAndNothingElse) {
    struct Case {
        const char* name;
        bool trust_test_ca;
        CURLcode expected;
    };
    const Case cases[] = {
        {"test CA given", true, CURLE_OK},
        {"system CAs only", false, CURLE_PEER_FAILED_VERIFICATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transfer transfer;
        std::string url;
        aim(transfer, "ok", url);
        if (!c.trust_test_ca) transfer.tls({});
        EXPECT_EQ(transfer.perform().code, c.expected);
    }
    Transfer transfer;
    std::string url;
    aim(transfer, "ok", url);
    transfer.tls({.ca_file = "/nonexistent/ca.pem"});
    EXPECT_EQ(transfer.perform().code, CURLE_SSL_CACERT_BADFILE);
}

TEST(TransferTls, RefusesAServerBelowTheMinimumVersion) {
    LocalGeocoder old_server({"--max-tls", "1.2"});
    const std::string url = old_server.base_url("ok") + "?latlng=1,2";
    struct Case {
        long min_version;
        bool connects;
    };
    for (const Case c : {Case{CURL_SSLVERSION_TLSv1_2, true}, Case{CURL_SSLVERSION_TLSv1_3, false}}) {
        SCOPED_TRACE(c.min_version);
        Transfer transfer;
        transfer.set(CURLOPT_URL, url.c_str());
        transfer.tls({.ca_file = old_server.ca_file(), .min_version = c.min_version});
        const Outcome outcome = transfer.perform();
        EXPECT_EQ(outcome.ok(), c.connects) << outcome.error;
    }
}

}  // namespace
}  // namespace tripdesk::net
