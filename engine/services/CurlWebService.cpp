#include "engine/services/CurlWebService.h"

#include <curl/curl.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool GlobalInit() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

WebResponse Failed(WebOutcome outcome, std::string error) {
    WebResponse r;
    r.outcome = outcome;
    r.error = std::move(error);
    return r;
}

}  // namespace

class CurlWebService::Request final : public WebRequest {
public:
    Request(std::string url, std::size_t maxBody) : _url(std::move(url)), _maxBody(maxBody) {}
    ~Request() override {
        if (_easy) curl_easy_cleanup(_easy);
    }

    bool IsDone() const override { return _done; }
    const WebResponse& Response() const override { return _response; }

    // Configures the transfer; false (and a finished request) when libcurl refuses.
    bool Start(const Settings& settings) {
        _easy = curl_easy_init();
        if (!_easy) return Finish(Failed(WebOutcome::ConnectionError, "libcurl could not make a transfer."));
        curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str());
        curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for resolver timeouts
        curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Request::OnBody);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorText);
        return true;
    }

    CURL* Easy() const { return _easy; }

    void Complete(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        WebResponse r;
        r.statusCode = status;
        r.body = std::move(_body);
        if (_tooLong) {
            r.outcome = WebOutcome::DataProcessingError;
            r.error = "The answer from " + _url + " is longer than " + std::to_string(_maxBody) + " bytes.";
        } else if (code != CURLE_OK) {
            r.outcome = WebOutcome::ConnectionError;
            r.error = _url + ": " + (_errorText[0] ? _errorText : curl_easy_strerror(code));
        } else if (status >= 400) {
            r.outcome = WebOutcome::ProtocolError;
            r.error = _url + ": HTTP " + std::to_string(status);
        } else {
            r.outcome = WebOutcome::Success;
        }
        Finish(std::move(r));
    }

    bool Finish(WebResponse r) {
        _response = std::move(r);
        _done = true;
        return false;
    }

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& request = *static_cast<Request*>(self);
        const std::size_t n = size * count;
        if (request._body.size() + n > request._maxBody) {
            request._tooLong = true;
            return 0;  // ends the transfer with a write error
        }
        request._body.append(data, n);
        return n;
    }

    std::string _url;
    std::size_t _maxBody;
    CURL* _easy = nullptr;
    std::string _body;
    bool _tooLong = false;
    bool _done = false;
    WebResponse _response;
    char _errorText[CURL_ERROR_SIZE] = {};
};

CurlWebService::CurlWebService(Runtime& runtime) : CurlWebService(runtime, Settings{}) {}

CurlWebService::CurlWebService(Runtime& runtime, Settings settings) : _runtime(runtime), _settings(settings) {
    if (GlobalInit()) _multi = curl_multi_init();
    if (!_multi) Log::Error("libcurl could not start; every web request will fail with a connection error.");
    _hook = _runtime.AddPhaseHook(FramePhase::Input, [this] { Poll(); });
}

CurlWebService::~CurlWebService() {
    _runtime.RemovePhaseHook(_hook);
    for (auto& [easy, request] : _pending) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy));
        request->Finish(Failed(WebOutcome::ConnectionError, "The request was abandoned when the web service closed."));
    }
    _pending.clear();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

std::shared_ptr<WebRequest> CurlWebService::Get(const std::string& url) {
    auto request = std::make_shared<Request>(url, _settings.maxBodyBytes);
    if (!_multi) {
        request->Finish(Failed(WebOutcome::ConnectionError, "libcurl is not available."));
        return request;
    }
    if (!request->Start(_settings)) return request;
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), request->Easy()) != CURLM_OK) {
        request->Finish(Failed(WebOutcome::ConnectionError, "libcurl refused the request for " + url + "."));
        return request;
    }
    _pending.emplace(request->Easy(), request);
    return request;
}

void CurlWebService::Poll() {
    if (!_multi || _pending.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = _pending.find(message->easy_handle);
        const CURLcode code = message->data.result;  // read before the handle is removed
        curl_multi_remove_handle(multi, message->easy_handle);
        if (it == _pending.end()) continue;
        auto request = std::move(it->second);
        _pending.erase(it);
        request->Complete(code);
    }
}

void CurlWebService::WaitForActivity(std::chrono::milliseconds max) {
    if (!_multi || _pending.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, static_cast<int>(max.count()), nullptr);
}

}  // namespace engine
