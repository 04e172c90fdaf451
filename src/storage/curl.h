#pragma once

#include "storage/network.h"
#include "storage/transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <memory>
#include <type_traits>

namespace quorvan::storage {

/// libcurl's functions, loaded the first time that one is needed. Each has the type that the library's header gives
/// it; they are called through here alone, never by their own names.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_reset) easyReset;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_mime_init) mimeInit;
    decltype(&curl_mime_free) mimeFree;
    decltype(&curl_mime_addpart) mimeAddpart;
    decltype(&curl_mime_data) mimeData;
    decltype(&curl_mime_filedata) mimeFiledata;
    decltype(&curl_mime_encoder) mimeEncoder;
    decltype(&curl_mime_headers) mimeHeaders;
};

/// Throws Error when the library cannot be loaded, and tries again on the next call.
const CurlLibrary& curl();

[[noreturn]] void throwWrongOptionType(CURLoption option);
/// A transfer without one of the options that it was given would not be the one that was asked for.
void checkOptionSet(CURLoption option, CURLcode result);

/// Sets an option, passing the value on as the type that the option's number calls for: long, curl_off_t, a data
/// pointer or a function pointer. A value of another kind throws Error before anything is set, and so does an option
/// that the library refuses.
template <typename Value>
void setOption(CURL* handle, CURLoption option, Value value)
{
    const auto inRange = [option](int from, int to) { return option >= from && option < to; };
    if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
        if (inRange(CURLOPTTYPE_LONG, CURLOPTTYPE_OBJECTPOINT))
            return checkOptionSet(option, curl().easySetopt(handle, option, static_cast<long>(value)));
        if (inRange(CURLOPTTYPE_OFF_T, CURLOPTTYPE_BLOB))
            return checkOptionSet(option, curl().easySetopt(handle, option, static_cast<curl_off_t>(value)));
    } else if constexpr (std::is_pointer_v<Value> && std::is_function_v<std::remove_pointer_t<Value>>) {
        if (inRange(CURLOPTTYPE_FUNCTIONPOINT, CURLOPTTYPE_OFF_T))
            return checkOptionSet(option, curl().easySetopt(handle, option, value));
    } else if constexpr (std::is_pointer_v<Value> || std::is_null_pointer_v<Value>) {
        if (inRange(CURLOPTTYPE_OBJECTPOINT, CURLOPTTYPE_FUNCTIONPOINT) || option >= CURLOPTTYPE_BLOB)
            return checkOptionSet(option, curl().easySetopt(handle, option, static_cast<const void*>(value)));
    }
    throwWrongOptionType(option);
}

struct Timeouts {
    std::chrono::seconds connect{20};
    std::chrono::seconds stall{60}; ///< Without a byte in either direction.
    std::chrono::seconds total{0};  ///< 0 for no limit.
};

/// A list of header lines or recipients. It must outlive the transfer that it is given to.
struct CurlListFree {
    void operator()(curl_slist* list) const { curl().slistFreeAll(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListFree>;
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
    struct MultiCleanup {
        void operator()(CURLM* multi) const { curl().multiCleanup(multi); }
    };
    struct EasyCleanup {
        void operator()(CURL* easy) const { curl().easyCleanup(easy); }
    };
    std::unique_ptr<CURLM, MultiCleanup> m_multi;
    std::unique_ptr<CURL, EasyCleanup> m_easy;
    std::exception_ptr m_thrown;
    char m_errorText[CURL_ERROR_SIZE] = {};
};

} // namespace quorvan::storage
