#pragma once
// Desktop web GET on libcurl's multi interface. Nothing blocks: the transfers advance once per frame on
// the main thread (in the frame's input phase), and a routine waits for IsDone() in its update phase.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/services/Services.h"

namespace engine {

class CurlWebService final : public WebService {
public:
    struct Settings {
        std::chrono::milliseconds timeout{15000};  // the whole transfer, connection included
        std::size_t maxBodyBytes = 16u << 20;      // a longer answer is a data processing error
    };

    explicit CurlWebService(Runtime& runtime);
    CurlWebService(Runtime& runtime, Settings settings);
    ~CurlWebService() override;
    CurlWebService(const CurlWebService&) = delete;
    CurlWebService& operator=(const CurlWebService&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;

    // Advances every transfer without blocking and finishes those that ended. The frame hook calls it.
    void Poll();
    // Blocks up to max for network activity; for tools and tests that pump frames, never the game loop.
    void WaitForActivity(std::chrono::milliseconds max);
    std::size_t PendingCount() const { return _pending.size(); }

private:
    class Request;

    Runtime& _runtime;
    Settings _settings;
    void* _multi = nullptr;  // CURLM*, kept out of this header
    int _hook = 0;
    std::unordered_map<void*, std::shared_ptr<Request>> _pending;  // by CURL* easy handle
};

}  // namespace engine
