#pragma once

#include "storage/network.h"
#include "storage/transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <memory>

namespace quorvan::storage {

struct Timeouts {
    std::chrono::seconds connect{20};
    std::chrono::seconds stall{60}; ///< Without a byte in either direction.
    std::chrono::seconds total{0};  ///< 0 for no limit.
};

/// A list of header lines or recipients. It must outlive the transfer that it is given to.
using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
CurlList curlList(const QByteArrayList& lines);

/// Sends a handle's connections through the firewall and proxy. Keep the result until the transfer has ended.
[[nodiscard]] CurlList applyNetworkSettings(CURL* handle, const NetworkSettings& network);

/// Runs libcurl transfers of any protocol, one after the other and from one thread, reusing their connections:
/// begin(), set the protocol's options on the handle, perform().
class Curl {
public:
    explicit Curl(NetworkSettings network);

    /// The handle, with nothing set but the address, the network settings and the timeouts.
    CURL* begin(const QByteArray& url, const Timeouts& timeouts);

    /// Blocks until the transfer ends. Throws Error when it fails, and at once when it is stopped.
    void perform(const TransferControl& control);

    /// For callbacks, since an exception must not cross the library: false when the work threw, which perform() then
    /// throws in turn.
    bool guard(const std::function<void()>& work) noexcept;

private:
    CURLcode run(const TransferControl& control);

    NetworkSettings m_network;
    CurlList m_proxyHeaders = curlList({});
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{nullptr, curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{nullptr, curl_easy_cleanup};
    std::exception_ptr m_thrown;
    char m_errorText[CURL_ERROR_SIZE] = {};
};

} // namespace quorvan::storage
