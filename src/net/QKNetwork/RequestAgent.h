#pragma once

#include "net/QKNetwork/CacheService/CacheService.h"
#include "net/QKNetwork/Http.h"

#include "engine/Log.h"
#include "engine/async/Task.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace QKNetwork {

enum class RequestMethod : std::int32_t { GET = 0, POST = 1 };

/// One exchange: the request as built and sent, and the answer once it came.
struct WebRequest {
    HttpRequest request;
    HttpResponse response;
};

/// A transfer that failed: no answer, a status of 400 or above, or an answer that could not be used.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Callbacks for one exchange: `Invoke` runs them in the order added and empties the holder.
template <class T>
class OneShotAction {
public:
    void Invoke(T arg) {
        auto running = std::move(callbacks);
        callbacks.clear();
        for (auto& callback : running)
            callback(arg);
    }
    OneShotAction& Add(std::function<void(T)> callback) {
        callbacks.push_back(std::move(callback));
        return *this;
    }
    OneShotAction& Clear() {
        callbacks.clear();
        return *this;
    }
    bool Empty() const { return callbacks.empty(); }

private:
    std::vector<std::function<void(T)>> callbacks;
};

/// One function for one exchange; `Invoke` empties the holder.
template <class T, class R>
class OneShotFun {
public:
    bool HasValue() const { return static_cast<bool>(callback); }
    R Invoke(T arg) {
        if (!callback)
            return R{};
        auto running = std::move(callback);
        callback = nullptr;
        return running(arg);
    }
    void Set(std::function<R(T)> function) { callback = std::move(function); }
    OneShotFun& Clear() {
        callback = nullptr;
        return *this;
    }

private:
    std::function<R(T)> callback;
};

/// The base of every request: configured with chained setters, then submitted once or more. A submission answers
/// from the cache when it may, else sends the request with a 10-second time-out, parses the answer and caches it.
/// A failure is logged and answers the empty result, unless `SetRethrowOnError` asked to have it passed on.
/// Agents are made for each request and live while someone holds them; a submission keeps its agent alive.
template <class TResult, class TSelf>
class BaseRequestAgent : public std::enable_shared_from_this<TSelf> {
public:
    static constexpr int Timeout = 10;

    virtual ~BaseRequestAgent() = default;

    TSelf& SetRethrowOnError(bool rethrow) {
        RethrowOnError = rethrow;
        return self();
    }
    TSelf& BeforeSubmitRequest(std::function<void(WebRequest&)> callback) {
        BeforeSubmit.Add(std::move(callback));
        return self();
    }
    TSelf& OnRequestSuccess(std::function<void(WebRequest&)> callback) {
        OnSuccess.Add(std::move(callback));
        return self();
    }
    /// Runs when an answer arrived whole without a success status and below 400; failures go the error path.
    TSelf& OnRequestError(std::function<void(WebRequest&)> callback) {
        OnError.Add(std::move(callback));
        return self();
    }
    TSelf& OverrideObjectParser(std::function<TResult(WebRequest&)> parser) {
        OverwriteResponseParser.Set(std::move(parser));
        return self();
    }
    virtual TSelf& WithCacheService(ICacheService* service, CacheOptions options) {
        cacheSetting.service = service;
        cacheSetting.options = options;
        return self();
    }
    TSelf& WithCacheService(const ICacheServiceAgent& agent) {
        return WithCacheService(agent.GetService(), agent.GetOptions());
    }
    TSelf& WithCacheReadValidator(std::function<bool(const TResult&)> validator) {
        cacheSetting.readValidator = std::move(validator);
        return self();
    }
    TSelf& WithCacheWriteValidator(std::function<bool(const TResult&)> validator) {
        cacheSetting.writeValidator = std::move(validator);
        return self();
    }

    /// The agent stays usable for another submission. With `RethrowOnError`, invalid parameters or a failing cache
    /// lookup throw from this call itself.
    engine::Task<TResult> Submit() { return SubmitCore(); }
    /// The agent is let go once the submission ends; the caller does not touch it again.
    engine::Task<TResult> SubmitThenRelease() { return SubmitCore(); }

    int GetCacheKey() const { return cacheSetting.options.cacheKey.value_or(ComputeTempCacheKey()); }

protected:
    virtual RequestMethod Method() const = 0;
    virtual int ComputeTempCacheKey() const = 0;
    virtual HttpRequest BuildRequest() = 0;
    virtual TResult ParseResponse(WebRequest& web) = 0;
    virtual void ApplyInternalRequestSetter(HttpRequest&) {}
    /// Throws for parameters that cannot make a request.
    virtual void ValidateParameters() {}
    /// Whether the body of a failed answer belongs in the error message.
    virtual bool BuffersBody() const { return true; }

    CacheSetting<TResult> cacheSetting;
    bool RethrowOnError = false;
    OneShotAction<WebRequest&> OnSuccess;
    OneShotAction<WebRequest&> OnError;
    OneShotAction<WebRequest&> BeforeSubmit;
    OneShotFun<WebRequest&, TResult> OverwriteResponseParser;

private:
    TSelf& self() { return static_cast<TSelf&>(*this); }

    engine::Task<TResult> SubmitCore() {
        auto keep = this->shared_from_this();
        const int key = GetCacheKey();
        try {
            ValidateParameters();
            TResult cached{};
            if (cacheSetting.service && cacheSetting.service->TryGetCache(key, cached, cacheSetting))
                return Ready(std::move(cached));
        } catch (const std::exception& error) {
            engine::Log::Error("缓存/参数校验失败：{}", error.what());
            if (RethrowOnError)
                throw;
            return Ready(TResult{});
        }
        return Exchange(std::move(keep), key);
    }

    static engine::Task<TResult> Ready(TResult value) { co_return value; }

    static engine::Task<TResult> Exchange(std::shared_ptr<TSelf> agent, int key) {
        auto& me = static_cast<BaseRequestAgent&>(*agent);
        std::string url;
        std::exception_ptr failure;
        TResult result{};
        try {
            WebRequest web;
            web.request = me.BuildRequest();
            web.request.timeout = std::chrono::seconds(Timeout);
            url = web.request.url;
            me.BeforeSubmit.Invoke(web);
            me.ApplyInternalRequestSetter(web.request);
            web.response = co_await Http().Send(web.request);
            me.throwIfFailed(web.response);
            if (!web.response.IsSuccessStatus()) {
                me.OnError.Invoke(web);
            } else {
                me.OnSuccess.Invoke(web);
                result = me.OverwriteResponseParser.HasValue() ? me.OverwriteResponseParser.Invoke(web)
                                                               : me.ParseResponse(web);
                if (me.cacheSetting.service)
                    me.cacheSetting.service->AddOrUpdate(key, result, me.cacheSetting);
            }
        } catch (const engine::Cancelled&) {
            throw;
        } catch (const std::exception& error) {
            engine::Log::Error("请求失败 {}\n： {}", url, error.what());
            result = TResult{};
            if (me.RethrowOnError)
                failure = std::current_exception();
        }
        if (failure)
            std::rethrow_exception(failure);
        co_return result;
    }

    void throwIfFailed(const HttpResponse& response) const {
        std::string message;
        if (!response.Completed())
            message = response.error;
        else if (response.status >= 400)
            message = "HTTP " + std::to_string(response.status);
        else
            return;
        if (BuffersBody() && response.body.find_first_not_of(" \t\r\n") != std::string::npos)
            message += "\n" + response.body;
        throw RequestError(message);
    }
};

} // namespace QKNetwork
